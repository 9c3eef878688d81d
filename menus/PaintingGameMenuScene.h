#pragma once
#include "engine/Engine.h"

// Builds "PaintingGameMenu": the two-row picture grid in its scroll area, the
// painting carousel that keeps it in bounds, the back button and the loading overlay.
void BuildPaintingGameMenuScene(eng::Engine& e);

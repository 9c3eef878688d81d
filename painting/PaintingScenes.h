#pragma once
#include "engine/Engine.h"

// Registers the painting scene "PaintingGame".
void RegisterPaintingScenes(eng::Engine& e);

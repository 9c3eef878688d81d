#pragma once
#include "engine/Engine.h"

// Builds "PaintingGame": the picture on its sheet of paper, the strokes over it,
// the brush toolbar and the buttons.
void BuildPaintingGameScene(eng::Engine& e);

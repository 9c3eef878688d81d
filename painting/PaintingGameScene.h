#pragma once
#include <vector>

#include "engine/Engine.h"
#include "engine/WarmUps.h"

// Builds "PaintingGame": the picture on its sheet of paper, the strokes over it,
// the brush toolbar and the buttons.
void BuildPaintingGameScene(eng::Engine& e);

// What the scene draws first and largest, for a warm-up while the picture menu's
// tap plays its sound: the stored picture at the size it is shown.
std::vector<eng::WarmUpPicture> PaintingGameWarmUp(eng::Engine& e);

#pragma once
// Pictures the painting scene makes in code: a five-pointed star in a brush's
// colour with a white rim, shown beside the large brush picture, and the signs of
// the undo, redo and fill buttons.
#include <string>

#include "engine/Engine.h"
#include "engine/Sprite.h"

namespace painting_art {

eng::Sprite StarSprite(eng::Engine& e, int side, eng::Color fill, const std::string& name);

// Round toolbar buttons in the style of the game's icons, with a white sign a child
// knows without reading: an arrow curving back (undo), one curving forward (redo),
// a paint bucket pouring (fill).
enum class ToolSign { kUndo, kRedo, kFill };
eng::Sprite ToolIcon(eng::Engine& e, int side, ToolSign sign, eng::Color body);
// A ring in `color` that marks the chosen tool.
eng::Sprite ChosenRing(eng::Engine& e, int side, eng::Color color);

}  // namespace painting_art

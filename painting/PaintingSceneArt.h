#pragma once
// Pictures the painting scene makes in code: a five-pointed star in a brush's
// colour with a white rim, shown beside the large brush picture.
#include <string>

#include "engine/Engine.h"
#include "engine/Sprite.h"

namespace painting_art {

eng::Sprite StarSprite(eng::Engine& e, int side, eng::Color fill, const std::string& name);

}  // namespace painting_art

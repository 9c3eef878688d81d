#pragma once
// The star effect both drawing scenes burst where a stroke ends on the drawing.
#include <vector>

#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace strokes {

// Removes every star effect on screen (objects tagged "ParticleSystem"), gives the
// template material `i` (when there is one) and bursts a copy at `pos` in front
// of the drawing (z -9).
eng::ObjectId BurstStars(eng::Engine& e, eng::ObjectId prefab, const std::vector<eng::Material>& materials,
                         int i, eng::Vec3 pos);
// One frame of thinning out: the effect's rate drops by 0.5 (per frame, not per
// second) and is held at zero until the effect is removed.
void ThinStars(eng::Engine& e, eng::ObjectId effect);
// Red, green and blue of the BrushButtonScript on `button` into `c`; alpha stays.
// False when `button` carries none.
bool TakeBrushColour(eng::Engine& e, eng::ObjectId button, eng::Color& c);

}  // namespace strokes

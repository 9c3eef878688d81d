#pragma once
#include "engine/Math.h"

namespace eng {

// The layout part of a rectangle transform. The position itself is the object's
// local position; the anchored position is derived from it and the parent's rect.
struct RectData {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
};

}  // namespace eng

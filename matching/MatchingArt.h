#pragma once
// Shapes the matching scene draws in code at the size they are shown, so they
// stay crisp on every screen: rounded boxes with a rim and a soft drop shadow,
// and five-pointed stars.
#include "engine/Graphic.h"
#include "engine/Math.h"

namespace matching {

class RoundedBox : public eng::Graphic {
  CC_COMPONENT(RoundedBox)
 public:
  // Fractions of the shorter side of the element's rectangle.
  float radius = 0.16f;
  float rimWidth = 0.035f;
  float shadowDrop = 0.045f;
  float inset = 0;  // the box is drawn this far inside the rectangle on each side
  eng::Color rim{1, 1, 1, 1};
  eng::Color shadow{0.12f, 0.08f, 0.30f, 0.22f};
  void DrawUi(eng::DrawContext& ctx, eng::RectF screen) override;
};

class StarShape : public eng::Graphic {
  CC_COMPONENT(StarShape)
 public:
  StarShape() { raycastTarget = false; }
  eng::Color outline{0.85f, 0.52f, 0.05f, 1};
  float outlineWidth = 0.06f;  // of the star's size
  void DrawUi(eng::DrawContext& ctx, eng::RectF screen) override;
};

}  // namespace matching

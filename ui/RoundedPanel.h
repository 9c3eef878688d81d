#pragma once
// A card with round corners and a soft shadow under it, sized by its rectangle.
#include "engine/Graphic.h"
#include "engine/Math.h"

namespace ui {

class RoundedPanel : public eng::Graphic {
  CC_COMPONENT(RoundedPanel)
 public:
  float radius = 36;  // in the element's own units
  eng::Color shadow{0.10f, 0.14f, 0.30f, 0.22f};
  void DrawUi(eng::DrawContext& ctx, eng::RectF s) override;
  eng::RectF DrawBounds(eng::RectF drawn) const override;  // with its shadow below
  void HashDrawState(eng::DrawHash& h) const override;
};

}  // namespace ui

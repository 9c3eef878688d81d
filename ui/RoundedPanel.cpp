/*
 * Draws the panel and its shadow as two rounded rectangles in one mesh, scaling canvas units to
 * pixels.
 */
#include "ui/RoundedPanel.h"

#include "engine/GameObject.h"

#include <vector>

#include "engine/Engine.h"
#include "ui/Shapes.h"

namespace ui {

void RoundedPanel::HashDrawState(eng::DrawHash& h) const {
  HashColor(h);
  h.Add(radius), h.Add(shadow), h.Add(gameObject().WorldScale().x);
}

namespace {
constexpr float kShadowDrop = 10;  // under the panel, in its canvas's units
}  // namespace

eng::RectF RoundedPanel::DrawBounds(eng::RectF s) const {
  const float drop = kShadowDrop * engine().PixelsPerUnitOf(objectId());
  // At 2 pixels per unit the drop is 20, so y 100 and height 50 become 80 and 70.
  return {s.x, s.y - drop, s.w, s.h + drop};
}

void RoundedPanel::DrawUi(eng::DrawContext& ctx, eng::RectF s) {
  float k = ctx.engine.PixelsPerUnitOf(objectId());
  std::vector<eng::Vertex> mesh;
  float drop = kShadowDrop * k;
  // The shadow goes in first so that the panel covers it.
  AppendRoundedRect({s.x, s.y - drop, s.w, s.h}, radius * k, shadow, mesh);
  AppendRoundedRect(s, radius * k, color, mesh);
  ctx.renderer.DrawTriangles(mesh, 0);
}

}  // namespace ui

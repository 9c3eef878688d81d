/*
 * Draws shadow and card as one mesh, the shadow first and 10 units lower, so the card covers all
 * but its lower edge.
 */
#include "ui/RoundedPanel.h"

#include "engine/GameObject.h"

#include <vector>

#include "engine/Engine.h"
#include "ui/Shapes.h"

namespace ui {

void RoundedPanel::HashDrawState(eng::DrawHash& h) const {
  HashColor(h);
  // World scale counts because radius and drop are turned into pixels.
  h.Add(radius), h.Add(shadow), h.Add(gameObject().WorldScale().x);
}

void RoundedPanel::DrawUi(eng::DrawContext& ctx, eng::RectF s) {
  float k = ctx.engine.PixelsPerUnitOf(objectId());
  std::vector<eng::Vertex> mesh;
  float drop = 10 * k;
  AppendRoundedRect({s.x, s.y - drop, s.w, s.h}, radius * k, shadow, mesh);
  AppendRoundedRect(s, radius * k, color, mesh);
  ctx.renderer.DrawTriangles(mesh, 0);
}

}  // namespace ui

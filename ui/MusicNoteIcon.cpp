/*
 * Draws the whole icon as one triangle mesh, appended back to front: rim disc, main disc, light
 * ring, then the note. Later shapes cover earlier ones, so the order of the appends matters.
 * Lengths are fractions of the shorter side, so the icon scales with its rectangle.
 */
#include "ui/MusicNoteIcon.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/LineMesh.h"
#include "ui/Shapes.h"

namespace ui {

void MusicNoteIcon::DrawUi(eng::DrawContext& ctx, eng::RectF s) {
  // With the rim disc 0.03 lower, 0.47 + 0.03 reaches exactly half the side.
  float d = std::min(s.w, s.h), r = d * 0.47f;
  eng::Vec2 c{s.x + s.w / 2, s.y + s.h / 2};
  auto at = [&](float x, float y) { return eng::Vec2{c.x + x * d, c.y + y * d}; };
  std::vector<eng::Vertex> mesh;
  AppendEllipse({c.x, c.y - d * 0.03f}, r, r, {color.r * 0.75f, color.g * 0.75f, color.b * 0.8f, 1}, mesh);
  AppendEllipse(c, r, r, color, mesh);
  std::vector<eng::Vec2> ring;
  // Point 48 lands on point 0 again, which closes the ring.
  for (int i = 0; i <= 48; ++i) {
    float a = 2 * float(std::numbers::pi) * float(i) / 48;
    ring.push_back({c.x + r * 0.9f * std::cos(a), c.y + r * 0.9f * std::sin(a)});
  }
  eng::BuildThickPolyline(ring, d * 0.025f, {1, 1, 1, 0.45f}, {1, 1, 1, 0.45f}, mesh);
  const eng::Color white{1, 1, 1, 1};
  AppendEllipse(at(-0.15f, -0.16f), d * 0.10f, d * 0.08f, white, mesh);
  AppendEllipse(at(0.17f, -0.10f), d * 0.10f, d * 0.08f, white, mesh);
  // Each stem stands just inside its head's right edge: -0.15 + 0.10 = -0.05 against -0.06.
  eng::Vec2 stem1[] = {at(-0.06f, -0.15f), at(-0.06f, 0.20f)};
  eng::Vec2 stem2[] = {at(0.26f, -0.09f), at(0.26f, 0.26f)};
  eng::Vec2 beam[] = {at(-0.06f, 0.20f), at(0.26f, 0.26f)};
  eng::BuildThickPolyline(stem1, d * 0.05f, white, white, mesh);
  eng::BuildThickPolyline(stem2, d * 0.05f, white, white, mesh);
  eng::BuildThickPolyline(beam, d * 0.10f, white, white, mesh);
  ctx.renderer.DrawTriangles(mesh, 0);
}

}  // namespace ui

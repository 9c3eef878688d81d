#include "matching/MatchingArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/LineMesh.h"

namespace matching {

namespace {

using eng::Color;
using eng::RectF;
using eng::Vec2;
using eng::Vertex;

constexpr float kPi = std::numbers::pi_v<float>;

// The outline of a rectangle with quarter-circle corners, counter-clockwise.
std::vector<Vec2> RoundedOutline(RectF r, float radius) {
  radius = std::clamp(radius, 0.f, std::min(r.w, r.h) / 2);
  constexpr int kArcSteps = 8;
  const Vec2 centres[4] = {{r.Right() - radius, r.y + radius},
                           {r.Right() - radius, r.Top() - radius},
                           {r.x + radius, r.Top() - radius},
                           {r.x + radius, r.y + radius}};
  std::vector<Vec2> out;
  out.reserve(4 * (kArcSteps + 1));
  for (int corner = 0; corner < 4; ++corner) {
    float start = kPi * (corner * 0.5f - 0.5f);  // bottom-right corner starts pointing down
    for (int i = 0; i <= kArcSteps; ++i) {
      float a = start + kPi * 0.5f * float(i) / kArcSteps;
      out.push_back({centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)});
    }
  }
  return out;
}

// A convex (or star-shaped about `centre`) outline filled as triangles around its centre.
void FillAround(Vec2 centre, const std::vector<Vec2>& outline, Color c, std::vector<Vertex>& mesh) {
  for (size_t i = 0; i < outline.size(); ++i) {
    mesh.push_back({centre, c, {}});
    mesh.push_back({outline[i], c, {}});
    mesh.push_back({outline[(i + 1) % outline.size()], c, {}});
  }
}

RectF Shrink(RectF r, float by) { return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by}; }
Vec2 Centre(RectF r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

}  // namespace

void RoundedBox::DrawUi(eng::DrawContext& ctx, RectF screen) {
  float side = std::min(screen.w, screen.h);
  RectF box = Shrink(screen, inset * side);
  if (box.w <= 0 || box.h <= 0) return;
  float r = radius * side, drop = shadowDrop * side;
  std::vector<Vertex> mesh;
  RectF under{box.x, box.y - drop, box.w, box.h};
  FillAround(Centre(under), RoundedOutline(under, r), shadow, mesh);
  FillAround(Centre(box), RoundedOutline(box, r), PressedTint(rim), mesh);
  RectF inner = Shrink(box, rimWidth * side);
  FillAround(Centre(inner), RoundedOutline(inner, std::max(r - rimWidth * side, 0.f)), PressedTint(color), mesh);
  ctx.renderer.DrawTriangles(mesh, 0);
}

void StarShape::DrawUi(eng::DrawContext& ctx, RectF screen) {
  float size = std::min(screen.w, screen.h);
  float outer = size * 0.5f * (1 - outlineWidth), inner = outer * 0.48f;
  Vec2 c = Centre(screen);
  c.y -= size * 0.03f;  // a star's weight sits low; this centres it by eye
  std::vector<Vec2> points;
  for (int i = 0; i < 10; ++i) {
    float a = kPi / 2 + kPi * float(i) / 5;
    float r = i % 2 ? inner : outer;
    points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  std::vector<Vertex> mesh;
  FillAround(c, points, color, mesh);
  points.push_back(points.front());
  eng::BuildThickPolyline(points, outlineWidth * size, outline, outline, mesh);
  ctx.renderer.DrawTriangles(mesh, 0);
}

}  // namespace matching

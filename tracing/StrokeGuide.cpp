/*
 * Turns each mark's points from picture coordinates into pixels and gathers the arrows in one
 * triangle list, drawn in a single call. The picture's y runs down and the screen's runs up, so
 * FromPicture and ToPicture both flip y and must stay inverses of each other.
 */
#include "tracing/StrokeGuide.h"

#include <algorithm>
#include <cmath>

#include "engine/LineMesh.h"
#include "engine/Renderer.h"

namespace guide {

eng::RectF PictureSquare(eng::RectF r) {
  const float side = std::min(r.w, r.h);
  return {r.x + (r.w - side) / 2, r.y + (r.h - side) / 2, side, side};
}

eng::Vec2 FromPicture(eng::RectF square, ModelPoint p) {
  return {square.x + p.x * square.w, square.y + (1 - p.y) * square.h};
}

ModelPoint ToPicture(eng::RectF square, eng::Vec2 p) {
  // A square with no size would divide by zero; (-1, -1) lies outside the picture's 0 to 1 frame.
  if (square.w <= 0 || square.h <= 0) return {-1, -1};
  return {(p.x - square.x) / square.w, 1 - (p.y - square.y) / square.h};
}

void AppendArrow(const std::vector<eng::Vec2>& shaft, float width, float head, eng::Color c,
                 std::vector<eng::Vertex>& out) {
  if (shaft.size() < 2) return;
  const eng::Vec2 tip = shaft.back(), before = shaft[shaft.size() - 2];
  eng::Vec2 d = tip - before;
  const float len = std::hypot(d.x, d.y);
  if (len <= 0) return;
  d = d * (1 / len);
  const eng::Vec2 n{-d.y, d.x};
  // The shaft stops short of the tip, under the head.
  std::vector<eng::Vec2> body(shaft.begin(), shaft.end() - 1);
  // Ending 0.8 of a head behind the tip keeps the thick body from showing beside the head's narrow
  // point.
  body.push_back(tip - d * head * 0.8f);
  eng::BuildThickPolyline(body, width, c, c, out);
  const eng::Vec2 a = tip + d * head * 0.2f, b = tip - d * head + n * head * 0.62f, e = tip - d * head - n * head * 0.62f;
  out.push_back({a, c});
  out.push_back({b, c});
  out.push_back({e, c});
}

void StrokeGuide::DrawUi(eng::DrawContext& ctx, eng::RectF screen) {
  const eng::RectF square = PictureSquare(screen);
  const float width = std::max(3.f, square.w * 0.018f), head = width * 3.2f;
  std::vector<eng::Vertex> mesh;
  for (size_t i = 0; i < marks.size(); ++i) {
    std::vector<eng::Vec2> shaft;
    for (ModelPoint p : marks[i].arrow) shaft.push_back(FromPicture(square, p));
    // `traced` may be shorter than `marks`; a mark without an entry is drawn at full strength.
    const float alpha = i < traced.size() && traced[i] ? kTracedAlpha : 1.f;
    eng::Color c = StrokeColour(i);
    c.a = alpha;
    // A white edge keeps the arrow clear on the grey letter.
    AppendArrow(shaft, width + 3, head + 3, {1, 1, 1, 0.9f * alpha}, mesh);
    // Added after the white arrow so that it lies on top. In a 500 px square the colour is 9 px
    // wide and the white 12, leaving 1.5 px on each side.
    AppendArrow(shaft, width, head, c, mesh);
  }
  if (!mesh.empty()) ctx.renderer.DrawTriangles(mesh, 0);
}

}  // namespace guide

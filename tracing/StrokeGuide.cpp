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

namespace {

float Length(eng::Vec2 v) { return std::hypot(v.x, v.y); }

// The point `along` pixels from the shaft's start, and the points before it.
eng::Vec2 CutAt(const std::vector<eng::Vec2>& shaft, float along, std::vector<eng::Vec2>* before) {
  float walked = 0;
  for (size_t i = 1; i < shaft.size(); ++i) {
    const float step = Length(shaft[i] - shaft[i - 1]);
    if (before) before->push_back(shaft[i - 1]);
    if (walked + step >= along && step > 0) return shaft[i - 1] + (shaft[i] - shaft[i - 1]) * ((along - walked) / step);
    walked += step;
  }
  return shaft.back();
}

}  // namespace

// The shaft to draw: the stroke's own path, or, where that bends under so short an
// arrow that a head could not sit on it (a corner of f, the start of b's bowl),
// the straight way from its start to its end.
std::vector<eng::Vec2> DrawnShaft(const std::vector<eng::Vec2>& shaft, float head) {
  const eng::Vec2 from = shaft.front(), to = shaft.back(), chord = to - from;
  const float len = Length(chord);
  if (len <= 0) return shaft;
  float most = 0;
  for (eng::Vec2 p : shaft) most = std::max(most, std::abs(chord.x * (p.y - from.y) - chord.y * (p.x - from.x)) / len);
  if (most <= head * 0.12f) return shaft;
  return {from, to};
}

ArrowShape ShapeArrow(const std::vector<eng::Vec2>& rough, float head) {
  ArrowShape a;
  if (rough.size() < 2) return a;
  const std::vector<eng::Vec2> shaft = DrawnShaft(rough, head);
  float total = 0;
  for (size_t i = 1; i < shaft.size(); ++i) total += Length(shaft[i] - shaft[i - 1]);
  const eng::Vec2 tip = shaft.back();
  const eng::Vec2 back = CutAt(shaft, std::max(0.f, total - head), nullptr);
  eng::Vec2 d = tip - back;
  float len = Length(d);
  if (len < 1e-3f) d = tip - shaft.front(), len = Length(d);
  if (len < 1e-3f) return a;
  d = d * (1 / len);
  const eng::Vec2 n{-d.y, d.x};
  // The shaft stops short of the tip, under the head.
  const eng::Vec2 end = CutAt(shaft, std::max(0.f, total - head * 0.8f), &a.body);
  a.body.push_back(end);
  if (a.body.size() < 2) a.body.insert(a.body.begin(), end - d * 0.5f);
  a.point = tip + d * head * 0.2f;
  a.left = tip - d * head + n * head * 0.62f;
  a.right = tip - d * head - n * head * 0.62f;
  a.ok = true;
  return a;
}

void AppendArrow(const std::vector<eng::Vec2>& shaft, float width, float head, eng::Color c,
                 std::vector<eng::Vertex>& out) {
  const ArrowShape a = ShapeArrow(shaft, head);
  if (!a.ok) return;
  eng::BuildThickPolyline(a.body, width, c, c, out);
  out.push_back({a.point, c});
  out.push_back({a.left, c});
  out.push_back({a.right, c});
}

ArrowSize ArrowSizeFor(eng::RectF square) {
  const float width = std::max(3.f, square.w * 0.018f);
  return {width, width * 3.2f};
}

void StrokeGuide::DrawUi(eng::DrawContext& ctx, eng::RectF screen) {
  const eng::RectF square = PictureSquare(screen);
  const auto [width, head] = ArrowSizeFor(square);
  std::vector<eng::Vertex> mesh;
  for (size_t i = 0; i < marks.size(); ++i) {
    std::vector<eng::Vec2> shaft;
    for (ModelPoint p : marks[i].arrow) shaft.push_back(FromPicture(square, p));
    const float alpha = i < traced.size() && traced[i] ? kTracedAlpha : 1.f;
    eng::Color c = StrokeColour(i);
    c.a = alpha;
    // A white edge keeps the arrow clear on the grey letter.
    AppendArrow(shaft, width + 3, head + 3, {1, 1, 1, 0.9f * alpha}, mesh);
    AppendArrow(shaft, width, head, c, mesh);
  }
  if (!mesh.empty()) ctx.renderer.DrawTriangles(mesh, 0);
}

}  // namespace guide

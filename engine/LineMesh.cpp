#include "engine/LineMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

bool Finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

Color Mix(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// The points that make a visible line: a finger resting still gives runs of the
// same point, and a zero-length segment has no direction to build a quad from.
std::vector<Vec2> DistinctPoints(std::span<const Vec2> points) {
  std::vector<Vec2> kept;
  kept.reserve(points.size());
  for (Vec2 p : points) {
    if (!Finite(p)) continue;
    if (!kept.empty() && Length(p - kept.back()) == 0) continue;
    kept.push_back(p);
  }
  return kept;
}

// The colour at each point, by the length travelled from the first point.
std::vector<Color> PointColors(const std::vector<Vec2>& points, Color start, Color end) {
  std::vector<float> along(points.size(), 0.f);
  for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + Length(points[i] - points[i - 1]);
  float total = along.empty() ? 0.f : along.back();
  std::vector<Color> colors;
  colors.reserve(points.size());
  for (float a : along) colors.push_back(total > 0 ? Mix(start, end, a / total) : start);
  return colors;
}

int FullCircleSegments(float radius) { return int(std::clamp(std::round(radius), 8.f, 48.f)); }

void AddTriangle(std::vector<Vertex>& out, Vertex a, Vertex b, Vertex c) {
  out.push_back(a);
  out.push_back(b);
  out.push_back(c);
}

void AddSegment(std::vector<Vertex>& out, Vec2 p0, Vec2 p1, Color c0, Color c1, float radius) {
  Vec2 d = p1 - p0;
  float len = Length(d);
  Vec2 n{-d.y / len * radius, d.x / len * radius};
  // Half a pixel longer at each end: neighbouring pieces then overlap, so the
  // rasteriser's edge rule cannot leave a pixel open where they meet.
  Vec2 ext = d * (0.5f / len);
  p0 = p0 - ext;
  p1 = p1 + ext;
  Vertex a{p0 + n, c0, {}}, b{p0 - n, c0, {}}, c{p1 - n, c1, {}}, e{p1 + n, c1, {}};
  AddTriangle(out, a, b, c);
  AddTriangle(out, a, c, e);
}

// A filled disc as a fan of separate triangles, for the round ends.
void AddDisc(std::vector<Vertex>& out, Vec2 centre, Color color, float radius) {
  int segments = FullCircleSegments(radius);
  float step = 2 * std::numbers::pi_v<float> / float(segments);
  Vertex mid{centre, color, {}};
  Vertex prev{centre + Vec2{radius, 0}, color, {}};
  for (int i = 1; i <= segments; ++i) {
    float angle = step * float(i);
    Vertex next{centre + Vec2{radius * std::cos(angle), radius * std::sin(angle)}, color, {}};
    if (i == segments) next.pos = centre + Vec2{radius, 0};  // close the fan exactly
    AddTriangle(out, mid, prev, next);
    prev = next;
  }
}

// The round join at a bend: a fan over the gap that opens between the two
// segments' quads on the outside of the turn. The inside is covered by the quads'
// overlap, so a gentle bend (almost every point of a finger stroke) costs a
// triangle or two instead of a whole disc.
void AddJoin(std::vector<Vertex>& out, Vec2 centre, Vec2 dIn, Vec2 dOut, Color color, float radius) {
  float cross = dIn.x * dOut.y - dIn.y * dOut.x;
  float dot = dIn.x * dOut.x + dIn.y * dOut.y;
  float turn = std::atan2(cross, dot);  // signed, counter-clockwise positive
  if (std::fabs(turn) * radius < 0.25f) return;  // the quads meet within a quarter pixel
  // A sharp bend gets the whole disc: the software rasteriser snaps vertices to
  // whole pixels, and a thin wedge alone can then leave pixels open at the tip.
  if (std::fabs(turn) > std::numbers::pi_v<float> / 4) {
    AddDisc(out, centre, color, radius);
    return;
  }
  float len = Length(dIn);
  Vec2 right{dIn.y / len * radius, -dIn.x / len * radius};
  Vec2 from = turn > 0 ? right : right * -1.f;  // the outside of the turn
  float start = std::atan2(from.y, from.x);
  float step = 2 * std::numbers::pi_v<float> / float(FullCircleSegments(radius));
  int segments = std::max(1, int(std::ceil(std::fabs(turn) / step)));
  Vertex mid{centre, color, {}};
  Vertex prev{centre + from, color, {}};
  for (int i = 1; i <= segments; ++i) {
    float angle = start + turn * float(i) / float(segments);
    Vertex next{centre + Vec2{radius * std::cos(angle), radius * std::sin(angle)}, color, {}};
    AddTriangle(out, mid, prev, next);
    prev = next;
  }
}

}  // namespace

void BuildThickPolyline(std::span<const Vec2> points, float width, Color start, Color end,
                        std::vector<Vertex>& out) {
  if (!(width > 0) || !std::isfinite(width)) return;
  std::vector<Vec2> kept = DistinctPoints(points);
  std::vector<Color> colors = PointColors(kept, start, end);
  float radius = width / 2;
  for (size_t i = 1; i < kept.size(); ++i) AddSegment(out, kept[i - 1], kept[i], colors[i - 1], colors[i], radius);
  for (size_t i = 1; i + 1 < kept.size(); ++i)
    AddJoin(out, kept[i], kept[i] - kept[i - 1], kept[i + 1] - kept[i], colors[i], radius);
  // Round ends.
  if (kept.empty()) return;
  AddDisc(out, kept.front(), colors.front(), radius);
  if (kept.size() > 1) AddDisc(out, kept.back(), colors.back(), radius);
}

}  // namespace eng

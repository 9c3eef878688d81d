#include "engine/Damage.h"

#include <algorithm>
#include <cmath>

namespace eng {

RectF Intersect(RectF a, RectF b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Top(), b.Top());
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

RectF Union(RectF a, RectF b) {
  if (Area(a) <= 0) return b;
  if (Area(b) <= 0) return a;
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  float x1 = std::max(a.Right(), b.Right()), y1 = std::max(a.Top(), b.Top());
  return {x0, y0, x1 - x0, y1 - y0};
}

RectF Inflate(RectF r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

namespace {

// Whole pixels. An area may reach past the screen's edge: an item that crosses the
// edge is then cut by the area where a whole frame cuts it, at the end of what the
// renderer draws into, so both sample its picture alike.
RectF Snap(RectF r) {
  float x0 = std::floor(r.x), y0 = std::floor(r.y);
  return {x0, y0, std::ceil(r.Right()) - x0, std::ceil(r.Top()) - y0};
}

// What merging two areas draws beyond what the two need.
float Waste(RectF a, RectF b) { return Area(Union(a, b)) - (Area(a) + Area(b) - Area(Intersect(a, b))); }

}  // namespace

std::vector<RectF> MergeAreas(std::vector<RectF> areas, int width, int height, std::size_t most) {
  std::vector<RectF> out;
  const RectF screen{0, 0, float(width), float(height)};
  for (RectF r : areas)
    if (RectF s = Snap(r); Area(Intersect(s, screen)) > 0) out.push_back(s);
  most = std::max<std::size_t>(1, most);
  // Many small marks (a scrolled list) are merged in one go: the pairwise search
  // below is for the handful a frame usually has.
  if (out.size() > 64) {
    RectF all{};
    for (RectF r : out) all = Union(all, r);
    return {all};
  }
  for (;;) {
    float best = 0;
    std::size_t bi = 0, bj = 0;
    bool found = false;
    for (std::size_t i = 0; i < out.size(); ++i)
      for (std::size_t j = i + 1; j < out.size(); ++j) {
        const float w = Waste(out[i], out[j]);
        // Overlapping areas always merge (drawn twice they would cost more); apart
        // ones only while there are too many.
        if ((Overlap(out[i], out[j]) || out.size() > most) && (!found || w < best)) best = w, bi = i, bj = j, found = true;
      }
    if (!found) return out;
    out[bi] = Union(out[bi], out[bj]);
    out.erase(out.begin() + std::ptrdiff_t(bj));
  }
}

void Damage::Reset(int screenWidth, int screenHeight) {
  width_ = screenWidth;
  height_ = screenHeight;
  whole_ = false;
  areas_.clear();
}

void Damage::Add(RectF area) {
  if (!whole_ && Area(area) > 0) areas_.push_back(area);
}

void Damage::SetAreas(std::vector<RectF> areas) {
  if (whole_) return;
  areas_ = std::move(areas);
  Finish();
}

void Damage::Finish() {
  if (whole_) {
    areas_.clear();
    return;
  }
  areas_ = MergeAreas(std::move(areas_), width_, height_, kMostAreas);
  float covered = 0;
  for (RectF r : areas_) covered += Area(Intersect(r, {0, 0, float(width_), float(height_)}));
  if (covered > kWholeShare * float(width_) * float(height_)) {
    whole_ = true;
    areas_.clear();
  }
}

}  // namespace eng

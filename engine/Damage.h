#pragma once
// The screen areas that changed since the last frame drawn. Whatever draws
// something different marks where it was and where it is now; the frame merges
// the marks into a few rectangles and redraws only those, or the whole screen when
// they would cover more than about half of it.
#include <cstddef>
#include <vector>

#include "engine/Math.h"

namespace eng {

RectF Intersect(RectF a, RectF b);
RectF Union(RectF a, RectF b);  // an empty one adds nothing
RectF Inflate(RectF r, float by);
inline float Area(RectF r) { return r.w > 0 && r.h > 0 ? r.w * r.h : 0; }
inline bool Overlap(RectF a, RectF b) { return Area(Intersect(a, b)) > 0; }

class Damage {
 public:
  // Past this share of the screen one whole redraw costs less than the pieces.
  static constexpr float kWholeShare = 0.5f;
  static constexpr std::size_t kMostAreas = 8;

  void Reset(int screenWidth, int screenHeight);
  void Add(RectF area);  // screen pixels; an empty one adds nothing
  void AddWhole() { whole_ = true; }
  // Merges what was added; after it, whole() or areas() tell what to draw.
  void Finish();
  bool whole() const { return whole_; }
  bool none() const { return !whole_ && areas_.empty(); }
  const std::vector<RectF>& areas() const { return areas_; }
  // Replaces the merged areas with `areas` and merges them again.
  void SetAreas(std::vector<RectF> areas);

 private:
  int width_ = 0, height_ = 0;
  bool whole_ = false;
  std::vector<RectF> areas_;
};

// Whole pixels, each with some part on a screen of `width` x `height`, overlapping ones merged, and
// at most `most` of them (the pair whose union wastes least goes together first).
std::vector<RectF> MergeAreas(std::vector<RectF> areas, int width, int height, std::size_t most);

}  // namespace eng

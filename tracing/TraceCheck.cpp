/*
 * Measures how much of a model the child's ink has covered and how much of that ink stayed close.
 * The constructor cuts each model stroke into weighted samples, AddStroke marks the samples within
 * reach and adds up ink lengths, and Traced compares both shares with their limits. Marks and sums
 * build up from stroke to stroke until Clear, which keeps the samples themselves.
 */
#include "tracing/TraceCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace guide {
namespace {

constexpr float kSampleStep = 0.01f;  // picture units between a model stroke's samples

float Distance(ModelPoint a, ModelPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Squared distance from p to the segment a-b.
float SegmentDistance2(ModelPoint p, ModelPoint a, ModelPoint b) {
  const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  // When a equals b the segment is one point and t = 0 gives the distance to it; AddStroke relies
  // on this for a single tap.
  float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.f, 1.f);
  const float ex = a.x + dx * t - p.x, ey = a.y + dy * t - p.y;
  return ex * ex + ey * ey;
}

}  // namespace

TraceCheck::TraceCheck(const CharacterModel& model)
    : reach_(kReach * model.strokeWidth), near_reach_(kNear * model.strokeWidth) {
  // The bounds start reversed so that the first sample sets them; a model with no samples then
  // rejects every point in NearModel.
  lo_ = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  hi_ = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (std::span<const ModelPoint> stroke : model.strokes) {
    std::vector<Sample>& out = samples_.emplace_back();
    const float length = StrokeLength(stroke);
    const int n = std::max(1, int(std::ceil(length / kSampleStep)));
    for (int i = 0; i <= n; ++i) {
      const ModelPoint p = PointAlong(stroke, length * float(i) / float(n));
      // n steps give n + 1 samples, so each carries length / (n + 1) and together they sum to the
      // stroke's length: 0.255 gives 26 steps and 27 samples.
      out.push_back({p, length / float(n + 1)});
      lo_ = {std::min(lo_.x, p.x - near_reach_), std::min(lo_.y, p.y - near_reach_)};
      hi_ = {std::max(hi_.x, p.x + near_reach_), std::max(hi_.y, p.y + near_reach_)};
    }
  }
}

void TraceCheck::Clear() {
  for (auto& stroke : samples_)
    for (Sample& s : stroke) s.covered = false;
  ink_ = near_ = 0;
}

bool TraceCheck::NearModel(ModelPoint p) const {
  if (p.x < lo_.x || p.y < lo_.y || p.x > hi_.x || p.y > hi_.y) return false;
  const float r2 = near_reach_ * near_reach_;
  for (const auto& stroke : samples_)
    for (const Sample& s : stroke) {
      const float dx = p.x - s.p.x, dy = p.y - s.p.y;
      if (dx * dx + dy * dy <= r2) return true;
    }
  return false;
}

void TraceCheck::Cover(ModelPoint a, ModelPoint b) {
  const float r2 = reach_ * reach_;
  const float x0 = std::min(a.x, b.x) - reach_, x1 = std::max(a.x, b.x) + reach_;
  const float y0 = std::min(a.y, b.y) - reach_, y1 = std::max(a.y, b.y) + reach_;
  for (auto& stroke : samples_)
    for (Sample& s : stroke)
      if (!s.covered && s.p.x >= x0 && s.p.x <= x1 && s.p.y >= y0 && s.p.y <= y1 && SegmentDistance2(s.p, a, b) <= r2)
        s.covered = true;
}

void TraceCheck::AddStroke(std::span<const ModelPoint> points) {
  if (points.empty()) return;
  if (points.size() == 1) {
    // A tap can cover samples but has no length, so it leaves the near share as it was.
    Cover(points[0], points[0]);
    return;
  }
  for (size_t i = 1; i < points.size(); ++i) {
    const ModelPoint a = points[i - 1], b = points[i];
    const float length = Distance(a, b);
    ink_ += length;
    // The midpoint decides for the whole segment, so a long one counts as all near or not at all.
    if (NearModel({(a.x + b.x) / 2, (a.y + b.y) / 2})) near_ += length;
    Cover(a, b);
  }
}

float TraceCheck::Covered(size_t stroke) const {
  if (stroke >= samples_.size()) return 0;
  float total = 0, covered = 0;
  for (const Sample& s : samples_[stroke]) {
    total += s.length;
    if (s.covered) covered += s.length;
  }
  return total > 0 ? covered / total : 0;
}

bool TraceCheck::Traced() const {
  // More ink far away can undo a traced result: 1.5 near out of 2 is 0.75, but 3 more elsewhere
  // makes it 0.3, below the 0.6 needed.
  if (samples_.empty() || NearShare() < kNearShare) return false;
  for (size_t i = 0; i < samples_.size(); ++i)
    if (Covered(i) < kCoveredShare) return false;
  return true;
}

}  // namespace guide

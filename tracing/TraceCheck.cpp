#include "tracing/TraceCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace guide {
namespace {

constexpr float kSampleStep = 0.01f;  // picture units between a model stroke's samples
constexpr float kInkStep = 0.005f;    // the child's line is judged in pieces this long
constexpr float kPi = 3.14159265f;
constexpr float kSharpTurnCos = 0.7f;  // a turn of more than 45 degrees between two points

float Distance(ModelPoint a, ModelPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }
float Distance2(ModelPoint a, ModelPoint b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

// A point the check can use: a finger on the board is never further than a few
// pictures from the letter.
bool Usable(ModelPoint p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) < 1000 && std::abs(p.y) < 1000;
}

ModelPoint Direction(ModelPoint a, ModelPoint b) {
  const float d = std::max(1e-6f, Distance(a, b));
  return {(b.x - a.x) / d, (b.y - a.y) / d};
}

// Whether the stroke turns sharply within `reach` of `at`: a corner, which a
// finger rounds, so ink there counts whichever way it runs.
bool AtCorner(std::span<const ModelPoint> stroke, float at, float reach) {
  const ModelPoint a = PointAlong(stroke, at - reach), p = PointAlong(stroke, at), b = PointAlong(stroke, at + reach);
  if (Distance(a, p) < reach / 2 || Distance(p, b) < reach / 2) return false;  // an end
  const ModelPoint in = Direction(a, p), out = Direction(p, b);
  return in.x * out.x + in.y * out.y < 0.5f;
}

}  // namespace

TraceCheck::TraceCheck(const CharacterModel& model, float pencilWidth)
    : reach_(kReach * model.strokeWidth),
      near_reach_(kNear * model.strokeWidth),
      end_reach_(kEndReach * model.strokeWidth),
      slack_(kAsNear * model.strokeWidth),
      cap_(kPi * pencilWidth / 4) {  // a round end's ink: half a disc, over the line's width
  const float freeEnd = kFreeEnd * model.strokeWidth, corner = kCorner * model.strokeWidth;
  for (size_t s = 0; s < model.strokes.size(); ++s) {
    std::span<const ModelPoint> stroke = model.strokes[s];
    const float length = StrokeLength(stroke);
    modelLength_ += length;
    float& required = required_.emplace_back(0.f);
    auto& ends = ends_.emplace_back(unsigned(samples_.size()), unsigned(samples_.size()));
    if (length < kDotLength * model.strokeWidth) {
      samples_.push_back({PointAlong(stroke, length / 2), {0, 0}, unsigned(s), 1.f, true});
      required = 1;
      continue;
    }
    const int n = std::max(1, int(std::ceil(length / kSampleStep)));
    const float free = std::min(freeEnd, length / 4);
    for (int i = 0; i <= n; ++i) {
      const float at = length * float(i) / float(n);
      ModelPoint dir;
      const ModelPoint p = PointAlong(stroke, at, &dir);
      const float weight = at < free || at > length - free ? 0.f : length / float(n + 1);
      if (weight > 0 && required == 0) ends.first = unsigned(samples_.size());
      if (weight > 0) ends.second = unsigned(samples_.size());
      samples_.push_back({p, dir, unsigned(s), weight, AtCorner(stroke, at, corner)});
      required += weight;
    }
  }
  Index();
}

// Buckets the samples into a grid of cells as wide as the longer reach.
void TraceCheck::Index() {
  if (samples_.empty()) return;
  cell_ = std::max({reach_, near_reach_, 1e-3f});
  ModelPoint lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, hi{-lo.x, -lo.y};
  for (const Sample& s : samples_)
    lo = {std::min(lo.x, s.p.x), std::min(lo.y, s.p.y)}, hi = {std::max(hi.x, s.p.x), std::max(hi.y, s.p.y)};
  origin_ = lo;
  cols_ = int((hi.x - lo.x) / cell_) + 1;
  rows_ = int((hi.y - lo.y) / cell_) + 1;
  std::vector<unsigned> count(size_t(cols_ * rows_) + 1, 0);
  auto cellOf = [&](ModelPoint p) { return size_t(int((p.y - lo.y) / cell_) * cols_ + int((p.x - lo.x) / cell_)); };
  for (const Sample& s : samples_) ++count[cellOf(s.p) + 1];
  for (size_t i = 1; i < count.size(); ++i) count[i] += count[i - 1];
  cellStart_ = count;
  cellSamples_.resize(samples_.size());
  for (unsigned i = 0; i < samples_.size(); ++i) cellSamples_[count[cellOf(samples_[i].p)]++] = i;
}

// Calls f(sample) for every sample in the cells that the box lo-hi touches.
template <typename F>
void TraceCheck::ForSamplesAround(ModelPoint lo, ModelPoint hi, F&& f) const {
  if (cols_ == 0) return;
  const int x0 = std::max(0, int(std::floor((lo.x - origin_.x) / cell_)));
  const int y0 = std::max(0, int(std::floor((lo.y - origin_.y) / cell_)));
  const int x1 = std::min(cols_ - 1, int(std::floor((hi.x - origin_.x) / cell_)));
  const int y1 = std::min(rows_ - 1, int(std::floor((hi.y - origin_.y) / cell_)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const size_t c = size_t(y * cols_ + x);
      for (unsigned k = cellStart_[c]; k < cellStart_[c + 1]; ++k) f(samples_[cellSamples_[k]]);
    }
}

void TraceCheck::Clear() {
  for (Sample& s : samples_) s.covered = false;
  ink_ = near_ = along_ = missed_ = 0;
}

void TraceCheck::Judge(ModelPoint p, ModelPoint dir, bool& near, bool& along) {
  const float r2 = near_reach_ * near_reach_, reach2 = reach_ * reach_;
  const bool dab = dir.x == 0 && dir.y == 0;
  following_.clear();
  float closest2 = r2 * 1.0001f, following2 = closest2;
  ForSamplesAround({p.x - near_reach_, p.y - near_reach_}, {p.x + near_reach_, p.y + near_reach_},
                   [&](const Sample& s) {
                     const float d2 = Distance2(p, s.p);
                     if (d2 > r2) return;
                     closest2 = std::min(closest2, d2);
                     // A dab has no direction: it follows the letter only on a dot. Ink over
                     // a dot or a corner follows it whichever way it goes.
                     if (!s.dot && (dab || std::abs(dir.x * s.dir.x + dir.y * s.dir.y) < kAlongCos)) return;
                     following2 = std::min(following2, d2);
                     if (d2 <= reach2) following_.push_back({d2, int(&s - samples_.data())});
                   });
  near = closest2 <= r2;
  // Ink follows the part of the letter nearest to it, or one about as near (where
  // strokes meet or a stroke folds back, several are), not some other part of a
  // curve close by: that part it covers, and it runs along the letter.
  const float within = std::sqrt(closest2) + slack_;
  along = near && std::sqrt(following2) <= within;
  for (const Nearest& n : following_)
    if (std::sqrt(n.distance2) <= within) pending_.push_back(unsigned(n.sample));
}

// Where a line ends or turns sharply, it reaches a little further along the stroke
// it follows: a child who stops just short of an end, or rounds a corner early, has
// still traced it. `along` is how far along the stroke; `dir` the line's direction
// there ({0, 0} at an end: any), which the stroke must run with.
void TraceCheck::CoverAroundEnd(ModelPoint p, ModelPoint dir, float along) {
  const float reach2 = reach_ * reach_;
  const bool any = dir.x == 0 && dir.y == 0;
  ForSamplesAround({p.x - reach_, p.y - reach_}, {p.x + reach_, p.y + reach_}, [&](const Sample& s) {
    if (Distance2(p, s.p) > reach2) return;
    if (std::abs((s.p.x - p.x) * s.dir.x + (s.p.y - p.y) * s.dir.y) > along) return;
    if (s.dot || any || std::abs(dir.x * s.dir.x + dir.y * s.dir.y) >= kAlongCos)
      pending_.push_back(unsigned(&s - samples_.data()));
  });
}

void TraceCheck::AddDab(ModelPoint p, Ink& ink) {
  bool near, along;
  Judge(p, {0, 0}, near, along);
  const float amount = 2 * cap_;  // a disc of the pencil's width
  ink.length += amount;
  if (near) ink.near += amount;
  if (along) ink.along += amount;
}

namespace {

// The part of the segment a-b, from t0 to t1 of it, that lies in the box lo-hi;
// false when none does.
bool Clip(ModelPoint a, ModelPoint b, ModelPoint lo, ModelPoint hi, float& t0, float& t1) {
  t0 = 0, t1 = 1;
  const float d[2] = {b.x - a.x, b.y - a.y}, from[2] = {a.x, a.y}, low[2] = {lo.x, lo.y}, high[2] = {hi.x, hi.y};
  for (int k = 0; k < 2; ++k) {
    if (d[k] == 0) {
      if (from[k] < low[k] || from[k] > high[k]) return false;
      continue;
    }
    float e0 = (low[k] - from[k]) / d[k], e1 = (high[k] - from[k]) / d[k];
    if (e0 > e1) std::swap(e0, e1);
    t0 = std::max(t0, e0), t1 = std::min(t1, e1);
  }
  return t0 < t1;
}

}  // namespace

void TraceCheck::AddSegment(ModelPoint a, ModelPoint b, Ink& ink) {
  const float length = Distance(a, b);
  if (length <= 0) return;
  ink.length += length;
  // Only the part that comes near the letter needs a closer look.
  float t0, t1;
  const ModelPoint lo{origin_.x - near_reach_, origin_.y - near_reach_};
  const ModelPoint hi{origin_.x + float(cols_) * cell_ + near_reach_, origin_.y + float(rows_) * cell_ + near_reach_};
  if (cols_ == 0 || !Clip(a, b, lo, hi, t0, t1)) return;
  const ModelPoint dir{(b.x - a.x) / length, (b.y - a.y) / length};
  // Judged piece by piece, so a long fast segment counts as much as the many short
  // ones a slow finger leaves along the same line.
  const float judged = length * (t1 - t0);
  const int pieces = std::max(1, int(std::ceil(judged / kInkStep)));
  const float piece = judged / float(pieces);
  for (int i = 0; i < pieces; ++i) {
    const float t = t0 + (t1 - t0) * (float(i) + 0.5f) / float(pieces);
    bool near, along;
    Judge({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, dir, near, along);
    if (near) ink.near += piece;
    if (along) ink.along += piece;
  }
}

bool TraceCheck::AddStroke(std::span<const ModelPoint> points) {
  Ink ink;
  pending_.clear();
  ModelPoint first{0, 0}, last{0, 0}, firstDir{0, 0}, lastDir{0, 0};
  bool any = false, line = false;
  for (ModelPoint p : points) {
    if (!Usable(p)) continue;
    if (!any) first = last = p;
    any = true;
    if (p.x == last.x && p.y == last.y) continue;
    AddSegment(last, p, ink);
    const float d = Distance(last, p);
    const ModelPoint dir{(p.x - last.x) / d, (p.y - last.y) / d};
    if (!line) firstDir = dir;
    // A sharp turn is two ends: the line reaches into a corner it rounds early.
    if (line && dir.x * lastDir.x + dir.y * lastDir.y < kSharpTurnCos) {
      CoverAroundEnd(last, lastDir, reach_);
      CoverAroundEnd(last, dir, reach_);
    }
    lastDir = dir;
    line = true;
    last = p;
  }
  if (line) {
    CoverAroundEnd(first, {0, 0}, end_reach_);
    CoverAroundEnd(last, {0, 0}, end_reach_);
  }
  if (!any) return false;
  if (!line) {
    AddDab(last, ink);
  } else {
    // The line's two round ends, judged like the ink beside them.
    const float share = ink.length > 0 ? 2 * cap_ / ink.length : 0;
    ink.near += ink.near * share;
    ink.along += ink.along * share;
    ink.length += 2 * cap_;
  }
  // A stroke that misses the letter is set aside: it covers nothing and is not
  // judged with the ink that follows the letter, so a child who strays, is shown
  // the way and then traces the letter has traced it.
  if (ink.near < kMissShare * ink.length) {
    missed_ += ink.length;
    return true;
  }
  for (unsigned i : pending_) samples_[i].covered = true;
  ink_ += ink.length;
  near_ += ink.near;
  along_ += ink.along;
  return false;
}

// Both ends of what a stroke needs are reached: a trace may stop short of the
// glyph's ends, but not leave out a part of the stroke at one end (the taller stem
// of k is not K's).
bool TraceCheck::EndsReached(size_t stroke) const {
  const auto [first, last] = ends_[stroke];
  auto covered = [&](unsigned i) { return samples_[i].covered || (i + 1 <= last && samples_[i + 1].covered); };
  return covered(first) && (samples_[last].covered || (last > first && samples_[last - 1].covered));
}

float TraceCheck::Covered(size_t stroke) const {
  if (stroke >= required_.size() || required_[stroke] <= 0) return 0;
  float covered = 0;
  for (const Sample& s : samples_)
    if (s.stroke == stroke && s.covered) covered += s.weight;
  return std::min(1.f, covered / required_[stroke]);
}

size_t TraceCheck::NextUntraced() const {
  for (size_t i = 0; i < required_.size(); ++i)
    if (!StrokeTraced(i)) return i;
  return required_.size();
}

bool TraceCheck::StrokeTraced(size_t stroke) const {
  return stroke < required_.size() && Covered(stroke) >= kCoveredShare && EndsReached(stroke);
}

bool TraceCheck::Traced() const {
  if (required_.empty() || ink_ <= 0) return false;
  if (NearShare() < kNearShare || AlongShare() < kAlongShare || InkRatio() > kMostInk ||
      InkRatio() < kLeastInk)
    return false;
  return NextUntraced() == required_.size();
}

}  // namespace guide

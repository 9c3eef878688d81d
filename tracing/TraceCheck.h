#pragma once
// The forgiving check of a traced character. Each of the child's strokes of this
// visit is given once, as it ends, in the letter picture's frame; the check keeps
// what they have covered so far, so a visit of a thousand strokes costs no more
// per lift than its first.
//  - A model stroke counts as traced once most of its length (kCoveredShare) has
//    some of the child's ink within kReach glyph stroke widths of it: tracing just
//    beside the glyph, as a small finger does, still counts. Order and direction
//    are shown, not required.
//  - Most of the child's ink (kNearShare of its length) must lie near the letter
//    (within kNear stroke widths of a model stroke), so colouring the whole board
//    does not trace it.
#include <cstddef>
#include <span>
#include <vector>

#include "tracing/StrokeModels.h"

namespace guide {

class TraceCheck {
 public:
  static constexpr float kCoveredShare = 0.8f;
  static constexpr float kNearShare = 0.6f;
  static constexpr float kReach = 0.9f;  // glyph stroke widths
  static constexpr float kNear = 1.6f;   // glyph stroke widths

  explicit TraceCheck(const CharacterModel& model);

  // One finished stroke of the child, its points in the picture's frame.
  void AddStroke(std::span<const ModelPoint> points);
  void Clear();

  bool Traced() const;
  // Share of model stroke i's length covered so far, 0 to 1.
  float Covered(size_t stroke) const;
  // Share of this visit's ink that lies near the letter, 0 to 1 (1 with no ink).
  float NearShare() const { return ink_ > 0 ? near_ / ink_ : 1.f; }

 private:
  struct Sample {
    ModelPoint p;
    float length;  // of the model stroke this sample stands for
    bool covered = false;
  };
  void Cover(ModelPoint a, ModelPoint b);
  bool NearModel(ModelPoint p) const;

  std::vector<std::vector<Sample>> samples_;  // per model stroke
  float reach_, near_reach_;
  ModelPoint lo_, hi_;  // the model's bounds, grown by the near reach
  float ink_ = 0, near_ = 0;
};

}  // namespace guide

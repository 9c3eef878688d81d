#pragma once
// Whether the child's ink follows the letter: the check that earns the celebration
// and the star. Each of the child's strokes of this visit is given once, as it ends,
// in the letter picture's frame; the check keeps what they have covered and how
// much of their ink followed the letter, so a visit of a thousand strokes costs no
// more per lift than its first.
//
// The ink is judged by its shape, never by how densely the finger's points were
// sampled: each stroke is a line of the pencil's width (a dab is a disc of it), and
// its ink is measured by length along that line, however fast it was drawn.
//
// A character counts as traced when all of these hold (the figures are below, with
// their reasons):
//  - every model stroke is covered along most of its length by ink that follows it:
//    ink runs along the part of the stroke nearest to it (a line crossing a stroke
//    covers nothing of it). The stroke's ends are not needed; a corner is covered
//    by ink that rounds it; a dot (of i, j) by any ink on it, a dab included;
//  - nearly all the ink lies on or beside the glyph, and nearly all of it runs
//    along the letter's strokes: scribbles and colouring run every way;
//  - the ink is about as long as the letter: not much shorter (a smaller letter
//    drawn over it), not many times longer (the glyph coloured in, however neatly).
// Order and direction are the child's own. A dab is ink like any stroke: a disc of
// the pencil's width.
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "tracing/StrokeModels.h"

namespace guide {

class TraceCheck {
 public:
  // --- The figures, all here, in glyph stroke widths (w) unless said. The tables
  // in tests/test_tracing_check_tables.cpp hold them against good traces, against
  // drawing that is not tracing, and against every other character's trace. ---
  //
  // A good trace wobbles by up to a third of w and sits off to one side by as much:
  // its line strays up to 2/3 w from the model's middle. The reach leaves a little
  // room above that and stays under a stroke width, so a stroke of another letter a
  // stroke width away is not this one.
  static constexpr float kReach = 0.75f;
  // Ink this close to the model's middle is on or beside the glyph (the glyph's
  // edge is at 1/2 w).
  static constexpr float kNear = 0.75f;
  // Ink runs along a stroke when its direction is within 50 degrees of the stroke's:
  // a wobble of a third of w over three stroke widths turns the line by up to about
  // 40 degrees; colouring and scribbles cross the strokes.
  static constexpr float kAlongCos = 0.64f;  // cos 50 degrees
  // Ink follows the part of the letter nearest to it, or a part no more than this
  // further away (where strokes meet or a stroke folds back, as in V, several parts
  // are about as near), never some other part of a curve close by.
  static constexpr float kAsNear = 0.4f;
  // The ends of a model stroke that need no ink: a child stops short of them. The
  // end of the child's line covers kEndReach further along the stroke, within
  // kReach of it. Together they forgive a trace that stops half a stroke width short
  // and sits a third of one further back, but not a part of the stroke left out
  // (the taller stem of k is not K's).
  static constexpr float kFreeEnd = 0.6f;
  static constexpr float kEndReach = 0.75f;
  // Where a stroke turns by more than 60 degrees within this of a point, the point
  // is at a corner: a finger rounds it, so ink there follows it whichever way it runs.
  static constexpr float kCorner = 0.5f;
  // A model stroke shorter than this is a dot (of i, j): ink on it, a dab too,
  // covers it.
  static constexpr float kDotLength = 1.0f;
  // A model stroke counts once 90 % of its length between its free ends is
  // covered: room for a slip, not for a part left out.
  static constexpr float kCoveredShare = 0.9f;
  // Nearly all the ink must lie near the letter (95 %: a stray dab or a slip does
  // not spoil a trace) and run along it (85 %: where strokes cross or meet, a good
  // line runs across the other stroke for a moment). A scribble or colouring runs
  // every way; another letter drawn over this one strays from it.
  static constexpr float kNearShare = 0.95f;
  static constexpr float kAlongShare = 0.85f;
  // The most ink, in lengths of the letter's strokes: a good trace with its wobble
  // is about 1.1; going over the letter once more is fine, going on and on over it
  // is colouring it in.
  static constexpr float kMostInk = 2.0f;
  // The least: a trace that stops short at every end still has 0.8 of the letter's
  // length; a smaller letter drawn over the board's has much less.
  static constexpr float kLeastInk = 0.65f;
  // A stroke of the child with less than a quarter of its ink near the letter
  // misses it; one partly on the letter is an attempt at it, and counts.
  static constexpr float kMissShare = 0.25f;
  // The pencil's width in the picture's frame: 0.25 world units on a letter picture
  // 485 / 72 world units across (tracing/SceneLayout.h).
  static constexpr float kPencilWidth = 0.25f * 72.f / 485.f;

  explicit TraceCheck(const CharacterModel& model, float pencilWidth = kPencilWidth);

  // One finished stroke of the child, its points in the picture's frame (one point
  // is a dab). Returns whether the stroke missed the letter: nearly all of its ink
  // lies away from it. Such a stroke is set aside (it covers nothing and does not count
  // in the shares below), so straying and then tracing still traces the letter.
  // An empty stroke adds nothing and misses nothing.
  bool AddStroke(std::span<const ModelPoint> points);
  void Clear();

  bool Traced() const;
  // Share of model stroke i's length covered so far, 0 to 1.
  float Covered(size_t stroke) const;
  // Whether model stroke i counts: covered enough, out to both of its free ends.
  bool StrokeTraced(size_t stroke) const;
  // The first model stroke, in writing order, not yet traced; the count of strokes
  // when every one is.
  size_t NextUntraced() const;
  // Of this visit's ink, the strokes that missed aside: the share near the letter,
  // the share running along it (both 1 with no ink), and its length over the
  // letter's; and the length of the ink that missed, over the letter's.
  float NearShare() const { return ink_ > 0 ? near_ / ink_ : 1.f; }
  float AlongShare() const { return ink_ > 0 ? along_ / ink_ : 1.f; }
  float InkRatio() const { return modelLength_ > 0 ? ink_ / modelLength_ : 0.f; }
  float MissedRatio() const { return modelLength_ > 0 ? missed_ / modelLength_ : 0.f; }

 private:
  struct Sample {
    ModelPoint p;
    ModelPoint dir;      // the stroke's direction there; unused for a dot
    unsigned stroke;
    float weight;        // length it stands for; 0 within a free end
    bool dot;            // a dot or a corner: any ink over it follows it
    bool covered = false;
  };
  struct Ink {
    float length = 0, near = 0, along = 0;
  };
  void Index();
  template <typename F>
  void ForSamplesAround(ModelPoint lo, ModelPoint hi, F&& f) const;
  void AddDab(ModelPoint p, Ink& ink);
  void AddSegment(ModelPoint a, ModelPoint b, Ink& ink);
  // Whether ink at p going along dir (a unit vector; {0, 0} for a dab) is near the
  // letter, and whether it runs along it; covers what it follows.
  void Judge(ModelPoint p, ModelPoint dir, bool& near, bool& along);
  void CoverAroundEnd(ModelPoint p, ModelPoint dir, float along);
  struct Nearest {
    float distance2;
    int sample;
  };
  std::vector<Nearest> following_;  // scratch: the samples within reach the ink follows
  std::vector<unsigned> pending_;   // what the stroke being added covers, unless it misses

  std::vector<Sample> samples_;
  bool EndsReached(size_t stroke) const;
  std::vector<float> required_;  // per model stroke: the weight that must be covered
  std::vector<std::pair<unsigned, unsigned>> ends_;  // per model stroke: its first and last needed sample
  float reach_, near_reach_, end_reach_, slack_, cap_;
  float modelLength_ = 0;
  // A grid over the samples, cells as wide as the longer reach: a point looks at
  // the 3 x 3 cells around it.
  ModelPoint origin_{0, 0};
  float cell_ = 1;
  int cols_ = 0, rows_ = 0;
  std::vector<unsigned> cellStart_, cellSamples_;
  float ink_ = 0, near_ = 0, along_ = 0;
  float missed_ = 0;  // ink of the strokes that missed the letter
};

}  // namespace guide

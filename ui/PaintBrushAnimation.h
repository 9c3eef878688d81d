#pragma once
// Marks the chosen brush (or pencil) of a toolbar row: the chosen one grows from
// 1.2 to 1.5 while its neighbours step aside by `newY` in world y, the previous
// neighbour up and the next one down; the one chosen before first shrinks back
// and its neighbours return. A choice made while this runs is not animated.
#include "engine/Component.h"
#include "engine/Handle.h"

// Where a toolbar's brushes stand in rows of `perRow`, a brush's neighbours are the
// ones beside it in its own row; -1 where it has none (the ends of a row).
struct BrushNeighbours {
  int previous = -1, next = -1;
};
BrushNeighbours NeighboursInRow(int index, int count, int perRow);

class PaintBrushAnimation : public eng::Component {
  CC_COMPONENT(PaintBrushAnimation)
 public:
  eng::ObjectId CurrentBrush;
  eng::ObjectId OldCurrentBrush;
  eng::ObjectId OldNextBrush;
  eng::ObjectId NextBrush;
  eng::ObjectId PreviousBrush;
  eng::ObjectId OldPreviousBrush;
  float newY = 0.3f;
  bool fullAnimComplete = false;

  static constexpr float kRaisedScale = 1.5f;
  static constexpr float kLoweredScale = 1.2f;

  void Start() override { fullAnimComplete = true; }
  // A neighbour may be none (the ends of the row).
  void AnimateBrush(eng::ObjectId selectedBrush, eng::ObjectId previousBrush, eng::ObjectId nextBrush);

  // Called by the tweens with each value.
  void UpdateBrushAnim(float updatedValue);
  void UpdateNextBrushAnim(float updatedValue);
  void UpdatePreviousBrushAnim(float updatedValue);
  void RestoreBrushAnim(float updatedValue);
  void RestoreNextBrushAnim(float updatedValue);
  void RestorePreviousBrushAnim(float updatedValue);
  // Called by the tweens once at their end.
  void OnFullAnimComplete();
  void OnOldAnimComplete();

 private:
  void RaiseCurrentBrush();
  bool IsLowered(eng::ObjectId brush) const;
  void SetScale(eng::ObjectId brush, float v);
  void SetWorldY(eng::ObjectId brush, float y);
  void TweenWorldY(eng::ObjectId brush, float by, float duration, void (PaintBrushAnimation::*apply)(float));
};

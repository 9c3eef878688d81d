/*
 * Runs a choice of brush as a chain of tweens. AnimateBrush moves the current ids into the Old
 * ones, then shrinks the old brush; the end of that shrink raises the new one, and the end of the
 * raise sets fullAnimComplete again. With no living old brush the raise starts at once. While the
 * flag is false further choices are turned away, which keeps the ids still for the tween callbacks
 * that read them at each step.
 */
#include "ui/PaintBrushAnimation.h"

#include <algorithm>

#include "engine/Engine.h"

namespace {
// Shared by the shrink and the neighbours' return, so both end together.
constexpr float kLowerSeconds = 0.075f;
constexpr float kRaiseSeconds = 0.2f;
constexpr float kStepAsideSeconds = 0.1f;
}  // namespace

// With index 7, count 10 and perRow 4 the row is 4 to 7, so the result is {6, -1}. A perRow of
// zero or less means one single row.
BrushNeighbours NeighboursInRow(int index, int count, int perRow) {
  if (perRow <= 0) perRow = count;
  const int first = index - index % perRow, last = std::min(first + perRow, count) - 1;
  return {index > first ? index - 1 : -1, index < last ? index + 1 : -1};
}

void PaintBrushAnimation::AnimateBrush(eng::ObjectId selectedBrush, eng::ObjectId previousBrush,
                                       eng::ObjectId nextBrush) {
  eng::GameObject* selected = engine().world().Get(selectedBrush);
  // Busy, or the brush is already up: the toolbar goes on without the marker.
  if (!fullAnimComplete || !selected || selected->localScale().x > kLoweredScale) return;
  fullAnimComplete = false;
  // Saved before the new ids overwrite them: the Restore callbacks work on the Old ids.
  OldCurrentBrush = CurrentBrush;
  OldNextBrush = NextBrush;
  OldPreviousBrush = PreviousBrush;
  CurrentBrush = selectedBrush;
  NextBrush = nextBrush;
  PreviousBrush = previousBrush;
  if (engine().world().Alive(OldCurrentBrush)) {
    // The neighbours' tweens go first: they end in the same step as the shrink,
    // and must be home before its end starts moving them again.
    TweenWorldY(OldNextBrush, +newY, kLowerSeconds, &PaintBrushAnimation::RestoreNextBrushAnim);
    TweenWorldY(OldPreviousBrush, -newY, kLowerSeconds, &PaintBrushAnimation::RestorePreviousBrushAnim);
    engine().Tween(*this, {.from = kRaisedScale,
                           .to = kLoweredScale,
                           .duration = kLowerSeconds,
                           .onUpdate = [this](float v) { RestoreBrushAnim(v); },
                           .onComplete = [this] { OnOldAnimComplete(); }});
  } else if (IsLowered(CurrentBrush)) {
    RaiseCurrentBrush();
  }
}

void PaintBrushAnimation::OnOldAnimComplete() {
  // The chosen brush may have gone during the shrink; IsLowered is false then.
  if (IsLowered(CurrentBrush)) RaiseCurrentBrush();
  else fullAnimComplete = true;  // nothing left to raise: stay ready for the next choice
}

void PaintBrushAnimation::RaiseCurrentBrush() {
  // Outlasts the neighbours' 0.1 s step, so the flag is set only after they have settled.
  engine().Tween(*this, {.from = kLoweredScale,
                         .to = kRaisedScale,
                         .duration = kRaiseSeconds,
                         .onUpdate = [this](float v) { UpdateBrushAnim(v); },
                         .onComplete = [this] { OnFullAnimComplete(); }});
  TweenWorldY(NextBrush, -newY, kStepAsideSeconds, &PaintBrushAnimation::UpdateNextBrushAnim);
  TweenWorldY(PreviousBrush, +newY, kStepAsideSeconds, &PaintBrushAnimation::UpdatePreviousBrushAnim);
}

void PaintBrushAnimation::OnFullAnimComplete() { fullAnimComplete = true; }

void PaintBrushAnimation::TweenWorldY(eng::ObjectId brush, float by, float duration,
                                      void (PaintBrushAnimation::*apply)(float)) {
  eng::GameObject* o = engine().world().Get(brush);
  if (!o) return;
  // The end is relative to where the brush is now, so a call before an earlier move has ended
  // would shift its resting place for good.
  float y = o->WorldPosition().y;
  // A neighbour gone mid-step takes its tween with it.
  engine().Tween(*this, {.from = y, .to = y + by, .duration = duration,
                         .onUpdate = [this, apply](float v) { (this->*apply)(v); }, .target = brush});
}

void PaintBrushAnimation::UpdateBrushAnim(float v) { SetScale(CurrentBrush, v); }
void PaintBrushAnimation::RestoreBrushAnim(float v) { SetScale(OldCurrentBrush, v); }
void PaintBrushAnimation::UpdateNextBrushAnim(float v) { SetWorldY(NextBrush, v); }
void PaintBrushAnimation::UpdatePreviousBrushAnim(float v) { SetWorldY(PreviousBrush, v); }
void PaintBrushAnimation::RestoreNextBrushAnim(float v) { SetWorldY(OldNextBrush, v); }
void PaintBrushAnimation::RestorePreviousBrushAnim(float v) { SetWorldY(OldPreviousBrush, v); }

// A missing brush counts as not lowered, so nothing tries to raise it.
bool PaintBrushAnimation::IsLowered(eng::ObjectId brush) const {
  eng::GameObject* o = engine().world().Get(brush);
  return o && o->localScale().x <= kLoweredScale;
}

void PaintBrushAnimation::SetScale(eng::ObjectId brush, float v) {
  if (eng::GameObject* o = engine().world().Get(brush)) o->SetLocalScale({v, v, v});
}

void PaintBrushAnimation::SetWorldY(eng::ObjectId brush, float y) {
  eng::GameObject* o = engine().world().Get(brush);
  if (!o) return;
  eng::Vec3 p = o->WorldPosition();
  o->SetWorldPosition({p.x, y, p.z});
}

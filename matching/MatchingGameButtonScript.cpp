#include "matching/MatchingGameButtonScript.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "matching/MainGameCanvas.h"

namespace {
// Exact at both ends, so a finished half of a flip is exactly a tenth or full width.
float Mix(float a, float b, float t) { return a == b ? a : a * (1 - t) + b * t; }
eng::Vec3 Lerp3(eng::Vec3 a, eng::Vec3 b, float t) { return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)}; }
}  // namespace

// Runs after the board has given the card its scale, so this is the card's normal size.
void MatchingGameButtonScript::Start() {
  bIsScalingUp = false;
  bIsScalingDown = false;
  InitialScale = gameObject().localScale();
  ScaleChange = {0.1f * InitialScale.x, InitialScale.y, InitialScale.z};
}

void MatchingGameButtonScript::Update() {
  float dt = engine().deltaTime();
  if (bIsScalingDown) Narrow(dt);
  else if (bIsScalingUp) Widen(dt);
  else if (bIsSettingPos) Slide(dt);
}

void MatchingGameButtonScript::TurnUp(float fTime) { StartFlip(fTime); }
void MatchingGameButtonScript::TurnDown(float fTime) { StartFlip(fTime); }

void MatchingGameButtonScript::StartFlip(float fTime) {
  if (bIsScalingDown || bIsScalingUp) return;  // a flip in progress is neither restarted nor lengthened
  TimeElapsed = 0;
  TotalTime = fTime;
  bIsScalingDown = true;
}

float MatchingGameButtonScript::FlipFraction() const {
  if (!(TotalTime > 0)) return 1;
  return std::clamp(2 * TimeElapsed / TotalTime, 0.f, 1.f);
}

void MatchingGameButtonScript::Narrow(float dt) {
  TimeElapsed += dt;
  gameObject().SetLocalScale(Lerp3(InitialScale, ScaleChange, FlipFraction()));
  if (TimeElapsed >= TotalTime * 0.5f) {
    bIsScalingDown = false;
    TimeElapsed = 0;  // the widening starts afresh; time beyond the half is dropped
    bIsScalingUp = true;
  }
}

void MatchingGameButtonScript::Widen(float dt) {
  TimeElapsed += dt;
  gameObject().SetLocalScale(Lerp3(ScaleChange, InitialScale, FlipFraction()));
  if (TimeElapsed >= TotalTime * 0.5f) bIsScalingUp = false;
}

void MatchingGameButtonScript::SetInitialPosition(eng::Vec3 startPos, eng::Vec3 endPos, float fDuration) {
  vecStartPos = startPos;
  vecEndPos = endPos;
  fTimeToSetPos = fDuration;
  fTimePosElapsed = 0;
  bIsSettingPos = true;
}

void MatchingGameButtonScript::Slide(float dt) {
  fTimePosElapsed += dt;
  if (fTimePosElapsed >= fTimeToSetPos) {
    gameObject().SetWorldPosition(vecEndPos);
    bIsSettingPos = false;
    return;
  }
  gameObject().SetWorldPosition(Lerp3(vecStartPos, vecEndPos, fTimePosElapsed / fTimeToSetPos));
}

void MatchingGameButtonScript::OnButtonClicked() {
  if (auto* board = engine().world().GetComponent<MainGameCanvas>(mainGameCanvas)) board->OnButtonClicked(*this);
}

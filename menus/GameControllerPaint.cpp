#include "menus/GameControllerPaint.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/ScrollRect.h"
#include "menus/GameController.h"
#include "common/MyGlobals.h"

namespace {

constexpr float kPullRate = 6;        // share of the way to the target per second
constexpr double kPullWindow = 1.0;   // seconds of one pull-back

// The empty page's column and the last two are never centred.
bool MayCentre(size_t column) { return column != 0 && column != 25 && column != 26; }

}  // namespace

void GameControllerPaint::Start() {
  eng::World& world = engine().world();
  bttn.assign(MyGlobals::ButtonsArray.begin(), MyGlobals::ButtonsArray.end());
  eng::GameObject* strip = world.Get(ScrollPanelRect);
  eng::GameObject* last = world.Get(bttn[kColumns - 1]);
  if (!strip || !last || !world.Get(bttn[0]) || !world.Get(bttn[1])) {
    engine().log().Warn("GameControllerPaint: the painting grid's buttons are not there; the carousel stays still");
    enabled = false;
    return;
  }
  rightOffset = 400 - static_cast<std::int32_t>(last->AnchoredPosition().x);
  distance.assign(bttn.size(), 0.f);
  bttnDistance = carousel::ItemSpacing(world, bttn[0], bttn[1]);
  float x = float(kMarkerX - bttnDistance * MyGlobals::currentPositionOfScrollView);
  strip->SetAnchoredPosition({x, strip->AnchoredPosition().y});
}

void GameControllerPaint::Update() {
  KeepScrollingInBounds();
  carousel::MeasureDistances(engine().world(), center, bttn, distance);
  PickCentredColumn();
  if (!dragging) {
    LerpToBttn(kMarkerX - minButtonNum * bttnDistance);
    return;
  }
  if (canCallLerp && canCallMethod) {  // a finger on the strip ends any pull-back at once
    engine().CancelInvoke(*this, "DelayMethod");
    canCallLerp = false;
    canCallMethod = false;
  }
}

void GameControllerPaint::KeepScrollingInBounds() {
  eng::GameObject* strip = engine().world().Get(m_srcollPanel);
  if (!strip) return;
  auto x = static_cast<std::int32_t>(strip->localPosition().x);
  carousel::FollowBounds(engine().world(), m_panel, x <= leftOffset && x >= rightOffset);
}

void GameControllerPaint::PickCentredColumn() {
  if (distance.empty()) return;
  float nearest = *std::min_element(distance.begin(), distance.end());
  for (size_t i = 0; i < distance.size(); ++i) {
    if (distance[i] != nearest || !MayCentre(i)) continue;
    minButtonNum = std::int32_t(i);
    MyGlobals::currentPositionOfScrollView = minButtonNum;
  }
}

bool GameControllerPaint::ScrollingOn() const {
  auto* scroll = engine().world().GetComponent<eng::ScrollRect>(m_panel);
  return scroll && scroll->horizontal;
}

void GameControllerPaint::StartDrag() { dragging = true; }
void GameControllerPaint::EndDrag() { dragging = false; }

void GameControllerPaint::LerpToBttn(std::int32_t position) {
  if (!ScrollingOn()) {  // scrolling is off only while the strip is out of bounds
    canCallLerp = true;
    if (!canCallMethod) {
      engine().log().Line(" LerpToBttn ");
      engine().Invoke(*this, "DelayMethod", kPullWindow, [this] { DelayMethod(); });
      canCallMethod = true;
    }
  }
  if (!canCallLerp) return;
  eng::GameObject* strip = engine().world().Get(ScrollPanelRect);
  if (!strip) return;
  eng::Vec2 a = strip->AnchoredPosition();
  float t = std::min(1.f, kPullRate * engine().deltaTime());
  strip->SetAnchoredPosition({a.x + (float(position) - a.x) * t, a.y});
}

void GameControllerPaint::DelayMethod() {
  canCallLerp = false;
  canCallMethod = false;
}

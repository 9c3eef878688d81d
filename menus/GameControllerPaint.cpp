#include "menus/GameControllerPaint.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/ScrollRect.h"
#include "menus/GameController.h"
#include "common/MyGlobals.h"
#include "ui/Units.h"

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
  minButtonNum = MyGlobals::currentPositionOfScrollView;  // at the end, the nearest column may be one never centred
  bttnDistance = carousel::ItemSpacing(world, bttn[0], bttn[1]);
  const float x = float(kMarkerX - bttnDistance * MyGlobals::currentPositionOfScrollView);
  strip->SetAnchoredPosition({x, strip->AnchoredPosition().y});
  FindWholeFirstColumn(x);
  FindWholeLastColumn(x);
  strip->SetAnchoredPosition({float(RestingX(MyGlobals::currentPositionOfScrollView)), strip->AnchoredPosition().y});
}

// On a narrow screen, column 1 in the middle would leave column 0 half under the
// scroll area's left edge. Strip positions in canvas units: at `firstColumnWholeX`
// column 0 starts at the area's left edge, at `firstColumnHiddenX` it ends there.
void GameControllerPaint::FindWholeFirstColumn(float stripX) {
  eng::World& world = engine().world();
  const float units = world.Get(bttn[1])->AnchoredPosition().x - world.Get(bttn[0])->AnchoredPosition().x;
  const eng::RectF first = engine().ScreenRectOf(bttn[0]), second = engine().ScreenRectOf(bttn[1]);
  const float areaLeft = engine().ScreenRectOf(m_panel).x;
  const float pixelsPerUnit = units > 0 ? (second.x - first.x) / units : 0;
  if (!(pixelsPerUnit > 0)) return;
  firstColumnWholeX = stripX + (areaLeft - first.x) / pixelsPerUnit;
  firstColumnHiddenX = stripX + (areaLeft - first.Right()) / pixelsPerUnit;
  if (firstColumnWholeX <= stripX) return;
  // Moved right, the strip may leave a sliver of a column at the right edge, too
  // narrow to tap: then it goes on until that column is hidden.
  const float areaRight = engine().ScreenRectOf(m_panel).Right();
  const float shift = (firstColumnWholeX - stripX) * pixelsPerUnit;
  const float minPx = ui::UnitsOf(engine()).Px(ui::kMinTargetDp);
  for (eng::ObjectId id : bttn) {
    const eng::RectF r = engine().ScreenRectOf(id);
    const float sliver = areaRight - (r.x + shift);
    if (sliver > 0 && sliver < r.w && sliver < minPx) firstColumnWholeX += sliver / pixelsPerUnit;
  }
}

void GameControllerPaint::FindWholeLastColumn(float stripX) {
  eng::World& world = engine().world();
  const float units = world.Get(bttn[1])->AnchoredPosition().x - world.Get(bttn[0])->AnchoredPosition().x;
  const float pixelsPerUnit = units > 0 ? (engine().ScreenRectOf(bttn[1]).x - engine().ScreenRectOf(bttn[0]).x) / units : 0;
  if (!(pixelsPerUnit > 0)) return;
  const float areaRight = engine().ScreenRectOf(m_panel).Right();
  const float lastRight = engine().ScreenRectOf(bttn[kColumns - 1]).Right();
  // Never past the strip's bounds, where the pull-back would go on for ever.
  lastColumnWholeX = std::max(float(rightOffset), stripX + (areaRight - lastRight) / pixelsPerUnit);
}

// Where the strip rests for the centred column: there, but never with column 0 cut,
// and at the end of the strip far enough over that the last column shows whole.
std::int32_t GameControllerPaint::RestingX(std::int32_t column) const {
  std::int32_t x = kMarkerX - column * bttnDistance;
  const bool lastCentred = column == kColumns - 3;  // the last two columns are never centred
  if (lastCentred && float(x) > lastColumnWholeX) x = std::int32_t(std::floor(lastColumnWholeX));
  if (float(x) <= firstColumnHiddenX) return x;
  return std::max(x, std::int32_t(std::ceil(firstColumnWholeX)));
}

void GameControllerPaint::Update() {
  KeepScrollingInBounds();
  carousel::MeasureDistances(engine().world(), center, bttn, distance);
  PickCentredColumn();
  if (!dragging) {
    LerpToBttn(RestingX(minButtonNum));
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

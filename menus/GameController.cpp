/*
 * Runs a snapping carousel: each frame it measures how far every item is from a centre marker,
 * picks the nearest, eases the strip towards it unless a drag is on, and grows that item while
 * shrinking the rest. The picked index also goes into a global for two known object names, and
 * Start places the strip from it. The order in Update matters, since snapping and scaling both use
 * the index just picked from fresh distances.
 */
#include "menus/GameController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/ScrollRect.h"
#include "common/MyGlobals.h"

namespace {

constexpr float kSnapRate = 3;          // share of the way to the target per second
constexpr float kGrowth = 0.25899f;     // scale change per second of growth
constexpr float kGrowthRate = 6;
constexpr float kLargest = 1.58f;       // growth stops above this scale
constexpr float kSmallest = 0.75f;      // shrinking stops below this scale
constexpr float kRisePerFrame = 3;      // rise of a growing item in a 1/60 s frame
constexpr float kReferenceFrame = 1.0f / 60.0f;

// Capped at 1 so a long frame takes at most one full kGrowth step. A 1/60 s frame gives 0.1, a
// scale change of about 0.026.
float GrowthShare(float dt) { return std::min(1.f, kGrowthRate * dt); }

}  // namespace

namespace carousel {

std::int32_t ItemSpacing(const eng::World& world, eng::ObjectId first, eng::ObjectId second) {
  const eng::GameObject* a = world.Get(first);
  const eng::GameObject* b = world.Get(second);
  if (!a || !b) return 0;
  // The fraction is dropped, so snap targets are whole multiples of a whole number.
  return static_cast<std::int32_t>(std::fabs(b->AnchoredPosition().x - a->AnchoredPosition().x));
}

void MeasureDistances(const eng::World& world, eng::ObjectId center, std::span<const eng::ObjectId> items,
                      std::vector<float>& distance) {
  distance.resize(items.size());
  const eng::GameObject* marker = world.Get(center);
  for (size_t i = 0; i < items.size(); ++i) {
    const eng::GameObject* item = world.Get(items[i]);
    // Infinity keeps a missing item from beating a present one. Without the marker all distances
    // tie at infinity and PickCentredItem settles on the last item.
    distance[i] = marker && item ? std::fabs(marker->WorldPosition().x - item->WorldPosition().x)
                                 : std::numeric_limits<float>::infinity();
  }
}

bool FollowBounds(eng::World& world, eng::ObjectId scrollArea, bool inBounds) {
  auto* scroll = world.GetComponent<eng::ScrollRect>(scrollArea);
  // The scroll area's own flag holds the previous state, so true is returned only on a change and
  // the caller logs once per crossing.
  if (!scroll || scroll->horizontal == inBounds) return false;
  scroll->horizontal = inBounds;
  scroll->inertia = inBounds;
  return true;
}

}  // namespace carousel

void GameController::Start() {
  eng::World& world = engine().world();
  eng::GameObject* strip = world.Get(ScrollPanelRect);
  // The spacing is measured between the first two items, so fewer than two give no step to snap
  // by.
  if (bttn.size() < 2 || !strip) {
    engine().log().Warn("GameController \"" + gameObject().name() +
                        "\" has no strip or fewer than two items; it stays still");
    enabled = false;
    return;
  }
  distance.assign(bttn.size(), 0.f);
  bttnDistance = carousel::ItemSpacing(world, bttn[0], bttn[1]);
  std::int32_t x = 0;
  // Later items are reached by moving the strip left: spacing 300 and index 2 give x = -600.
  if (const std::int32_t* remembered = RememberedIndex()) x = -(bttnDistance * *remembered);
  strip->SetAnchoredPosition({float(x), strip->AnchoredPosition().y});
}

void GameController::Update() {
  KeepScrollingInBounds();
  carousel::MeasureDistances(engine().world(), center, bttn, distance);
  PickCentredItem();
  if (!dragging) LerpToBttn(-(minButtonNum * bttnDistance));
  for (size_t i = 0; i < bttn.size(); ++i) {
    if (std::int32_t(i) == minButtonNum) increaseScale(bttn[i]);
    else decreaseScale(bttn[i]);
  }
}

// Points into the globals, so Start reads and PickCentredItem writes the same value. Under other
// object names nothing is remembered and the strip starts at 0.
std::int32_t* GameController::RememberedIndex() const {
  const std::string& name = gameObject().name();
  if (name == "GameController") return &MyGlobals::currentPositionOfScrollViewAlphabets;
  if (name == "GameControllerNumbers") return &MyGlobals::currentPositionOfScrollViewDigits;
  return nullptr;
}

void GameController::KeepScrollingInBounds() {
  eng::GameObject* strip = engine().world().Get(m_srcollPanel);
  if (!strip) return;
  float x = strip->localPosition().x;
  // leftOffset is the upper limit of x and rightOffset the lower, both inclusive.
  bool inBounds = x <= leftOffset && x >= rightOffset;
  if (carousel::FollowBounds(engine().world(), m_panel, inBounds))
    engine().log().Line(std::string("Scrollbar = ") + (inBounds ? "True" : "False"));
}

void GameController::PickCentredItem() {
  if (distance.empty()) return;
  float nearest = *std::min_element(distance.begin(), distance.end());
  std::int32_t* remembered = RememberedIndex();
  // Ascending, so with two items at the very same distance the later one wins.
  for (size_t i = 0; i < distance.size(); ++i) {
    // Exact comparison works because nearest is a copy of one of these values.
    if (distance[i] != nearest) continue;
    minButtonNum = std::int32_t(i);
    if (remembered) *remembered = minButtonNum;
  }
}

void GameController::StartDrag() { dragging = true; }
void GameController::EndDrag() { dragging = false; }

void GameController::LerpToBttn(std::int32_t position) {
  eng::GameObject* strip = engine().world().Get(ScrollPanelRect);
  if (!strip) return;
  eng::Vec2 a = strip->AnchoredPosition();
  // Truncation towards zero: a strip resting just above a negative target never
  // counts as arrived and keeps easing towards it.
  if (static_cast<std::int32_t>(a.x) == position) return;
  engine().log().Line("LerpToBttn");
  // About 5% of the remaining way in a 1/60 s frame; the cap makes a frame of 1/3 s or longer land
  // on the target instead of passing it.
  float t = std::min(1.f, kSnapRate * engine().deltaTime());
  strip->SetAnchoredPosition({a.x + (float(position) - a.x) * t, a.y});
}

void GameController::increaseScale(eng::ObjectId item) {
  eng::GameObject* o = engine().world().Get(item);
  // Tested before the step, so the scale can end up to one step past the limit: 1.57 still grows,
  // to about 1.596.
  if (!o || o->localScale().x > kLargest) return;
  StepScale(item, +1);
}

void GameController::decreaseScale(eng::ObjectId item) {
  eng::GameObject* o = engine().world().Get(item);
  if (!o || o->localScale().x < kSmallest) return;
  StepScale(item, -1);
}

void GameController::StepScale(eng::ObjectId item, float direction) {
  // Dereferenced unchecked: both callers have already resolved the id.
  eng::GameObject& o = *engine().world().Get(item);
  float share = GrowthShare(engine().deltaTime());
  float s = o.localScale().x + direction * kGrowth * share;
  o.SetLocalScale({s, s, s});
  // The rise follows the growth (3 units per 1/60 s frame), so an item's height
  // always matches its size: a slow frame cannot leave it above or below its row.
  float rise = kRisePerFrame * (share / GrowthShare(kReferenceFrame));
  eng::Vec3 p = o.localPosition();
  o.SetLocalPosition({p.x, p.y + direction * rise, 0});
}

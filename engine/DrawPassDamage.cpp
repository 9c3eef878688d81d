// What changed on screen since the last frame drawn: the one place that decides
// which areas a frame draws again. Every item of the frame is compared with what
// the same object's component drew last time (what its pixels depend on, and
// where); one that changed marks where it was and where it is. The cached layers
// of lines mark the lines they took in or let go of as they update
// (DrawPassLines.cpp).
#include "engine/DrawPassOrder.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/LineRenderer.h"

namespace eng {
namespace {

// Anti-aliased edges and rounding to whole pixels reach a little past a rectangle.
constexpr float kEdge = 2;

std::uint64_t KeyOf(const DrawItem& item) {
  const void* component = item.graphic ? static_cast<const void*>(item.graphic) : static_cast<const void*>(item.drawable);
  DrawHash h;
  h.Add(std::uint64_t(item.object.index) << 32 | item.object.gen);
  h.Add(std::uint64_t(reinterpret_cast<std::uintptr_t>(component)));
  return h.value;
}

}  // namespace

RectF DrawPass::ItemBounds(const DrawItem& item, bool* known) const {
  RectF bounds{};
  *known = true;
  if (item.graphic) {
    if (OutOfSight(item)) return {};
    bounds = item.graphic->DrawBounds(item.DrawnRect());
  } else if (!item.drawable->ScreenBounds(engine_.camera(), &bounds)) {
    *known = false;
    return {};
  }
  if (Area(bounds) <= 0) return {};
  bounds = Inflate(bounds, kEdge);
  return item.hasClip ? Intersect(bounds, item.clip) : bounds;
}

void DrawPass::FindDamage(bool whole) {
  const Camera& cam = engine_.camera();
  if (cam.position != drawnCameraPos_ || cam.orthographicSize != drawnCameraSize_ ||
      engine_.screenWidth() != drawnWidth_ || engine_.screenHeight() != drawnHeight_)
    whole = true;
  // A picture made again (larger, or after the budget let it go) may be shared by
  // items that did not change themselves.
  const std::uint64_t releases = engine_.resources().texturesReleased();
  if (releases != drawnReleases_) whole = true;
  drawnReleases_ = releases;
  drawnCameraPos_ = cam.position;
  drawnCameraSize_ = cam.orthographicSize;
  drawnWidth_ = engine_.screenWidth();
  drawnHeight_ = engine_.screenHeight();
  if (whole) damage_.AddWhole();
  ItemDamage();
  LiveLineDamage();
  damage_.Finish();
  TakeInWholeItems();
}

// A picture drawn scaled, or a triangle, cut by an area's edge is sampled a
// little differently from the same one drawn whole (the software rasteriser starts
// its steps at the cut), so an area takes in every small item it touches. Large items (backgrounds, the board) are drawn at the
// size they were decoded at, which any cut leaves the same.
bool DrawPass::TakeIn(RectF& area) const {
  const float small = float(engine_.screenWidth()) * float(engine_.screenHeight()) / 8;
  bool grew = false;
  auto take = [&](RectF bounds) {
    if (!Overlap(bounds, area)) return;
    const RectF both = Union(area, bounds);
    if (both == area) return;
    area = both;
    grew = true;
  };
  for (const auto& [key, item] : drawnItems_)
    if (item.known && Area(item.bounds) <= small) take(item.bounds);
  return grew;
}

void DrawPass::TakeInWholeItems() {
  for (int round = 0; round < 4; ++round) {
    if (damage_.none() || damage_.whole()) return;
    std::vector<RectF> areas = damage_.areas();
    bool grew = false;
    for (RectF& area : areas) grew = TakeIn(area) || grew;
    if (!grew) return;
    damage_.SetAreas(std::move(areas));  // merged again: a merged area may cut another item
  }
  damage_.AddWhole();
  damage_.Finish();
}

// Items other than lines, by the object and component that draw them.
void DrawPass::ItemDamage() {
  nowItems_.clear();
  std::size_t lastPlace = 0;
  bool reordered = false;
  for (std::size_t u = 0, i = 0; u < units_.size(); i = units_[u].end, ++u) {
    const DrawItem& item = items_[i];
    if (item.line) continue;
    Drawn now{units_[u].value, {}, true, units_[u].always, u};
    now.bounds = ItemBounds(item, &now.known);
    const std::uint64_t key = KeyOf(item);
    auto was = drawnItems_.find(key);
    if (was == drawnItems_.end()) {
      now.known ? damage_.Add(now.bounds) : damage_.AddWhole();
    } else {
      const Drawn& old = was->second;
      if (old.place < lastPlace) reordered = true;  // drawn in another order than before
      lastPlace = old.place;
      if (old.value != now.value || old.always || now.always) {
        if (!old.known || !now.known) damage_.AddWhole();
        damage_.Add(old.bounds);
        damage_.Add(now.bounds);
      }
      drawnItems_.erase(was);
    }
    nowItems_.emplace(key, now);
  }
  if (reordered) damage_.AddWhole();
  for (const auto& [key, gone] : drawnItems_) gone.known ? damage_.Add(gone.bounds) : damage_.AddWhole();
  std::swap(drawnItems_, nowItems_);
}

// A line drawn live (a stroke under the finger) draws the whole frame: its
// triangles, cut by an area's edge, come out a pixel different from the same
// triangles drawn whole by the software rasteriser, so a stroke would leave seams.
void DrawPass::LiveLineDamage() {
  for (const LineRun& run : lineRuns_)
    if (!run.live.empty()) damage_.AddWhole();
}

}  // namespace eng

// Objects at rest: a page of a thousand finished strokes is walked once, when the
// set of resting objects changes, and added to each frame as a few sorted runs.
#include <algorithm>

#include "engine/DrawPassOrder.h"
#include "engine/Engine.h"
#include "engine/LineRenderer.h"

namespace eng {

void DrawPass::RefreshResting() {
  if (restingBuilt_ && engine_.world().restEpoch() == restingEpoch_ && RestingStillTheSame()) return;
  RebuildResting();
}

// Walks the resting objects again. The usual change, strokes just finished coming
// to rest after all the others, only walks the new ones.
void DrawPass::RebuildResting() {
  World& world = engine_.world();
  const std::vector<ObjectId>& now = world.Resting();
  bool appended = restingBuilt_ && now.size() >= restingObjects_.size() &&
                  std::equal(restingObjects_.begin(), restingObjects_.end(), now.begin(),
                             [&](const RestingObject& r, ObjectId id) { return r.id == id && r.stamp == world.RestStamp(id); });
  if (!appended) {
    resting_.clear();
    restingObjects_.clear();
  }
  const size_t oldItems = resting_.size();
  std::vector<ObjectId> woken;
  for (size_t k = restingObjects_.size(); k < now.size(); ++k)
    if (!AddResting(now[k])) woken.push_back(now[k]);
  for (ObjectId id : woken) world.Wake(id);  // after the walk: waking changes the list
  std::sort(resting_.begin() + std::ptrdiff_t(oldItems), resting_.end(), draw_order::DrawsBefore);
  std::inplace_merge(resting_.begin(), resting_.begin() + std::ptrdiff_t(oldItems), resting_.end(), draw_order::DrawsBefore);
  restingSums_.assign(1, 0);
  restingRuns_.clear();
  for (std::uint32_t i = 0; i < resting_.size(); ++i) {
    restingSums_.push_back(restingSums_.back() + LineShare(OwnHash(resting_[i]).value));
    if (i == 0 || !draw_order::SameKey(resting_[i], resting_[i - 1]) || !resting_[i].line || !resting_[i - 1].line)
      restingRuns_.push_back({i, i + 1});
    else
      restingRuns_.back().second = i + 1;
  }
  restingEpoch_ = world.restEpoch();
  restingBuilt_ = true;
}

// False when the object draws something new in every frame: it is not at rest
// for drawing then.
bool DrawPass::AddResting(ObjectId id) {
  World& world = engine_.world();
  const GameObject* o = world.Get(id);
  Walk w;
  w.seq = world.Ordinal(id) << draw_order::kPlacesPerRoot;
  const size_t before = resting_.size();
  AddItemsOf(w, *o, id, resting_);
  RestingObject entry{id, world.RestStamp(id), 0, resting_.size() - before};
  for (size_t i = before; i < resting_.size(); ++i) {
    ItemHash own = OwnHash(resting_[i]);
    if (own.always) {
      resting_.resize(before);
      return false;
    }
    entry.sum += own.value;
  }
  restingObjects_.push_back(entry);
  return true;
}

// A few resting objects, in turn, are hashed again: one changed without being
// woken is woken, and the resting items are walked again.
bool DrawPass::RestingStillTheSame() {
  constexpr std::size_t kChecksPerFrame = 16;
  std::vector<DrawItem> scratch;
  for (std::size_t k = 0; k < std::min(kChecksPerFrame, restingObjects_.size()); ++k) {
    const RestingObject& entry = restingObjects_[(restingCheck_ + k) % restingObjects_.size()];
    const GameObject* o = engine_.world().Get(entry.id);
    if (!o) return false;
    Walk w;
    scratch.clear();
    AddItemsOf(w, *o, entry.id, scratch);
    std::uint64_t sum = 0;
    for (const DrawItem& item : scratch) sum += OwnHash(item).value;
    if (scratch.size() == entry.items && sum == entry.sum) continue;
    engine_.ProgrammerError("a resting object was drawn differently without being woken; woken");
    engine_.world().Wake(entry.id);
    return false;
  }
  restingCheck_ += kChecksPerFrame;
  return true;
}

// The resting items go in as runs of one sort key; an awake item that sorts
// inside a run splits it, so the order is the same as if all were walked.
void DrawPass::AddRestingRuns() {
  const std::size_t awake = items_.size();
  for (auto [begin, end] : restingRuns_) {
    std::vector<std::uint32_t> cuts{begin};
    for (std::size_t i = 0; i < awake; ++i) {
      const DrawItem& a = items_[i];
      if (!draw_order::SameKey(a, resting_[begin]) || a.seq < resting_[begin].seq || a.seq > resting_[end - 1].seq) continue;
      auto at = std::lower_bound(resting_.begin() + begin, resting_.begin() + end, a, draw_order::DrawsBefore);
      cuts.push_back(std::uint32_t(at - resting_.begin()));
    }
    cuts.push_back(end);
    std::sort(cuts.begin(), cuts.end());
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
      if (cuts[c] == cuts[c + 1]) continue;
      DrawItem run = resting_[cuts[c]];
      if (run.line) {
        run.restBegin = cuts[c];
        run.restEnd = cuts[c + 1];
        items_.push_back(run);
      } else {
        for (std::uint32_t k = cuts[c]; k < cuts[c + 1]; ++k) items_.push_back(resting_[k]);
      }
    }
  }
}

}  // namespace eng

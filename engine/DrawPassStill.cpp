// The still bottom of the frame (background, board, picture, finished strokes):
// composed into a screen-sized layer of its own once it has stayed the same for a
// frame, and copied from there while it stays so.
#include "engine/DrawPassOrder.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"

namespace eng {

// How many items at the bottom of the frame draw just as in the last frame drawn,
// and in how many units; a run of lines counts whole or not at all.
std::pair<size_t, size_t> DrawPass::StillPrefix() const {
  size_t u = 0, items = 0;
  while (u < units_.size() && u < drawnUnits_.size() && !units_[u].always && units_[u].value == drawnUnits_[u].value) {
    if (items_[items].line && pendingBefore_) break;  // a layer still filling in
    items = units_[u].end;
    ++u;
  }
  return {items, u};
}

size_t DrawPass::RunEnd(size_t first) const {
  const DrawItem& head = items_[first];
  size_t i = first;
  while (i < items_.size() && items_[i].line && items_[i].pass == head.pass && items_[i].layer == head.layer &&
         items_[i].order == head.order)
    ++i;
  return i;
}

std::uint64_t DrawPass::PrefixHash(size_t units) const {
  DrawHash h;
  h.Add(std::uint64_t(units));
  for (size_t i = 0; i < units; ++i) h.Add(units_[i].value);
  return h.value;
}

// The still bottom of the frame (background, board, picture, finished strokes) is
// composed once into a layer of its own and copied in one opaque blit while it
// stays the same. It is composed only once it has stayed the same for a frame,
// so something that changes every other frame is not composed for nothing. Each
// area of the frame drawn copies its part of the layer.
void DrawPass::DecideStill() {
  auto [prefix, units] = StillPrefix();
  const std::uint64_t hash = PrefixHash(units);
  const bool reuse = prefix > 0 && composed_ && hash == composedHash_;
  stillCompose_ = prefix > 0 && !reuse && hash == lastPrefixHash_;
  lastPrefixHash_ = hash;
  stillItems_ = reuse || stillCompose_ ? prefix : 0;
  stillHash_ = stillItems_ ? hash : 0;
}

// Composes the layer when DecideStill said so; the items it holds.
size_t DrawPass::PrepareStill() {
  Renderer& r = engine_.renderer();
  if (!stillItems_) return 0;
  if (!stillCompose_) {
    KeepLayersOf(stillItems_);
    return stillItems_;
  }
  Vec2 screen{float(engine_.screenWidth()), float(engine_.screenHeight())};
  if (still_ && !(r.TextureSize(still_) == screen)) r.DestroyTexture(still_), still_ = 0;
  if (!still_) still_ = r.CreateTarget(engine_.screenWidth(), engine_.screenHeight());
  if (!still_) return 0;
  const TextureId onScreen = drawTarget_;
  r.SetTarget(still_);
  drawTarget_ = still_;
  r.ClearTarget({1, 1, 1, 1});
  DrawRange(0, stillItems_);
  r.SetTarget(onScreen);
  drawTarget_ = onScreen;
  r.MarkOpaque(still_, true);
  composed_ = true;
  composedHash_ = stillHash_;
  return stillItems_;
}

// Line layers drawn into the still layer are still in use though not drawn now.
void DrawPass::KeepLayersOf(size_t prefix) {
  for (size_t i = 0; i < prefix;) {
    if (!items_[i].line) {
      ++i;
      continue;
    }
    caches_[std::make_tuple(items_[i].pass, items_[i].layer, items_[i].order)].used = true;
    i = RunEnd(i);
  }
}

}  // namespace eng

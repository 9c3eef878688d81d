#include "engine/DrawPass.h"

#include "engine/DrawPassOrder.h"
#include "engine/ImageOps.h"

#include <algorithm>
#include <tuple>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/LineRenderer.h"
#include "engine/ScrollRect.h"
#include "engine/UiImage.h"

namespace eng {

namespace {
bool WholePicture(const Sprite& s) {
  return s.source.w <= 0 || s.source.h <= 0 ||
         (s.source.x == 0 && s.source.y == 0 && s.source.w == s.size.x && s.source.h == s.size.y);
}

// How far a held button and everything on it shrink: enough to see under a
// finger, little enough that nothing seems to move away.
constexpr float kDipScale = 0.92f;

}  // namespace

RectF DrawItem::DrawnRect() const {
  if (!dipped) return screen;
  return {dipCentre.x + (screen.x - dipCentre.x) * kDipScale, dipCentre.y + (screen.y - dipCentre.y) * kDipScale,
          screen.w * kDipScale, screen.h * kDipScale};
}

// A picture draws inside its rectangle only (text may spill out of its own).
bool DrawPass::OutOfSight(const DrawItem& item) const {
  const bool picture = dynamic_cast<const UiImage*>(item.graphic) || dynamic_cast<const UiRawImage*>(item.graphic);
  if (!picture || item.screen.w <= 0 || item.screen.h <= 0) return false;
  RectF seen = Intersect(item.screen, {0, 0, float(engine_.screenWidth()), float(engine_.screenHeight())});
  if (item.hasClip) seen = Intersect(seen, item.clip);
  return seen.w <= 0 || seen.h <= 0;
}

// The pictures this frame shows for the first time are decoded together. Those
// of a scroll area that are scrolled out of sight are decoded ahead on worker
// threads, after the ones on screen, so that scrolling finds them ready.
void DrawPass::DecodePictures(const std::vector<DrawItem>& items) {
  Resources& res = engine_.resources();
  struct Ahead {
    std::string path;
    Vec2 drawn;
  };
  std::vector<Ahead> ahead;
  for (const DrawItem& item : items) {
    if (!item.graphic) continue;
    Sprite sprite;
    RectF dst = item.screen;
    if (auto* image = dynamic_cast<UiImage*>(item.graphic)) {
      sprite = image->sprite;
      dst = image->SpriteRect(item.screen);
    } else if (auto* raw = dynamic_cast<UiRawImage*>(item.graphic)) {
      sprite = raw->PictureShown(res);
    }
    if (!sprite.picture) continue;
    if (!OutOfSight(item)) res.Want(sprite, {dst.w, dst.h});
    else if (item.hasClip && WholePicture(sprite)) ahead.push_back({sprite.path, {dst.w, dst.h}});
  }
  res.DecodeWanted();
  if (!engine_.renderer().DrawsEveryFrame()) return;  // pictures are decoded only for frames read back
  for (const Ahead& a : ahead) res.Prefetch(a.path, a.drawn, true);
}

DrawPass::~DrawPass() {
  for (auto& [key, cache] : caches_) {
    if (cache.target) engine_.renderer().DestroyTexture(cache.target);
    if (cache.next) engine_.renderer().DestroyTexture(cache.next);
  }
  if (still_) engine_.renderer().DestroyTexture(still_);
  if (back_) engine_.renderer().DestroyTexture(back_);
}

void DrawPass::Visit(Walk& w, ObjectId id) {
  GameObject* o = engine_.world().Get(id);
  if (!o || !o->activeSelf() || o->destroyPending()) return;
  Walk saved = w;
  // One pass over the components instead of a cast per component per lookup: a
  // page of a thousand strokes is walked in every frame.
  Canvas* c = nullptr;
  bool masked = false;
  for (const auto& comp : o->components()) {
    if (!c) c = comp->AsCanvas();
    masked = masked || comp->IsRectMask();
  }
  if (c && c->enabled) {
    if (c->IsRoot()) c->Layout();
    if (!w.inCanvas || c->overrideSorting) {
      bool overlay = c->renderMode == RenderMode::ScreenSpaceOverlay;
      if (!w.inCanvas) w.pass = overlay ? 1 : 0;
      w.layer = engine_.SortingLayerIndex(c->sortingLayer);
      w.order = c->sortingOrder;
    }
    w.inCanvas = true;
  }
  if (masked) {
    RectF r = engine_.ScreenRectOf(id);
    w.clip = w.hasClip ? Intersect(w.clip, r) : r;
    w.hasClip = true;
  }
  if (w.inCanvas && !w.dipped) MarkDip(w, *o, id);
  AddItemsOf(w, *o, id, items_);
  for (ObjectId child : o->children()) Visit(w, child);
  std::uint64_t seq = w.seq;
  w = saved;
  w.seq = seq;
}

// Every control answers a press in the frame it is felt: the button, its
// picture and its label dip together, whatever the scene drew them with.
void DrawPass::MarkDip(Walk& w, const GameObject& o, ObjectId id) {
  const Button* b = o.Get<Button>();
  if (!b || !b->ShowsPressed()) return;
  RectF r = engine_.ScreenRectOf(id);
  w.dipped = true;
  w.dipCentre = {r.x + r.w / 2, r.y + r.h / 2};
}

void DrawPass::AddItemsOf(Walk& w, const GameObject& o, ObjectId id, std::vector<DrawItem>& out) {
  for (const auto& comp : o.components()) {
    if (!comp->enabled) continue;
    DrawItem item;
    item.object = id;
    item.clip = w.clip;
    item.hasClip = w.hasClip;
    item.dipped = w.dipped;
    item.dipCentre = w.dipCentre;
    item.seq = w.seq++;
    if (auto* g = comp->AsGraphic(); g && w.inCanvas) {
      item.pass = w.pass;
      item.layer = w.layer;
      item.order = w.order;
      item.graphic = g;
      item.screen = engine_.ScreenRectOf(id);
      out.push_back(item);
    } else if (auto* d = comp->AsDrawable()) {
      item.layer = d->SortingLayer();
      item.order = d->SortingOrder();
      item.drawable = d;
      item.line = comp->AsLine();
      out.push_back(item);
    }
  }
}

const std::vector<DrawItem>& DrawPass::Collect() {
  items_.clear();
  World& world = engine_.world();
  RefreshResting();  // first: what it wakes is walked below
  for (ObjectId root : world.AwakeRoots()) {
    Walk w;
    w.seq = world.Ordinal(root) << draw_order::kPlacesPerRoot;
    Visit(w, root);
  }
  AddRestingRuns();
  std::sort(items_.begin(), items_.end(), draw_order::DrawsBefore);
  return items_;
}

// What an item's pixels depend on besides the camera and the screen.
DrawPass::ItemHash DrawPass::OwnHash(const DrawItem& item) const {
  DrawHash h;
  h.Add(item.pass), h.Add(item.layer), h.Add(item.order);
  h.Add(std::uint64_t(item.object.index) << 32 | item.object.gen);
  h.Add(item.hasClip), h.Add(item.clip);
  if (item.dipped) h.Add(item.dipCentre);
  if (item.graphic) {
    h.Add(std::uint64_t(reinterpret_cast<std::uintptr_t>(item.graphic))), h.Add(item.screen);
    item.graphic->HashDrawState(h);
  } else {
    h.Add(std::uint64_t(reinterpret_cast<std::uintptr_t>(item.drawable)));
    item.drawable->HashDrawState(h);
  }
  return {h.value, h.always};
}

ObjectId DrawPass::HitTest(Vec2 p) {
  const auto& items = Collect();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->graphic || !it->graphic->raycastTarget) continue;
    if (!it->screen.Contains(p)) continue;
    if (it->hasClip && !it->clip.Contains(p)) continue;
    return it->object;
  }
  return {};
}

bool DrawPass::Prepare() {
  Collect();
  DrawHash frame;
  const Camera& cam = engine_.camera();
  frame.Add(cam.position.x), frame.Add(cam.position.y), frame.Add(cam.position.z), frame.Add(cam.orthographicSize);
  frame.Add(engine_.screenWidth()), frame.Add(engine_.screenHeight());
  const std::uint64_t seed = frame.value;  // the camera and screen go into every unit
  units_.clear();
  for (size_t i = 0; i < items_.size();) {
    Unit unit = items_[i].line ? LineRunUnit(seed, i) : ItemUnit(seed, i);
    units_.push_back(unit);
    frame.Add(unit.value);
    frame.always = frame.always || unit.always;
    i = unit.end;
  }
  signature_ = frame.value;
  return frame.always || linesPending_ || !drawnOnce_ || signature_ != drawnSignature_;
}

DrawPass::Unit DrawPass::ItemUnit(std::uint64_t seed, size_t i) const {
  DrawHash h;
  h.value = seed;
  ItemHash own = OwnHash(items_[i]);
  h.Add(own.value);
  return {i + 1, h.value, own.always};
}

// A run of lines of one sort key counts as the set of its lines, whether they
// come one by one or as runs at rest: a line coming to rest changes nothing.
DrawPass::Unit DrawPass::LineRunUnit(std::uint64_t seed, size_t first) const {
  const size_t end = RunEnd(first);
  std::uint64_t sum = 0, count = 0;
  bool always = false;
  for (size_t i = first; i < end; ++i) {
    const DrawItem& item = items_[i];
    if (item.IsRestingRun()) {
      sum += restingSums_[item.restEnd] - restingSums_[item.restBegin];
      count += item.restEnd - item.restBegin;
      continue;
    }
    ItemHash own = OwnHash(item);
    sum += LineShare(own.value);
    always = always || own.always;
    ++count;
  }
  DrawHash h;
  h.value = seed;
  h.Add(items_[first].pass), h.Add(items_[first].layer), h.Add(items_[first].order), h.Add(count), h.Add(sum);
  return {end, h.value, always};
}

std::uint64_t DrawPass::LineShare(std::uint64_t own) {
  DrawHash h;
  h.Add(own);
  return h.value;
}

void DrawPass::DrawRange(size_t from, size_t to, const RectF* area) {
  Renderer& r = engine_.renderer();
  for (size_t i = from; i < to;) {
    const DrawItem& item = items_[i];
    if (item.line) {
      i = DrawLines(i);
      continue;
    }
    if (item.graphic && OutOfSight(item)) {  // no pixels to draw, and no picture to decode for it
      ++i;
      continue;
    }
    RectF clip = item.clip;
    bool clipped = item.hasClip;
    if (area) {
      bool known = true;
      const RectF bounds = ItemBounds(item, &known);
      if (known && !Overlap(bounds, *area)) {  // nothing of it in this area
        ++i;
        continue;
      }
      clip = clipped ? Intersect(clip, *area) : *area;
      clipped = true;
    }
    if (clipped && Area(clip) <= 0) {
      ++i;
      continue;
    }
    DrawContext ctx{engine_, r, engine_.camera(), item.clip, item.hasClip};
    if (clipped) r.SetClip(clip);
    if (item.graphic) item.graphic->DrawUi(ctx, item.DrawnRect());
    else item.drawable->DrawWorld(ctx);
    if (clipped) area ? r.SetClip(*area) : r.ClearClip();
    ++i;
  }
}

// Draws into the screen, or, where the renderer does not keep the screen between
// frames, into a back buffer of its size that is copied to it.
bool DrawPass::SetScreenTarget() {
  Renderer& r = engine_.renderer();
  bool kept = true;
  if (r.KeepsScreen()) {
    if (back_) r.DestroyTexture(back_), back_ = 0;
  } else {
    const Vec2 screen{float(engine_.screenWidth()), float(engine_.screenHeight())};
    if (back_ && !(r.TextureSize(back_) == screen)) r.DestroyTexture(back_), back_ = 0;
    if (!back_) {
      back_ = r.CreateTarget(engine_.screenWidth(), engine_.screenHeight());
      kept = false;
    }
  }
  r.SetTarget(back_);
  drawTarget_ = back_;
  return kept;
}

void DrawPass::Render(bool whole) {
  Renderer& r = engine_.renderer();
  drawnSignature_ = signature_;
  drawnOnce_ = true;
  DecodePictures(items_);
  whole = !SetScreenTarget() || whole;
  damage_.Reset(engine_.screenWidth(), engine_.screenHeight());
  // The still layer takes in a layer of lines only once it was whole last frame.
  pendingBefore_ = linesPending_;
  linesPending_ = false;
  SplitLineRuns();
  DecideStill();
  // The same items drawn live or copied from the composed layer may round a step
  // apart: a frame that changes how the bottom is drawn draws it all.
  whole = whole || stillCompose_ || stillHash_ != drawnStillHash_;
  drawnStillHash_ = stillHash_;
  FindDamage(whole);
  // Before any layer is drawn into: a whole frame drops what the screen kept unread.
  if (damage_.whole()) r.ClearTarget({1, 1, 1, 1});
  RefreshLayers();
  const size_t still = PrepareStill();
  DrawAreas(still);
  drawnUnits_ = units_;
  if (back_) {
    r.SetTarget(0);
    drawTarget_ = 0;
    r.MarkOpaque(back_, true);
    const float w = float(engine_.screenWidth()), h = float(engine_.screenHeight());
    r.DrawTexture(back_, {0, 0, w, h}, {0, 0, w, h}, {1, 1, 1, 1});
  }
  if (checkPartial_ && !damage_.whole()) CheckAgainstWhole();
}

void DrawPass::DrawAreas(size_t still) {
  Renderer& r = engine_.renderer();
  if (damage_.whole()) {
    DrawArea(still, nullptr);
    lastAreas_ = 0;
    return;
  }
  const RectF screen{0, 0, float(engine_.screenWidth()), float(engine_.screenHeight())};
  for (const RectF& area : damage_.areas()) {
    r.SetClip(area);
    r.FillRect(Intersect(area, screen), {1, 1, 1, 1});
    DrawArea(still, &area);
    r.ClearClip();
  }
  lastAreas_ = damage_.areas().size();
}

void DrawPass::DrawArea(size_t still, const RectF* area) {
  if (still > 0) {
    const float w = float(engine_.screenWidth()), h = float(engine_.screenHeight());
    const RectF part = area ? Intersect(*area, {0, 0, w, h}) : RectF{0, 0, w, h};
    engine_.renderer().DrawTexture(still_, part, {part.x, h - part.Top(), part.w, part.h}, {1, 1, 1, 1});
  }
  DrawRange(still, items_.size(), area);
}

// The frame just drawn in part, against the same frame drawn whole from nothing;
// then the screen goes back to the frame drawn in part, so that what the next
// frames leave of it is checked too.
void DrawPass::CheckAgainstWhole() {
  Renderer& r = engine_.renderer();
  const Image partial = r.ReadPixels();
  const float w = float(engine_.screenWidth()), h = float(engine_.screenHeight());
  SetScreenTarget();
  r.ClearTarget({1, 1, 1, 1});
  DrawRange(0, items_.size());
  if (back_) r.SetTarget(0), r.DrawTexture(back_, {0, 0, w, h}, {0, 0, w, h}, {1, 1, 1, 1});
  const Image whole = r.ReadPixels();
  // Pictures drawn scaled and cut by an area's edge may take a neighbouring sample
  // there: within the tolerance of the reference pictures.
  const ImageDifference d = CompareImages(partial, whole, 24);
  const std::size_t allowed = std::max<std::size_t>(16, partial.rgba.size() / 4 / 5000);
  if (d.pixels > allowed)
    engine_.ProgrammerError("a frame drawn in " + std::to_string(lastAreas_) + " areas differs from it drawn whole: " +
                            d.Describe(24));
  const TextureId shown = r.CreateTexture(partial);
  SetScreenTarget();
  r.DrawTexture(shown, {0, 0, w, h}, {0, 0, w, h}, {1, 1, 1, 1});
  r.DestroyTexture(shown);
  if (back_) r.SetTarget(0), r.DrawTexture(back_, {0, 0, w, h}, {0, 0, w, h}, {1, 1, 1, 1});
  drawTarget_ = 0;
}
}  // namespace eng

#include "engine/DrawPass.h"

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

struct DrawPass::Walk {
  int pass = 0, layer = 0, order = 0;
  bool inCanvas = false;
  RectF clip{};
  bool hasClip = false;
  bool dipped = false;
  Vec2 dipCentre{};
  std::uint64_t seq = 0;
};

namespace {
bool WholePicture(const Sprite& s) {
  return s.source.w <= 0 || s.source.h <= 0 ||
         (s.source.x == 0 && s.source.y == 0 && s.source.w == s.size.x && s.source.h == s.size.y);
}

// How far a held button and everything on it shrink: enough to see under a
// finger, little enough that nothing seems to move away.
constexpr float kDipScale = 0.92f;

RectF Intersect(RectF a, RectF b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Top(), b.Top());
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}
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

namespace {
bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
  return std::tie(a.pass, a.layer, a.order, a.seq) < std::tie(b.pass, b.layer, b.order, b.seq);
}
bool SameKey(const DrawItem& a, const DrawItem& b) {
  return a.pass == b.pass && a.layer == b.layer && a.order == b.order;
}
// Each root's subtree gets its own range of places, so objects at rest, walked
// apart from the others, still sort where a walk of the whole tree puts them.
constexpr int kPlacesPerRoot = 24;
}  // namespace

const std::vector<DrawItem>& DrawPass::Collect() {
  items_.clear();
  World& world = engine_.world();
  RefreshResting();  // first: what it wakes is walked below
  for (ObjectId root : world.AwakeRoots()) {
    Walk w;
    w.seq = world.Ordinal(root) << kPlacesPerRoot;
    Visit(w, root);
  }
  AddRestingRuns();
  std::sort(items_.begin(), items_.end(), DrawsBefore);
  return items_;
}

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
  std::sort(resting_.begin() + std::ptrdiff_t(oldItems), resting_.end(), DrawsBefore);
  std::inplace_merge(resting_.begin(), resting_.begin() + std::ptrdiff_t(oldItems), resting_.end(), DrawsBefore);
  restingSums_.assign(1, 0);
  restingRuns_.clear();
  for (std::uint32_t i = 0; i < resting_.size(); ++i) {
    restingSums_.push_back(restingSums_.back() + LineShare(OwnHash(resting_[i]).value));
    if (i == 0 || !SameKey(resting_[i], resting_[i - 1]) || !resting_[i].line || !resting_[i - 1].line)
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
  w.seq = world.Ordinal(id) << kPlacesPerRoot;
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
      if (!SameKey(a, resting_[begin]) || a.seq < resting_[begin].seq || a.seq > resting_[end - 1].seq) continue;
      auto at = std::lower_bound(resting_.begin() + begin, resting_.begin() + end, a, DrawsBefore);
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

// How many items at the bottom of the frame draw just as in the last frame drawn,
// and in how many units; a run of lines counts whole or not at all.
std::pair<size_t, size_t> DrawPass::StillPrefix() const {
  size_t u = 0, items = 0;
  while (u < units_.size() && u < drawnUnits_.size() && !units_[u].always && units_[u].value == drawnUnits_[u].value) {
    if (items_[items].line && linesPending_) break;  // a layer still filling in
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
// so something that changes every other frame is not composed for nothing.
size_t DrawPass::DrawStillPrefix() {
  Renderer& r = engine_.renderer();
  auto [prefix, units] = StillPrefix();
  std::uint64_t hash = PrefixHash(units);
  bool reuse = prefix > 0 && composed_ && hash == composedHash_;
  bool compose = prefix > 0 && !reuse && hash == lastPrefixHash_;
  lastPrefixHash_ = hash;
  if (!reuse && !compose) return 0;
  if (compose) {
    Vec2 screen{float(engine_.screenWidth()), float(engine_.screenHeight())};
    if (still_ && !(r.TextureSize(still_) == screen)) r.DestroyTexture(still_), still_ = 0;
    if (!still_) still_ = r.CreateTarget(engine_.screenWidth(), engine_.screenHeight());
    if (!still_) return 0;
    r.SetTarget(still_);
    drawTarget_ = still_;
    r.ClearTarget({1, 1, 1, 1});
    DrawRange(0, prefix);
    r.SetTarget(0);
    drawTarget_ = 0;
    r.MarkOpaque(still_, true);
    composed_ = true;
    composedHash_ = hash;
  } else {
    KeepLayersOf(prefix);
  }
  float w = float(engine_.screenWidth()), h = float(engine_.screenHeight());
  r.DrawTexture(still_, {0, 0, w, h}, {0, 0, w, h}, {1, 1, 1, 1});
  return prefix;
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

void DrawPass::DrawRange(size_t from, size_t to) {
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
    DrawContext ctx{engine_, r, engine_.camera(), item.clip, item.hasClip};
    if (item.hasClip) r.SetClip(item.clip);
    if (item.graphic) item.graphic->DrawUi(ctx, item.DrawnRect());
    else item.drawable->DrawWorld(ctx);
    if (item.hasClip) r.ClearClip();
    ++i;
  }
}

void DrawPass::Render() {
  Renderer& r = engine_.renderer();
  r.BeginFrame({1, 1, 1, 1});
  drawnSignature_ = signature_;
  drawnOnce_ = true;
  DecodePictures(items_);
  for (auto& [key, cache] : caches_) cache.used = false;
  size_t from = DrawStillPrefix();
  linesPending_ = false;
  DrawRange(from, items_.size());
  drawnUnits_ = units_;
  for (auto& [key, cache] : caches_)
    if (!cache.used && !cache.lines.empty()) cache.lines.clear();
}

// Draws a run of lines with the same sort key: the ones that did not change
// since the last frame come from the cached layer, the others are drawn live.
size_t DrawPass::DrawLines(size_t first) {
  const DrawItem& head = items_[first];
  auto key = std::make_tuple(head.pass, head.layer, head.order);
  std::vector<LineRenderer*> still, live;
  auto sort = [&](LineRenderer* line) {
    bool unchanged = line->finished || line->drawnVersion_ == line->version_;
    (unchanged ? still : live).push_back(line);
    line->drawnVersion_ = line->version_;
  };
  const size_t end = RunEnd(first);
  size_t i = first;
  for (; i < end; ++i) {
    const DrawItem& item = items_[i];
    if (!item.IsRestingRun()) sort(item.line);
    for (std::uint32_t k = item.restBegin; k < item.restEnd; ++k) sort(resting_[k].line);
  }
  LineCache& cache = caches_[key];
  cache.used = true;
  RefreshCache(cache, still);
  Renderer& r = engine_.renderer();
  if (!still.empty() && cache.bounds.w > 0 && cache.bounds.h > 0) {
    int h = engine_.screenHeight();
    RectF src{cache.bounds.x, float(h) - cache.bounds.Top(), cache.bounds.w, cache.bounds.h};
    r.DrawTexture(cache.target, cache.bounds, src, {1, 1, 1, 1});
  }
  std::vector<Vertex>& mesh = mesh_;
  for (LineRenderer* line : live) {
    mesh.clear();
    line->BuildMesh(engine_.camera(), mesh);
    r.DrawTriangles(mesh, 0);
  }
  return i;
}

void DrawPass::RefreshCache(LineCache& cache, const std::vector<LineRenderer*>& still) {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> wanted;
  wanted.reserve(still.size());
  for (LineRenderer* l : still) wanted.emplace_back(l->uid(), l->version());
  const Camera& cam = engine_.camera();
  bool sameCamera = cam.position == cache.cameraPos && cam.orthographicSize == cache.cameraSize;
  DropIfResized(cache);
  if (wanted == cache.lines && sameCamera) {
    cache.rebuilding = false;
    return;
  }
  bool append = sameCamera && !cache.lines.empty() && wanted.size() > cache.lines.size() &&
                std::equal(cache.lines.begin(), cache.lines.end(), wanted.begin());
  if (sameCamera && !append && !cache.lines.empty()) {
    RebuildCache(cache, still, wanted);
    return;
  }
  cache.rebuilding = false;
  cache.cameraPos = cam.position;
  cache.cameraSize = cam.orthographicSize;
  Renderer& r = engine_.renderer();
  if (!cache.target) cache.target = r.CreateTarget(engine_.screenWidth(), engine_.screenHeight());
  r.SetTarget(cache.target);
  size_t from = append ? cache.lines.size() : 0;
  // An empty record may hide old pixels (its lines went away while none were drawn):
  // start from a cleared layer then.
  if (!append) {
    r.ClearTarget({0, 0, 0, 0});
    cache.bounds = {};
  }
  size_t k = AddLines(still, from, cache.bounds);
  r.SetTarget(drawTarget_);
  wanted.resize(k);
  cache.lines = std::move(wanted);
}

// A layer is the screen's size; after a resize it is made again at the new one, from
// nothing.
void DrawPass::DropIfResized(LineCache& cache) {
  Renderer& r = engine_.renderer();
  const Vec2 screen{float(engine_.screenWidth()), float(engine_.screenHeight())};
  if (!cache.target || r.TextureSize(cache.target) == screen) return;
  r.DestroyTexture(cache.target);
  cache.target = 0;
  if (cache.next) r.DestroyTexture(cache.next);
  cache.next = 0;
  cache.lines.clear();
  cache.nextLines.clear();
  cache.rebuilding = false;
}

// Lines left the layer: it is drawn again aside and shown once whole, so the page
// never empties to fill in again.
void DrawPass::RebuildCache(LineCache& cache, const std::vector<LineRenderer*>& still,
                            std::vector<std::pair<std::uint64_t, std::uint64_t>>& wanted) {
  Renderer& r = engine_.renderer();
  const bool goOn = cache.rebuilding && cache.nextLines.size() <= wanted.size() &&
                    std::equal(cache.nextLines.begin(), cache.nextLines.end(), wanted.begin());
  if (!cache.next) cache.next = r.CreateTarget(engine_.screenWidth(), engine_.screenHeight());
  r.SetTarget(cache.next);
  if (!goOn) {
    r.ClearTarget({0, 0, 0, 0});
    cache.nextLines.clear();
    cache.nextBounds = {};
    cache.rebuilding = true;
  }
  size_t k = AddLines(still, cache.nextLines.size(), cache.nextBounds);
  r.SetTarget(drawTarget_);
  cache.nextLines.assign(wanted.begin(), wanted.begin() + long(k));
  if (k < still.size()) return;
  std::swap(cache.target, cache.next);
  cache.lines = std::move(cache.nextLines);
  cache.nextLines.clear();
  cache.bounds = cache.nextBounds;
  cache.rebuilding = false;
}

size_t DrawPass::AddLines(const std::vector<LineRenderer*>& still, size_t from, RectF& bounds) {
  // A page opened with a thousand strokes fills in over a few frames instead of
  // stopping one: each frame adds about a frame's worth of vertices to the layer.
  // The count, not the clock, sets the pace, so every run fills in alike.
  std::vector<Vertex>& mesh = mesh_;
  mesh.clear();
  size_t k = from;
  for (; k < still.size() && mesh.size() < kLayerVerticesPerFrame; ++k) still[k]->BuildMesh(engine_.camera(), mesh);
  if (!mesh.empty()) engine_.renderer().DrawTriangles(mesh, 0);
  linesPending_ = linesPending_ || k < still.size();
  for (const Vertex& v : mesh) {
    if (bounds.w <= 0 && bounds.h <= 0) bounds = {v.pos.x, v.pos.y, 0.001f, 0.001f};
    float x0 = std::min(bounds.x, v.pos.x), y0 = std::min(bounds.y, v.pos.y);
    float x1 = std::max(bounds.Right(), v.pos.x), y1 = std::max(bounds.Top(), v.pos.y);
    bounds = {x0, y0, x1 - x0, y1 - y0};
  }
  // Whole pixels, inside the screen.
  float x0 = std::max(0.f, std::floor(bounds.x)), y0 = std::max(0.f, std::floor(bounds.y));
  float x1 = std::min(float(engine_.screenWidth()), std::ceil(bounds.Right()));
  float y1 = std::min(float(engine_.screenHeight()), std::ceil(bounds.Top()));
  bounds = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  return k;
}

}  // namespace eng

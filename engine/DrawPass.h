#pragma once
// Collects what is visible, in drawing order, and draws it. The order: world
// objects and camera canvases by sorting layer, then order, then their place in
// the tree; overlay canvases above them all by their sorting order. The same list
// answers pointer hit tests, topmost first.
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/Damage.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Renderer.h"

namespace eng {

class Engine;
class Component;
class GameObject;
class Graphic;
class LineRenderer;
class WorldDrawable;

struct DrawItem {
  int pass = 0;   // 0 world and camera canvases, 1 overlay canvases
  int layer = 0;
  int order = 0;
  std::uint64_t seq = 0;  // place in the tree: the root's creation ordinal, then the walk
  ObjectId object;
  Graphic* graphic = nullptr;        // UI element
  WorldDrawable* drawable = nullptr; // world renderer
  LineRenderer* line = nullptr;      // when the drawable is a line
  RectF screen{};  // where it is, and where the pointer finds it
  RectF clip{};
  bool hasClip = false;
  // Under a button held down: drawn a little smaller towards the button's centre.
  bool dipped = false;
  Vec2 dipCentre{};
  RectF DrawnRect() const;
  // A run of resting lines drawn as one item: entries [restBegin, restEnd) of the
  // pass's list of resting items (`line` is the first of them).
  std::uint32_t restBegin = 0, restEnd = 0;
  bool IsRestingRun() const { return restEnd > restBegin; }
};

// Each frame draws only what changed since the last frame drawn: whatever draws
// differently marks where it was and where it is (engine/DrawPassDamage.cpp, the
// one place that decides), and only those areas are drawn again, clipped, over the
// screen kept from the last frame. A scene change, a resize, a redraw asked for,
// or areas covering most of the screen draw it whole. The files:
//   DrawPass.cpp         the walk, the drawing order, hit tests, a frame's draw
//   DrawPassResting.cpp  objects at rest, walked only when they change
//   DrawPassStill.cpp    the still bottom of the frame, composed into one layer
//   DrawPassLines.cpp    the cached layers of finished lines
//   DrawPassDamage.cpp   what changed on screen
class DrawPass {
 public:
  explicit DrawPass(Engine& engine) : engine_(engine) {}
  ~DrawPass();
  // Collects this frame's items; true when they would draw other pixels than the
  // last frame drawn (or something on screen changes in every frame).
  bool Prepare();
  bool linesPending() const { return linesPending_; }
  // Draws what Prepare collected: the areas that changed, or all of it when
  // `whole` (a new scene, a redraw asked for).
  void Render(bool whole = false);
  ObjectId HitTest(Vec2 screen);
  // Tests: after each frame drawn in part, the same frame is drawn whole, and a
  // pixel that differs (beyond rounding) is a programmer error.
  void CheckPartialRedraws(bool on) { checkPartial_ = on; }
  // How the last frame was drawn: 0 whole, else the number of areas drawn.
  std::size_t lastAreas() const { return lastAreas_; }

 private:
  struct Walk;
  struct ItemHash {
    std::uint64_t value = 0;
    bool always = false;
  };
  struct LineCache {
    TextureId target = 0;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> lines;  // (uid, version) drawn in
    RectF bounds{};
    // A layer drawn again because lines left it (a stroke taken back) is built here,
    // over as many frames as it takes, while `target` goes on showing the page;
    // then the two change places.
    TextureId next = 0;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> nextLines;
    RectF nextBounds{};
    bool rebuilding = false;
    Vec3 cameraPos{};
    float cameraSize = 0;
    bool used = false;
  };
  // A run of lines of one sort key in this frame: those drawn from the cached
  // layer and those drawn live.
  struct LineRun {
    size_t first = 0, end = 0;
    std::tuple<int, int, int> key;
    std::vector<LineRenderer*> still, live;
  };
  const std::vector<DrawItem>& Collect();
  void Visit(Walk& w, ObjectId id);
  void AddItemsOf(Walk& w, const GameObject& o, ObjectId id, std::vector<DrawItem>& out);
  void MarkDip(Walk& w, const GameObject& o, ObjectId id);
  ItemHash OwnHash(const DrawItem& item) const;
  // Objects at rest are walked once, when the set of them changes, and their
  // items kept sorted; each frame adds them as a few runs.
  void RefreshResting();
  void RebuildResting();
  bool AddResting(ObjectId id);
  bool RestingStillTheSame();
  void AddRestingRuns();
  // What the frame draws, as units compared with the last frame drawn: an item,
  // or a whole run of lines of one sort key.
  struct Unit {
    size_t end = 0;  // one past its last item
    std::uint64_t value = 0;
    bool always = false;
  };
  Unit ItemUnit(std::uint64_t seed, size_t i) const;
  Unit LineRunUnit(std::uint64_t seed, size_t first) const;
  static std::uint64_t LineShare(std::uint64_t own);
  bool OutOfSight(const DrawItem& item) const;
  void DecodePictures(const std::vector<DrawItem>& items);

  // The still bottom of the frame.
  std::pair<size_t, size_t> StillPrefix() const;  // items, units
  size_t RunEnd(size_t first) const;
  std::uint64_t PrefixHash(size_t units) const;
  // Whether the still layer is composed, copied or not used this frame.
  void DecideStill();
  size_t PrepareStill();  // composes the still layer when due; the items it holds
  void KeepLayersOf(size_t prefix);

  // Drawing the frame's items, into the areas that changed.
  void DrawAreas(size_t still);
  void DrawArea(size_t still, const RectF* area);
  void DrawRange(size_t from, size_t to, const RectF* area = nullptr);
  bool SetScreenTarget();  // false when the back buffer was made anew
  void CheckAgainstWhole();

  // Line layers.
  void SplitLineRuns();
  void RefreshLayers();
  LineRun SplitLines(size_t first);
  size_t DrawLines(size_t first);
  void RefreshCache(LineCache& cache, const std::vector<LineRenderer*>& still);
  void DropIfResized(LineCache& cache);
  void RebuildCache(LineCache& cache, const std::vector<LineRenderer*>& still,
                    std::vector<std::pair<std::uint64_t, std::uint64_t>>& wanted);
  // Draws still[from..] into the current target, a frame's worth of vertices at
  // most, growing `bounds`; returns where it stopped.
  size_t AddLines(const std::vector<LineRenderer*>& still, size_t from, RectF& bounds);

  // What changed on screen since the last frame drawn.
  void FindDamage(bool whole);
  void ItemDamage();
  void LiveLineDamage();
  void TakeInWholeItems();
  bool TakeIn(RectF& area) const;
  RectF ItemBounds(const DrawItem& item, bool* known) const;

  Engine& engine_;
  // About 4 ms of the software renderer's drawing.
  static constexpr std::size_t kLayerVerticesPerFrame = 24000;

  std::vector<DrawItem> items_;
  bool linesPending_ = false;  // finished lines still to go into their cached layer
  bool pendingBefore_ = false;  // as it was after the last frame drawn
  std::uint64_t signature_ = 0;       // of the items Prepare collected
  std::uint64_t drawnSignature_ = 0;  // of the last frame drawn
  bool drawnOnce_ = false;
  std::vector<Unit> units_;       // of this frame
  std::vector<Unit> drawnUnits_;  // of the last frame drawn
  TextureId still_ = 0;                // the still bottom of the frame, composed
  bool composed_ = false;
  std::uint64_t composedHash_ = 0;
  std::uint64_t lastPrefixHash_ = 0;
  size_t stillItems_ = 0;           // this frame: the items the still layer holds, 0 none
  std::uint64_t stillHash_ = 0;
  bool stillCompose_ = false;       // this frame composes it
  std::uint64_t drawnStillHash_ = 0;  // of the still layer the last frame drawn showed
  TextureId drawTarget_ = 0;           // where items are drawn: the screen, back_ or still_
  std::map<std::tuple<int, int, int>, LineCache> caches_;
  std::vector<LineRun> lineRuns_;  // of this frame, in drawing order
  std::vector<Vertex> mesh_;  // kept between frames: a layer filling in builds large meshes

  // The screen as last drawn, where the renderer does not keep it between frames
  // (an accelerated window's back buffer is undefined after a present).
  TextureId back_ = 0;
  Damage damage_;
  struct Drawn {
    std::uint64_t value = 0;
    RectF bounds{};
    bool known = true;
    bool always = false;
    std::size_t place = 0;  // in the frame's drawing order
  };
  std::unordered_map<std::uint64_t, Drawn> drawnItems_, nowItems_;  // by object and component
  Vec3 drawnCameraPos_{};
  float drawnCameraSize_ = 0;
  int drawnWidth_ = 0, drawnHeight_ = 0;
  std::uint64_t drawnReleases_ = 0;
  bool checkPartial_ = false;
  std::size_t lastAreas_ = 0;

  struct RestingObject {
    ObjectId id;
    std::uint64_t stamp = 0;  // World::RestStamp when walked
    std::uint64_t sum = 0;  // of its items' hashes
    std::size_t items = 0;
  };
  std::vector<DrawItem> resting_;             // sorted like the frame's items
  std::vector<std::uint64_t> restingSums_;    // running sums of the items' hashes, one more than items
  std::vector<std::pair<std::uint32_t, std::uint32_t>> restingRuns_;  // ranges with one sort key
  std::vector<RestingObject> restingObjects_;
  std::uint64_t restingEpoch_ = 0;
  bool restingBuilt_ = false;
  std::size_t restingCheck_ = 0;
};

}  // namespace eng

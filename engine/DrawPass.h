#pragma once
// Collects what is visible, in drawing order, and draws it. The order: world
// objects and camera canvases by sorting layer, then order, then their place in
// the tree; overlay canvases above them all by their sorting order. The same list
// answers pointer hit tests, topmost first.
#include <map>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Renderer.h"

namespace eng {

class Engine;
class Component;
class Graphic;
class LineRenderer;
class WorldDrawable;

struct DrawItem {
  int pass = 0;   // 0 world and camera canvases, 1 overlay canvases
  int layer = 0;
  int order = 0;
  int seq = 0;
  ObjectId object;
  Graphic* graphic = nullptr;        // UI element
  WorldDrawable* drawable = nullptr; // world renderer
  LineRenderer* line = nullptr;      // when the drawable is a line
  RectF screen{};
  RectF clip{};
  bool hasClip = false;
};

class DrawPass {
 public:
  explicit DrawPass(Engine& engine) : engine_(engine) {}
  ~DrawPass();
  // Collects this frame's items; true when they would draw other pixels than the
  // last frame drawn (or something on screen changes in every frame).
  bool Prepare();
  bool linesPending() const { return linesPending_; }
  // Draws what Prepare collected.
  void Render();
  ObjectId HitTest(Vec2 screen);

 private:
  struct Walk;
  struct LineCache {
    TextureId target = 0;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> lines;  // (uid, version) drawn in
    RectF bounds{};
    Vec3 cameraPos{};
    float cameraSize = 0;
    bool used = false;
  };
  const std::vector<DrawItem>& Collect();
  void Visit(Walk& w, ObjectId id);
  size_t DrawLines(size_t first);
  bool OutOfSight(const DrawItem& item) const;
  void DecodePictures(const std::vector<DrawItem>& items);
  size_t StillPrefix() const;
  size_t RunEnd(size_t first) const;
  std::uint64_t PrefixHash(size_t count) const;
  size_t DrawStillPrefix();
  void KeepLayersOf(size_t prefix);
  void DrawRange(size_t from, size_t to);

  struct ItemHash {
    std::uint64_t value = 0;
    bool always = false;
  };
  void RefreshCache(LineCache& cache, const std::vector<LineRenderer*>& still);

  Engine& engine_;
  // About 4 ms of the software renderer's drawing.
  static constexpr std::size_t kLayerVerticesPerFrame = 24000;

  std::vector<DrawItem> items_;
  bool linesPending_ = false;  // finished lines still to go into their cached layer
  std::uint64_t signature_ = 0;       // of the items Prepare collected
  std::uint64_t drawnSignature_ = 0;  // of the last frame drawn
  bool drawnOnce_ = false;
  std::vector<ItemHash> itemHashes_;   // per item, of this frame
  std::vector<ItemHash> drawnHashes_;  // per item, of the last frame drawn
  TextureId still_ = 0;                // the still bottom of the frame, composed
  bool composed_ = false;
  std::uint64_t composedHash_ = 0;
  std::uint64_t lastPrefixHash_ = 0;
  TextureId drawTarget_ = 0;           // where items are drawn: the screen or still_
  std::map<std::tuple<int, int, int>, LineCache> caches_;
};

}  // namespace eng

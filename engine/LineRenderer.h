#pragma once
// A thick polyline in world space with round joins and ends, coloured from
// startColor at its first point to endColor at its last. Lines that did not change
// since the last frame are drawn from a cached layer, so a picture full of finished
// strokes costs about the same per frame as an empty one.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/StateHash.h"
#include "engine/DrawList.h"
#include "engine/Math.h"

namespace eng {

class LineRenderer : public Component, public WorldDrawable {
  CC_COMPONENT(LineRenderer)
 public:
  // Fields changed directly on a line at rest need WakeObject() first.
  float width = 0.25f;  // world units
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  // The line will not change again (a finished stroke): it goes straight into the
  // cached layer instead of being drawn live for a frame first.
  bool finished = false;

  int positionCount() const { return int(positions_.size()); }
  void SetPositionCount(int count);
  void SetPosition(int index, Vec3 p);
  Vec3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vec3>& points);
  const std::vector<Vec3>& positions() const { return positions_; }
  void SetColors(Color start, Color end);

  // Bumped on every change; the cached layer compares it between frames.
  std::uint64_t version() const { return version_; }
  // Appends this line's triangles, in screen pixels, for the given camera.
  void BuildMesh(const Camera& camera, std::vector<Vertex>& out) const;

  void DrawWorld(DrawContext& ctx) override;
  void HashDrawState(DrawHash& h) const override {
    h.Add(uid()), h.Add(version_), h.Add(width), h.Add(startColor), h.Add(endColor);
  }
  void HashState(StateHasher& h) const override {
    h.Add(width), h.Add(startColor), h.Add(endColor), h.Add(finished), h.Add(sortingLayerName);
    for (Vec3 p : positions_) h.Add(p);
  }
  // A line does nothing by itself between changes, and every change wakes it.
  bool Resting() const override { return true; }
  int SortingLayer() const override;
  int SortingOrder() const override { return sortingOrder; }
  WorldDrawable* AsDrawable() override { return this; }
  LineRenderer* AsLine() override { return this; }

 private:
  friend class DrawPass;
  std::vector<Vec3> positions_;
  std::uint64_t version_ = 1;
  std::uint64_t drawnVersion_ = 0;  // the version the last frame drew
  mutable std::string layerOf_ = "\x01";  // the name layer_ was looked up for
  mutable int layer_ = 0;
};

}  // namespace eng

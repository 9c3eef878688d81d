#pragma once
// What the engine hands a component when it is drawn.
#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/Renderer.h"

namespace eng {

class Engine;

struct DrawContext {
  Engine& engine;
  Renderer& renderer;
  const Camera& camera;
  RectF clip;        // screen clip of the item; zero size means none
  bool hasClip = false;
};

// A component that draws in world space (lines, particles): sorted by layer and order.
class WorldDrawable {
 public:
  virtual ~WorldDrawable() = default;
  virtual void DrawWorld(DrawContext& ctx) = 0;
  virtual int SortingLayer() const = 0;
  virtual int SortingOrder() const = 0;
};

}  // namespace eng

#pragma once
// What the engine hands a component when it is drawn.
#include "engine/Charconv.h"
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <string_view>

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

// What a frame would draw, boiled down to one number: a frame whose number equals
// that of the last frame drawn would draw the same pixels, so it is not drawn.
// Each drawing component adds everything its pixels depend on beyond its place on
// screen; one that changes in every frame (or cannot tell) sets `always`.
struct DrawHash {
  std::uint64_t value = 1469598103934665603ull;
  bool always = false;
  // One multiply per value (a word at a time) keeps a page of a thousand strokes
  // cheap to check.
  void Add(std::uint64_t v) { value = (value ^ v) * 0x9E3779B97F4A7C15ull ^ (value >> 29); }
  void Add(float v) { Add(std::uint64_t(BitCast<std::uint32_t>(v))); }
  void Add(int v) { Add(std::uint64_t(std::uint32_t(v))); }
  void Bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; i += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, p + i, std::min<std::size_t>(8, n - i));
      Add(word);
    }
  }
  void Add(bool v) { Add(int(v)); }
  void Add(Vec2 v) { Add(v.x), Add(v.y); }
  void Add(Color c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
  void Add(RectF r) { Add(r.x), Add(r.y), Add(r.w), Add(r.h); }
  void Add(std::string_view s) {
    Add(std::uint64_t(s.size()));
    Bytes(s.data(), s.size());
  }
};

// A component that draws in world space (lines, particles): sorted by layer and order.
class WorldDrawable {
 public:
  virtual ~WorldDrawable() = default;
  virtual void DrawWorld(DrawContext& ctx) = 0;
  virtual void HashDrawState(DrawHash& h) const { h.always = true; }
  // Where on screen it draws (pixels, bottom-left origin); false when it cannot
  // tell, and then a change of it redraws the whole screen.
  virtual bool ScreenBounds(const Camera& camera, RectF* bounds) const { return false; }
  virtual int SortingLayer() const = 0;
  virtual int SortingOrder() const = 0;
};

}  // namespace eng

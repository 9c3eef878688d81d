#pragma once
#include <string>

#include "engine/Math.h"
#include "engine/Renderer.h"

namespace eng {

// A picture to draw: a texture (or a part of one) with its size in pixels.
struct Sprite {
  TextureId texture = 0;
  RectF source{};   // texture pixels, top-left origin; zero size means the whole texture
  Vec2 size{};      // pixels
  std::string path; // where it was loaded from, for diagnostics and tests
  explicit operator bool() const { return texture != 0; }
  friend bool operator==(const Sprite& a, const Sprite& b) {
    return a.texture == b.texture && a.source == b.source;
  }
};

// What a particle effect or line is drawn with.
struct Material {
  std::string name;
  Color color{1, 1, 1, 1};
  Sprite sprite;
};

}  // namespace eng

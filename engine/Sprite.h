#pragma once
#include <cstdint>
#include <string>

#include "engine/Math.h"
#include "engine/Renderer.h"

namespace eng {

// A picture to draw: a texture (or a part of one) with its size in pixels. A
// sprite loaded from the assets names a picture of the resource cache instead,
// decoded when it is first drawn, at the size it is drawn (see Resources).
struct Sprite {
  TextureId texture = 0;       // for a picture: its whole texture, made when first drawn with it
  std::uint32_t picture = 0;  // the resource cache's picture, 0 for a texture of our own
  RectF source{};   // pixels of the picture, top-left origin; zero size means all of it
  Vec2 size{};      // pixels
  std::string path; // where it was loaded from, for diagnostics and tests
  explicit operator bool() const { return texture != 0 || picture != 0; }
  // Drawing a sprite through Resources::TextureFor uses the picture, decoded at
  // the size drawn; code drawing `texture` itself gets the whole picture.
  friend bool operator==(const Sprite& a, const Sprite& b) {
    return a.texture == b.texture && a.picture == b.picture && a.source == b.source;
  }
};

// What a particle effect or line is drawn with.
struct Material {
  std::string name;
  Color color{1, 1, 1, 1};
  Sprite sprite;
};

}  // namespace eng

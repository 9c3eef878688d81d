/*
 * Paints a rounded box with optional rim and shadow pixel by pixel and registers the image as a
 * sprite. Each layer's coverage is measured at the pixel's centre and blended over the layers
 * before it.
 */
#include "tracing/TracingSceneArt.h"

#include <algorithm>
#include <cmath>

namespace tracing_art {

namespace {

struct Box {
  float x0, y0, x1, y1, r;
};

// How much of the pixel at (x, y) the rounded box covers, 0 to 1, with one
// pixel of smoothing on the edge.
float Coverage(const Box& b, float x, float y) {
  float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
  float hw = (b.x1 - b.x0) / 2, hh = (b.y1 - b.y0) / 2;
  if (hw <= 0 || hh <= 0) return 0;
  float r = std::clamp(b.r, 0.f, std::min(hw, hh));
  float qx = std::abs(x - cx) - (hw - r), qy = std::abs(y - cy) - (hh - r);
  // Signed distance to the edge, negative inside. For a box from 0 to 10 with radius 2, the point
  // (10, 5) gives qx 2, qy -3 and d 0, hence half coverage.
  float d = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
  return std::clamp(0.5f - d, 0.f, 1.f);
}

// Straight-alpha "over": paints `c` with coverage `k` on top of `dst`.
eng::Color Over(eng::Color dst, eng::Color c, float k) {
  float a = c.a * k;
  float out = a + dst.a * (1 - a);
  if (out <= 0) return {0, 0, 0, 0};
  // Dividing by the resulting alpha keeps the colour straight; the return above avoids dividing by
  // zero.
  auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / out; };
  return {mix(c.r, dst.r), mix(c.g, dst.g), mix(c.b, dst.b), out};
}

std::uint8_t Byte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

}  // namespace

eng::Sprite RoundedBox(eng::Engine& e, eng::Vec2 pixels, const BoxStyle& s, const std::string& name) {
  eng::Image img;
  img.width = std::clamp(int(std::lround(pixels.x)), 2, 4096);
  img.height = std::clamp(int(std::lround(pixels.y)), 2, 4096);
  img.rgba.resize(size_t(img.width) * size_t(img.height) * 4);
  // The shadow's offset is taken out of the box: 100 pixels with an offset of 4 leave a box of 96
  // and a shadow from 4 to 100.
  const float w = float(img.width) - s.shadow.x, h = float(img.height) - s.shadow.y;
  const Box shadow{s.shadow.x, s.shadow.y, s.shadow.x + w, s.shadow.y + h, s.radius};
  const Box outer{0, 0, w, h, s.radius};
  // The smaller radius keeps the rim even round the corners; Coverage raises a negative one to 0.
  const Box inner{s.rim, s.rim, w - s.rim, h - s.rim, s.radius - s.rim};
  std::uint8_t* p = img.rgba.data();
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x, p += 4) {
      float px = float(x) + 0.5f, py = float(y) + 0.5f;
      eng::Color c{0, 0, 0, 0};
      if (s.shadowColor.a > 0) c = Over(c, s.shadowColor, Coverage(shadow, px, py));
      if (s.rim > 0) c = Over(c, s.rimColor, Coverage(outer, px, py));
      c = Over(c, s.fill, Coverage(s.rim > 0 ? inner : outer, px, py));
      p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = Byte(c.a);
    }
  return e.resources().SpriteFromImage(img, name);
}

}  // namespace tracing_art

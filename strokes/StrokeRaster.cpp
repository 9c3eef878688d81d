/*
 * Rasterises strokes on the CPU into an RGBA byte picture. PaintStrokes maps each stroke's points
 * to pixels, gathers its segments in a shared coverage mask, then blends the stroke's colour
 * through that mask once. Blending empties the mask for the next stroke, so one buffer serves the
 * whole drawing and later strokes lie over earlier ones. PlainPicture and Overlay work on whole
 * pictures without the mask.
 */
#include "strokes/StrokeRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace strokes {

namespace {

std::uint8_t Byte(float v) {
  if (!(v > 0)) return 0;  // also NaN
  return std::uint8_t(std::lround(std::min(v, 1.f) * 255.f));
}

struct Box {
  int x0, y0, x1, y1;  // pixels, x1 and y1 past the end
};

// How much of each pixel one stroke covers (0 to 255), kept as the largest over its
// segments, so a stroke's joins are never painted twice.
class Coverage {
 public:
  Coverage(int w, int h) : w_(w), h_(h), cover_(size_t(w) * size_t(h), 0) {}

  // Measures from each pixel's centre to the nearest point of the segment a-b; clamping t to 0..1
  // gives the round ends.
  void Capsule(eng::Vec2 a, eng::Vec2 b, float radius) {
    // Stroke files are mended as they are read; a segment no picture could hold
    // is still never counted out in pixels.
    constexpr float kFar = 1e8f;
    // The negated comparison also rejects NaN, and the bound keeps the int conversions below in
    // range.
    for (float v : {a.x, a.y, b.x, b.y, radius})
      if (!(std::fabs(v) < kFar)) return;
    const Box box = Clip({int(std::floor(std::min(a.x, b.x) - radius - 1)), int(std::floor(std::min(a.y, b.y) - radius - 1)),
                          int(std::ceil(std::max(a.x, b.x) + radius + 1)), int(std::ceil(std::max(a.y, b.y) + radius + 1))});
    const eng::Vec2 d{b.x - a.x, b.y - a.y};
    const float len2 = d.x * d.x + d.y * d.y;
    for (int y = box.y0; y < box.y1; ++y)
      for (int x = box.x0; x < box.x1; ++x) {
        const eng::Vec2 p{x + 0.5f - a.x, y + 0.5f - a.y};
        // A segment of zero length has no direction to divide by, so t stays 0 and the shape is a
        // disc around a.
        const float t = len2 > 0 ? std::clamp((p.x * d.x + p.y * d.y) / len2, 0.f, 1.f) : 0.f;
        const float dx = p.x - t * d.x, dy = p.y - t * d.y;
        // Coverage falls from 1 to 0 across one pixel centred on the edge: with radius 3, distance
        // 2.5 gives 1, 3 gives 0.5 and 3.5 gives 0.
        const float c = std::clamp(radius + 0.5f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
        std::uint8_t& cell = cover_[size_t(y) * size_t(w_) + size_t(x)];
        cell = std::max(cell, Byte(c));
      }
    Grow(box);
  }

  // Blends the colour over the picture where covered, and clears what it used.
  void PaintInto(eng::Image& picture, eng::Color color) {
    const float rgb[3] = {color.r * 255.f, color.g * 255.f, color.b * 255.f};
    for (int y = used_.y0; y < used_.y1; ++y)
      for (int x = used_.x0; x < used_.x1; ++x) {
        std::uint8_t& cell = cover_[size_t(y) * size_t(w_) + size_t(x)];
        if (!cell) continue;
        const float k = cell / 255.f;
        std::uint8_t* px = &picture.rgba[(size_t(y) * size_t(w_) + size_t(x)) * 4];
        // Moves each channel towards the colour by the coverage: black at cell 128 over white 255
        // leaves 127.
        for (int i = 0; i < 3; ++i) px[i] = std::uint8_t(std::lround(px[i] + (rgb[i] - px[i]) * k));
        px[3] = std::uint8_t(std::lround(px[3] + (255 - px[3]) * k));
        cell = 0;
      }
    used_ = {w_, h_, 0, 0};
  }

 private:
  // A box wholly outside the picture comes out with its start at or past its end; Capsule's loops
  // then do nothing and Grow ignores it.
  Box Clip(Box b) const { return {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, w_), std::min(b.y1, h_)}; }
  void Grow(Box b) {
    if (b.x0 >= b.x1 || b.y0 >= b.y1) return;
    used_ = {std::min(used_.x0, b.x0), std::min(used_.y0, b.y0), std::max(used_.x1, b.x1), std::max(used_.y1, b.y1)};
  }

  int w_, h_;
  std::vector<std::uint8_t> cover_;
  // Starts inside out, so the first Grow takes over its box exactly and PaintInto visits nothing
  // when no pixel was touched. The initialiser reads w_ and h_, which must stay declared before
  // it.
  Box used_{w_, h_, 0, 0};
};

}  // namespace

eng::Image PlainPicture(int width, int height, eng::Color color) {
  eng::Image image{width, height, {}};
  image.rgba.resize(size_t(width) * size_t(height) * 4);
  const std::uint8_t px[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  for (size_t i = 0; i < image.rgba.size(); i += 4) std::copy(px, px + 4, &image.rgba[i]);
  return image;
}

void PaintStrokes(eng::Image& picture, const eng::FloatLists& x, const eng::FloatLists& y,
                  const eng::FloatLists& color, const WorldToPicture& to, float width) {
  if (picture.Empty()) return;
  Coverage cover(picture.width, picture.height);
  const float radius = width * to.pixelsPerUnit / 2;
  auto at = [&](float wx, float wy) { return eng::Vec2{(wx - to.left) * to.pixelsPerUnit, (to.top - wy) * to.pixelsPerUnit}; };
  // Lists of unequal length are read only as far as the shortest.
  const size_t strokes = std::min({x.size(), y.size(), color.size()});
  for (size_t s = 0; s < strokes; ++s) {
    if (x[s].size() != y[s].size() || color[s].size() != 3 || x[s].empty()) continue;
    eng::Vec2 last = at(x[s][0], y[s][0]);
    cover.Capsule(last, last, radius);  // one point is a round dot
    for (size_t i = 1; i < x[s].size(); ++i) {
      const eng::Vec2 next = at(x[s][i], y[s][i]);
      cover.Capsule(last, next, radius);
      last = next;
    }
    cover.PaintInto(picture, {color[s][0], color[s][1], color[s][2], 1});
  }
}

void Overlay(eng::Image& picture, const eng::Image& art, int left, int top, eng::Color tint) {
  const float k[4] = {tint.r, tint.g, tint.b, tint.a};
  // Starts at the first art pixel that lands on the picture: with left = -3, art column 3 falls on
  // picture column 0.
  for (int y = std::max(0, -top); y < art.height && y + top < picture.height; ++y)
    for (int x = std::max(0, -left); x < art.width && x + left < picture.width; ++x) {
      const std::uint8_t* src = &art.rgba[(size_t(y) * size_t(art.width) + size_t(x)) * 4];
      std::uint8_t* dst = &picture.rgba[(size_t(y + top) * size_t(picture.width) + size_t(x + left)) * 4];
      // Art alpha times tint alpha sets the mix: opaque art under a tint alpha of 0.5 takes a
      // channel from 100 halfway to 200, giving 150.
      const float a = src[3] / 255.f * k[3];
      for (int i = 0; i < 3; ++i) dst[i] = std::uint8_t(std::lround(dst[i] + (src[i] * k[i] - dst[i]) * a));
      dst[3] = std::uint8_t(std::lround(dst[3] + (255 - dst[3]) * a));
    }
}

}  // namespace strokes

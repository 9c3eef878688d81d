/*
 * Makes shapes in two ways. RoundedBox and Glow build a key from the values the pixels depend on
 * and hand over a painter to run for it; BoxImage layers shadow, rim and fill by each pixel's
 * Coverage, and GlowImage fades a disc. AppendRoundedRect and AppendEllipse trace an outline
 * counter-clockwise, and AppendFan turns it into triangles added to the caller's list. Pictures
 * count y downwards, meshes upwards.
 */
#include "ui/Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace ui {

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
  // The inner box's radius is radius minus rim and may be negative; it then becomes a square
  // corner.
  float r = std::clamp(b.r, 0.f, std::min(hw, hh));
  // q is measured from the corner circles' centres. In a 20 by 20 box with radius 5, the pixel at
  // (18.5, 18.5) gives q = (3.5, 3.5), distance 4.95 - 5 = -0.05 and coverage 0.55.
  float qx = std::abs(x - cx) - (hw - r), qy = std::abs(y - cy) - (hh - r);
  // The square root is only needed in the corners; along the sides the distance
  // is the one coordinate that is out (hypot(q, 0) is exactly q).
  float d = qx > 0 && qy > 0 ? std::hypot(qx, qy) - r : std::max(qx, qy) - r;
  return std::clamp(0.5f - d, 0.f, 1.f);
}

// Straight-alpha "over": paints `c` with coverage `k` on top of `dst`.
eng::Color Over(eng::Color dst, eng::Color c, float k) {
  float a = c.a * k;
  float out = a + dst.a * (1 - a);
  if (out <= 0) return {0, 0, 0, 0};
  // Dividing by the resulting alpha keeps the colour pure: half-covered white over nothing stays
  // white, with alpha 0.5.
  auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / out; };
  return {mix(c.r, dst.r), mix(c.g, dst.g), mix(c.b, dst.b), out};
}

std::uint8_t Byte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

}  // namespace

namespace {

// The part of row `py` the box surely covers whole (a pixel of margin kept, so
// rounding never disagrees with Coverage); empty (lo > hi) where there is none.
std::pair<float, float> SurelyCovered(const Box& b, float py) {
  float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
  float hw = (b.x1 - b.x0) / 2, hh = (b.y1 - b.y0) / 2;
  float r = std::clamp(b.r, 0.f, std::min(hw, hh));
  if (hw <= 0 || hh <= 0 || r < 0.5f) return {1, 0};
  float dy = std::abs(py - cy);
  // Rows level with the straight sides span nearly the full width, rows level with the corners
  // only the flat part between them. For a 20 by 20 box with radius 5 that is 8.5 either side up
  // to dy 4, then 4 up to dy 8.5, then none.
  float half = dy <= hh - r - 1 ? hw - 1.5f : dy <= hh - 1.5f ? hw - r - 1 : -1;
  if (half < 0) return {1, 0};
  return {cx - half, cx + half};
}

eng::Image BoxImage(int width, int height, const BoxStyle& s) {
  eng::Image img;
  img.width = width;
  img.height = height;
  img.rgba.resize(size_t(img.width) * size_t(img.height) * 4);
  // At width 100 and shadow.x 4 the box spans 0 to 96 and its shadow 4 to 100.
  const float w = float(img.width) - s.shadow.x, h = float(img.height) - s.shadow.y;
  const Box shadow{s.shadow.x, s.shadow.y, s.shadow.x + w, s.shadow.y + h, s.radius};
  const Box outer{0, 0, w, h, s.radius};
  // Taking the rim off the radius too keeps the rim equally thick round the corners.
  const Box inner{s.rim, s.rim, w - s.rim, h - s.rim, s.radius - s.rim};
  // Away from the edges every coverage is exactly 0 or 1, so those pixels take one
  // of eight colours, each worked out once.
  std::array<std::array<std::uint8_t, 4>, 8> whole{};
  std::array<bool, 8> known{};
  auto paint = [&](float ks, float ko, float ki, std::uint8_t* out) {
    eng::Color c{0, 0, 0, 0};
    if (s.shadowColor.a > 0) c = Over(c, s.shadowColor, ks);
    if (s.rim > 0) c = Over(c, s.rimColor, ko);
    c = Over(c, s.fill, ki);
    out[0] = Byte(c.r), out[1] = Byte(c.g), out[2] = Byte(c.b), out[3] = Byte(c.a);
  };
  const bool shadowed = s.shadowColor.a > 0, rimmed = s.rim > 0;
  // Bit 0 is shadow, bit 1 rim, bit 2 fill: a rim without shadow gives 2 + 4 = 6.
  const size_t inside = size_t(shadowed) | size_t(rimmed) << 1 | size_t(1) << 2;  // every box used covers
  std::uint8_t* p = img.rgba.data();
  for (int y = 0; y < img.height; ++y) {
    const float py = float(y) + 0.5f;
    auto [lo, hi] = SurelyCovered(rimmed ? inner : outer, py);
    for (const Box* b : {shadowed ? &shadow : nullptr, rimmed ? &outer : nullptr}) {
      if (!b) continue;
      auto [l, h2] = SurelyCovered(*b, py);
      // An empty {1, 0} stays empty here, since lo can only grow and hi only shrink.
      lo = std::max(lo, l), hi = std::min(hi, h2);
    }
    for (int x = 0; x < img.width; ++x, p += 4) {
      float px = float(x) + 0.5f;
      if (px >= lo && px <= hi) {
        if (!known[inside]) paint(shadowed, rimmed, 1, whole[inside].data()), known[inside] = true;
        std::copy(whole[inside].begin(), whole[inside].end(), p);
        continue;
      }
      float ks = s.shadowColor.a > 0 ? Coverage(shadow, px, py) : 0;
      float ko = s.rim > 0 ? Coverage(outer, px, py) : 0;
      float ki = Coverage(s.rim > 0 ? inner : outer, px, py);
      bool exact = (ks == 0 || ks == 1) && (ko == 0 || ko == 1) && (ki == 0 || ki == 1);
      if (!exact) {
        paint(ks, ko, ki, p);
        continue;
      }
      size_t pattern = size_t(ks) | size_t(ko) << 1 | size_t(ki) << 2;
      if (!known[pattern]) paint(ks, ko, ki, whole[pattern].data()), known[pattern] = true;
      std::copy(whole[pattern].begin(), whole[pattern].end(), p);
    }
  }
  return img;
}

eng::Image GlowImage(int size, eng::Color c) {
  eng::Image img{size, size, std::vector<std::uint8_t>(size_t(size) * size_t(size) * 4, 0)};
  const float r = float(size) / 2;
  std::uint8_t* p = img.rgba.data();
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x, p += 4) {
      float d = std::hypot(float(x) + 0.5f - r, float(y) + 0.5f - r) / r;
      // Opaque up to 0.65 of the radius, half faded at 0.825 and nothing from 1 on, which clears
      // the corners.
      float a = std::clamp((1 - d) / 0.35f, 0.f, 1.f);
      a = a * a * (3 - 2 * a);  // smooth edge
      p[0] = std::uint8_t(c.r * 255), p[1] = std::uint8_t(c.g * 255), p[2] = std::uint8_t(c.b * 255);
      p[3] = std::uint8_t(std::clamp(a * c.a, 0.f, 1.f) * 255);
    }
  return img;
}

// Everything a shape's pixels depend on, so one made picture serves every scene
// that asks for the same shape.
std::string Key(const std::string& name, std::initializer_list<float> values) {
  std::string key = name;
  // to_string writes six decimals, so values that differ only beyond them share a picture.
  for (float v : values) key += " " + std::to_string(v);
  return key;
}

}  // namespace

eng::Sprite RoundedBox(eng::Engine& e, eng::Vec2 pixels, const BoxStyle& s, const std::string& name) {
  // Rounded before the key is made, so 99.6 and 100.2 pixels share one picture; a zero or negative
  // size becomes 2.
  const int w = std::clamp(int(std::lround(pixels.x)), 2, 4096), h = std::clamp(int(std::lround(pixels.y)), 2, 4096);
  std::string key = Key(name, {float(w), float(h), s.fill.r, s.fill.g, s.fill.b, s.fill.a, s.radius, s.rim,
                               s.rimColor.r, s.rimColor.g, s.rimColor.b, s.rimColor.a, s.shadow.x, s.shadow.y,
                               s.shadowColor.r, s.shadowColor.g, s.shadowColor.b, s.shadowColor.a});
  // The style is copied, since painting may happen after the caller's has gone. A new BoxStyle
  // field that changes pixels must join the key, or two different boxes would share one picture.
  eng::Sprite sprite = e.resources().MakeSprite(key, w, h, [w, h, s] { return BoxImage(w, h, s); });
  sprite.path = name;
  return sprite;
}

eng::Sprite Glow(eng::Engine& e, const std::string& name, int size, eng::Color c) {
  std::string key = Key(name, {float(size), c.r, c.g, c.b, c.a});
  eng::Sprite sprite = e.resources().MakeSprite(key, size, size, [size, c] { return GlowImage(size, c); });
  sprite.path = name;
  return sprite;
}

void AppendFan(eng::Vec2 centre, const std::vector<eng::Vec2>& outline, eng::Color c,
               std::vector<eng::Vertex>& out) {
  // The modulo joins the last point to the first; an empty outline adds nothing.
  for (size_t i = 0; i < outline.size(); ++i) {
    out.push_back({centre, c, {}});
    out.push_back({outline[i], c, {}});
    out.push_back({outline[(i + 1) % outline.size()], c, {}});
  }
}

void AppendRoundedRect(eng::RectF r, float radius, eng::Color c, std::vector<eng::Vertex>& out) {
  // Radius 36 on a 100 by 40 box becomes 20, giving round ends.
  radius = std::min({radius, r.w / 2, r.h / 2});
  constexpr int kSteps = 10;
  // The order follows the quarter turns below: top right from 0 degrees, top left from 90, and so
  // on. Another order would cross the outline.
  const eng::Vec2 corners[4] = {{r.Right() - radius, r.Top() - radius},
                                {r.x + radius, r.Top() - radius},
                                {r.x + radius, r.y + radius},
                                {r.Right() - radius, r.y + radius}};
  std::vector<eng::Vec2> outline;
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i <= kSteps; ++i) {
      float a = float(std::numbers::pi) * 0.5f * (float(k) + float(i) / kSteps);
      outline.push_back({corners[k].x + radius * std::cos(a), corners[k].y + radius * std::sin(a)});
    }
  AppendFan({r.x + r.w / 2, r.y + r.h / 2}, outline, c, out);
}

void AppendEllipse(eng::Vec2 centre, float rx, float ry, eng::Color c, std::vector<eng::Vertex>& out) {
  constexpr int kSteps = 40;
  std::vector<eng::Vec2> outline;
  // Stops short of the full turn, because AppendFan closes the outline itself.
  for (int i = 0; i < kSteps; ++i) {
    float a = 2 * float(std::numbers::pi) * float(i) / kSteps;
    outline.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
  }
  AppendFan(centre, outline, c, out);
}

}  // namespace ui

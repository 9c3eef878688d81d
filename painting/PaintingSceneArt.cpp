#include "painting/PaintingSceneArt.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace painting_art {

namespace {

using Outline = std::array<eng::Vec2, 10>;

// A star of outer radius r (inner 0.45 r) around (0, 0), a point at the top.
Outline StarOutline(float r) {
  Outline p;
  for (int i = 0; i < 10; ++i) {
    float a = float(M_PI) / 2 + float(i) * float(M_PI) / 5;
    float k = i % 2 ? 0.45f * r : r;
    p[size_t(i)] = {k * std::cos(a), k * std::sin(a)};
  }
  return p;
}

// Even-odd point-in-polygon test.
bool Inside(const Outline& p, eng::Vec2 q) {
  bool in = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    if ((p[i].y > q.y) != (p[j].y > q.y) && q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
      in = !in;
  return in;
}

// How much of the pixel at (x, y) the outline covers, from 4 x 4 samples.
float Coverage(const Outline& p, float x, float y) {
  int hits = 0;
  for (int sy = 0; sy < 4; ++sy)
    for (int sx = 0; sx < 4; ++sx) hits += Inside(p, {x + (float(sx) + 0.5f) / 4, y + (float(sy) + 0.5f) / 4});
  return float(hits) / 16;
}

std::uint8_t Byte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

}  // namespace

eng::Sprite StarSprite(eng::Engine& e, int side, eng::Color fill, const std::string& name) {
  side = std::clamp(side, 8, 512);
  eng::Image img{side, side, std::vector<std::uint8_t>(size_t(side) * size_t(side) * 4, 0)};
  const float half = float(side) / 2;
  const Outline rim = StarOutline(half * 0.98f), body = StarOutline(half * 0.78f);
  std::uint8_t* px = img.rgba.data();
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x, px += 4) {
      // Image rows run from the top; the star's point is up.
      float fx = float(x) - half, fy = half - float(y) - 1;
      float outer = Coverage(rim, fx, fy), inner = Coverage(body, fx, fy);
      eng::Color c{1 + (fill.r - 1) * inner, 1 + (fill.g - 1) * inner, 1 + (fill.b - 1) * inner, outer};
      px[0] = Byte(c.r), px[1] = Byte(c.g), px[2] = Byte(c.b), px[3] = Byte(c.a);
    }
  return e.resources().SpriteFromImage(img, name);
}

}  // namespace painting_art

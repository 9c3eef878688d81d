#include "painting/PaintingSceneArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ui/FullPageCue.h"

namespace painting_art {

namespace {

using Outline = std::array<eng::Vec2, 10>;

// A star of outer radius r (inner 0.45 r) around (0, 0), a point at the top.
Outline StarOutline(float r) {
  Outline p;
  // Steps of 36 degrees from straight up: even points lie on the outer radius, odd ones on the
  // inner, so point 0 is (0, r).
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
  // Flips for each edge crossed to the right of q. The division is never by zero: the first
  // condition holds only where the edge's ends differ in y.
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    if ((p[i].y > q.y) != (p[j].y > q.y) && q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
      in = !in;
  return in;
}

// How much of the pixel at (x, y) the outline covers, from 4 x 4 samples.
float Coverage(const Outline& p, float x, float y) {
  // (x, y) is the pixel's lower left corner in the outline's coordinates; the samples sit at
  // 0.125, 0.375, 0.625 and 0.875 from it.
  int hits = 0;
  for (int sy = 0; sy < 4; ++sy)
    for (int sx = 0; sx < 4; ++sx) hits += Inside(p, {x + (float(sx) + 0.5f) / 4, y + (float(sy) + 0.5f) / 4});
  return float(hits) / 16;
}

// Clamps before rounding, so a value outside 0 to 1 cannot wrap around in the byte; 0.5 gives 128.
std::uint8_t Byte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

// Inside a convex or concave polygon (even-odd).
template <size_t N>
bool InPolygon(const std::array<eng::Vec2, N>& p, eng::Vec2 q) {
  bool in = false;
  for (size_t i = 0, j = N - 1; i < N; j = i++)
    if ((p[i].y > q.y) != (p[j].y > q.y) && q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
      in = !in;
  return in;
}

float Len(eng::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The undo sign, in a square of -1 to 1 with y up: an arc over the top from the
// right, ending in an arrow head on the left that points down.
bool InUndo(eng::Vec2 q) {
  const eng::Vec2 c{0.08f, -0.12f};
  const float r = Len({q.x - c.x, q.y - c.y});
  const bool arc = q.y >= c.y && r >= 0.30f && r <= 0.47f;
  const bool tail = q.x >= c.x + 0.30f && q.x <= c.x + 0.47f && q.y <= c.y && q.y >= c.y - 0.30f;
  // The tip lies 0.385 left of the centre, midway between the arc's radii 0.30 and 0.47. The
  // head's base is 0.02 above the arc's end, so the two overlap without a gap.
  const std::array<eng::Vec2, 3> head{{{c.x - 0.64f, c.y + 0.02f}, {c.x - 0.13f, c.y + 0.02f}, {c.x - 0.385f, c.y - 0.34f}}};
  return arc || tail || InPolygon(head, q);
}

// A bucket tipped to the left, paint pouring from its mouth into a drop.
bool InFill(eng::Vec2 q) {
  const std::array<eng::Vec2, 4> bucket{{{-0.12f, 0.38f}, {0.42f, 0.10f}, {0.24f, -0.42f}, {-0.30f, -0.16f}}};
  // A ring of radius 0.28, 0.1 thick, cut off at y = 0.30 so that only its upper part shows.
  const bool handle = std::abs(Len({q.x - 0.16f, q.y - 0.26f}) - 0.28f) < 0.05f && q.y > 0.30f;
  const bool drop = Len({q.x + 0.42f, q.y + 0.30f}) < 0.15f ||
                    InPolygon(std::array<eng::Vec2, 3>{{{-0.56f, -0.26f}, {-0.28f, -0.26f}, {-0.40f, 0.04f}}}, q);
  return InPolygon(bucket, q) || handle || drop;
}

bool InSign(ToolSign sign, eng::Vec2 q) {
  switch (sign) {
    case ToolSign::kUndo: return InUndo(q);
    // Redo is undo mirrored left to right, so a change to the undo shape changes both.
    case ToolSign::kRedo: return InUndo({-q.x, q.y});
    case ToolSign::kFill: return InFill(q);
  }
  return false;
}

// Fractions of 4 x 4 samples of the pixel at (x, y) of a side-pixel square for
// which `in` holds, in the square's -1 to 1 coordinates.
template <class F>
float Cover(F&& in, int x, int y, int side) {
  int hits = 0;
  for (int sy = 0; sy < 4; ++sy)
    for (int sx = 0; sx < 4; ++sx) {
      const float u = (float(x) + (float(sx) + 0.5f) / 4) / float(side) * 2 - 1;
      // Flips y, as row 0 is the top: with a side of 8, the first sample of pixel (0, 0) is at
      // (-0.96875, 0.96875).
      const float v = 1 - (float(y) + (float(sy) + 0.5f) / 4) / float(side) * 2;
      hits += in(eng::Vec2{u, v});
    }
  return float(hits) / 16;
}

eng::Color Mix(eng::Color a, eng::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

eng::Image IconPixels(int side, ToolSign sign, eng::Color body) {
  eng::Image img{side, side, std::vector<std::uint8_t>(size_t(side) * size_t(side) * 4, 0)};
  const eng::Color rim = Mix(body, {1, 1, 1, 1}, 0.35f), shade = Mix(body, {0, 0, 0, 1}, 0.18f);
  std::uint8_t* px = img.rgba.data();
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x, px += 4) {
      const float disc = Cover([](eng::Vec2 q) { return Len(q) < 0.96f; }, x, y, side);
      const float inner = Cover([](eng::Vec2 q) { return Len(q) < 0.84f; }, x, y, side);
      const float lower = Cover([](eng::Vec2 q) { return Len({q.x, q.y + 0.05f}) < 0.84f && q.y < -0.2f; }, x, y, side);
      // An ellipse centred at y = 0.42, about 0.69 wide and 0.34 high to each side.
      const float gloss = Cover([](eng::Vec2 q) { return Len({q.x * 0.8f, (q.y - 0.42f) * 1.6f}) < 0.55f; }, x, y, side);
      const float mark = Cover([sign](eng::Vec2 q) { return InSign(sign, q); }, x, y, side);
      eng::Color c = Mix(rim, body, inner);
      // Where the lower part covers a pixel fully, half of the 18 percent shade applies: a body
      // channel of 1 becomes 0.91.
      c = Mix(c, shade, lower * 0.5f);
      c = Mix(c, {1, 1, 1, 1}, gloss * 0.22f);
      // The sign goes on last, so neither shade nor gloss tints its white.
      c = Mix(c, {1, 1, 1, 1}, mark);
      // Alpha comes from the disc alone; the body colour's own alpha has no effect.
      px[0] = Byte(c.r), px[1] = Byte(c.g), px[2] = Byte(c.b), px[3] = Byte(disc);
    }
  return img;
}

}  // namespace

eng::Sprite ToolIcon(eng::Engine& e, int side, ToolSign sign, eng::Color body) {
  // Clamped before the key is built, so sides of 4 and 8 give the same key and the same picture.
  side = std::clamp(side, 8, 512);
  const std::string key = "ToolIcon" + std::to_string(int(sign)) + "/" + std::to_string(side) + "/" +
                          std::to_string(Byte(body.r)) + "," + std::to_string(Byte(body.g)) + "," + std::to_string(Byte(body.b));
  return e.resources().MakeSprite(key, side, side, [=] { return IconPixels(side, sign, body); });
}

eng::Sprite ChosenRing(eng::Engine& e, int side, eng::Color color) { return ui::Ring(e, side, color); }

eng::Sprite StarSprite(eng::Engine& e, int side, eng::Color fill, const std::string& name) {
  side = std::clamp(side, 8, 512);
  eng::Image img{side, side, std::vector<std::uint8_t>(size_t(side) * size_t(side) * 4, 0)};
  const float half = float(side) / 2;
  // Two stars around one centre; the strip between their outlines becomes the white rim.
  const Outline rim = StarOutline(half * 0.98f), body = StarOutline(half * 0.78f);
  std::uint8_t* px = img.rgba.data();
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x, px += 4) {
      // Image rows run from the top; the star's point is up.
      float fx = float(x) - half, fy = half - float(y) - 1;
      float outer = Coverage(rim, fx, fy), inner = Coverage(body, fx, fy);
      // Goes from white at inner = 0 to the fill at inner = 1: a fill channel of 0.2 at half
      // coverage gives 0.6. Alpha is the outer star's coverage, and the fill's alpha is not used.
      eng::Color c{1 + (fill.r - 1) * inner, 1 + (fill.g - 1) * inner, 1 + (fill.b - 1) * inner, outer};
      px[0] = Byte(c.r), px[1] = Byte(c.g), px[2] = Byte(c.b), px[3] = Byte(c.a);
    }
  return e.resources().SpriteFromImage(img, name);
}

}  // namespace painting_art

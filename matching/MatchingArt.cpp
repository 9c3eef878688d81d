#include "matching/MatchingArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LineMesh.h"

namespace matching {

namespace {

using eng::Color;
using eng::RectF;
using eng::Vec2;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kMaxSide = 4096;  // no box picture larger than this, whatever the rectangle says

std::uint32_t Pack(Color c) {
  auto b = [](float v) { return std::uint32_t(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); };
  return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
}

// How far (x, y) lies outside a rounded rectangle (negative inside), in pixels.
float OutsideBy(float x, float y, RectF box, float radius) {
  float cx = box.x + box.w / 2, cy = box.y + box.h / 2;
  float ex = std::fabs(x - cx) - (box.w / 2 - radius);  // beyond the straight part of the edge
  float ey = std::fabs(y - cy) - (box.h / 2 - radius);
  if (ex > 0 && ey > 0) return std::hypot(ex, ey) - radius;
  return std::max(ex, ey) - radius;
}

// Straight-alpha "over".
Color Over(Color top, float coverage, Color under) {
  float a = top.a * coverage, out = a + under.a * (1 - a);
  if (out <= 0) return {0, 0, 0, 0};
  auto mix = [&](float t, float u) { return (t * a + u * under.a * (1 - a)) / out; };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), out};
}

void Put(eng::Image& img, int x, int y, Color c) {
  std::uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
  p[0] = std::uint8_t(c.r * 255 + 0.5f);
  p[1] = std::uint8_t(c.g * 255 + 0.5f);
  p[2] = std::uint8_t(c.b * 255 + 0.5f);
  p[3] = std::uint8_t(c.a * 255 + 0.5f);
}

// The picture in image pixels (y down): the box sits at the top of the inset
// area, its shadow fills the drop below it.
eng::Image DrawBox(int w, int h, const BoxStyle& s) {
  eng::Image img{w, h, std::vector<std::uint8_t>(size_t(w) * size_t(h) * 4, 0)};
  float side = float(std::min(w, h));
  float inset = s.inset * side, drop = s.shadowDrop * side, rim = s.rimWidth * side;
  RectF box{inset, inset, float(w) - 2 * inset, float(h) - 2 * inset - drop};
  RectF shadow{box.x, box.y + drop, box.w, box.h};
  RectF inner{box.x + rim, box.y + rim, box.w - 2 * rim, box.h - 2 * rim};
  float r = std::min(s.radius * side, std::min(box.w, box.h) / 2);
  float ri = std::max(r - rim, 0.f), soft = std::max(drop * 0.6f, 1.f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float px = float(x) + 0.5f, py = float(y) + 0.5f;
      Color c{0, 0, 0, 0};
      c = Over(s.shadow, std::clamp(0.5f - OutsideBy(px, py, shadow, r) / soft, 0.f, 1.f), c);
      c = Over(s.rim, std::clamp(0.5f - OutsideBy(px, py, box, r), 0.f, 1.f), c);
      c = Over(s.fill, std::clamp(0.5f - OutsideBy(px, py, inner, ri), 0.f, 1.f), c);
      Put(img, x, y, c);
    }
  return img;
}

}  // namespace

eng::Sprite BoxPictures::Get(int width, int height, const BoxStyle& s) {
  width = std::clamp(width, 1, kMaxSide);
  height = std::clamp(height, 1, kMaxSide);
  Key key{width, height, s.radius, s.rimWidth, s.shadowDrop, s.inset, Pack(s.fill), Pack(s.rim), Pack(s.shadow)};
  if (auto it = made_.find(key); it != made_.end()) return it->second;
  eng::Sprite sprite = engine().resources().SpriteFromImage(DrawBox(width, height, s), "RoundedBox");
  made_.emplace(key, sprite);
  return sprite;
}

BoxPictures* RoundedBox::Pictures() const {
  eng::World& world = engine().world();
  for (eng::GameObject* o = &gameObject(); o; o = world.Get(o->parent()))
    if (auto* p = o->Get<BoxPictures>()) return p;
  return nullptr;
}

void RoundedBox::DrawUi(eng::DrawContext& ctx, RectF screen) {
  // A narrower box of the same height is the same box turning: keep its picture.
  bool reuse = sprite_ && std::fabs(screen.h - builtFor_.y) < 1 && screen.w <= builtFor_.x + 1;
  if (!reuse) {
    BoxPictures* pictures = Pictures();
    if (!pictures) return;
    sprite_ = pictures->Get(int(std::ceil(screen.w)), int(std::ceil(screen.h)), style);
    builtFor_ = {screen.w, screen.h};
  }
  ctx.renderer.DrawTexture(sprite_.texture, screen, {}, PressedTint(color));
}

void SquareInParent::Start() {
  eng::GameObject& o = gameObject();
  eng::GameObject* parent = engine().world().Get(o.parent());
  if (!parent) return;
  eng::Vec3 s = parent->localScale();
  eng::Vec2 size = parent->RectSize();
  if (s.x <= 0 || s.y <= 0) return;
  float side = share * std::min(size.x * s.x, size.y * s.y);
  o.SetRectSize({side / s.x, side / s.y});
}

void StarShape::DrawUi(eng::DrawContext& ctx, RectF screen) {
  float size = std::min(screen.w, screen.h);
  float outer = size * 0.5f * (1 - outlineWidth), inner = outer * 0.48f;
  Vec2 c{screen.x + screen.w / 2, screen.y + screen.h / 2 - size * 0.03f};  // a star's weight sits low
  std::vector<Vec2> points;
  for (int i = 0; i < 10; ++i) {
    float a = kPi / 2 + kPi * float(i) / 5;
    float r = i % 2 ? inner : outer;
    points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  std::vector<eng::Vertex> mesh;
  for (size_t i = 0; i < points.size(); ++i) {
    mesh.push_back({c, color, {}});
    mesh.push_back({points[i], color, {}});
    mesh.push_back({points[(i + 1) % points.size()], color, {}});
  }
  points.push_back(points.front());
  eng::BuildThickPolyline(points, outlineWidth * size, outline, outline, mesh);
  ctx.renderer.DrawTriangles(mesh, 0);
}

}  // namespace matching

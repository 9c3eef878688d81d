#include "matching/MatchingArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LineMesh.h"
#include "ui/Shapes.h"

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

// The look in pixels for a box whose shorter side is `side`; the shadow falls below.
ui::BoxStyle InPixels(const BoxStyle& s, float side) {
  return {.fill = s.fill,
          .radius = s.radius * side,
          .rim = s.rimWidth * side,
          .rimColor = s.rim,
          .shadow = {0, s.shadowDrop * side},
          .shadowColor = s.shadow};
}

RectF Shrink(RectF r, float by) { return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by}; }

}  // namespace

eng::Sprite BoxPictures::Get(int width, int height, const BoxStyle& s) {
  width = std::clamp(width, 2, kMaxSide);
  height = std::clamp(height, 2, kMaxSide);
  Key key{width, height, s.radius, s.rimWidth, s.shadowDrop, s.inset, Pack(s.fill), Pack(s.rim), Pack(s.shadow)};
  if (auto it = made_.find(key); it != made_.end()) return it->second;
  float side = float(std::min(width, height));
  eng::Sprite sprite = ui::RoundedBox(engine(), {float(width), float(height)}, InPixels(s, side), "MatchingBox");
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
  RectF box = Shrink(screen, style.inset * std::min(screen.w, screen.h));
  if (box.w <= 0 || box.h <= 0) return;
  // A narrower box of the same height is the same box turning, and a box a little
  // smaller all round is the same box held down: keep its picture.
  bool turning = std::fabs(box.h - builtFor_.y) < 1 && box.w <= builtFor_.x + 1;
  bool held = box.h <= builtFor_.y + 1 && box.h >= builtFor_.y * 0.9f && box.w <= builtFor_.x + 1 &&
              box.w >= builtFor_.x * 0.9f;
  bool reuse = sprite_ && (turning || held);
  if (!reuse) {
    BoxPictures* pictures = Pictures();
    if (!pictures) return;
    sprite_ = pictures->Get(int(std::lround(box.w)), int(std::lround(box.h)), style);
    builtFor_ = {box.w, box.h};
  }
  // Through the resource cache, which paints a made shape when it is first drawn:
  // the sprite carries no texture of its own.
  RectF source;
  eng::TextureId texture = ctx.engine.resources().TextureFor(sprite_, {box.w, box.h}, &source);
  ctx.renderer.DrawTexture(texture, box, source, PressedTint(color));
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

// The picture depends on the style and the rectangle (which the draw pass adds).
void RoundedBox::HashDrawState(eng::DrawHash& h) const {
  HashColor(h);
  h.Add(style.radius), h.Add(style.rimWidth), h.Add(style.shadowDrop), h.Add(style.inset);
  h.Add(style.fill), h.Add(style.rim), h.Add(style.shadow);
}

void StarShape::HashDrawState(eng::DrawHash& h) const {
  HashColor(h);
  h.Add(outline), h.Add(outlineWidth);
}

}  // namespace matching

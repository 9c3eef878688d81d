#pragma once
// How the tracing scene's letter sits on screen, measured from the scene itself:
// where a glyph's opaque pixels land, and where a stroke lies on its picture.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/LineRenderer.h"
#include "engine/Png.h"
#include "engine/UiImage.h"
#include "strokes/DrawLine.h"

namespace tracingfit {

// A picture of the game's assets, decoded once per path.
inline const eng::Image& Picture(eng::Engine& e, const std::string& path) {
  static std::map<std::string, eng::Image> seen;
  const std::string file = (e.resources().root() / (path + ".png")).string();
  if (auto it = seen.find(file); it != seen.end()) return it->second;
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  return seen[file] = eng::DecodePng(bytes).value_or(eng::Image{});
}

// Whether a picture is opaque at a fraction of it, from its bottom left.
inline bool OpaqueAt(const eng::Image& image, eng::Vec2 f) {
  const int x = int(f.x * float(image.width)), y = int((1 - f.y) * float(image.height));
  if (image.Empty() || x < 0 || y < 0 || x >= image.width || y >= image.height) return false;
  return (image.Pixel(x, y) & 0xFF) > 0;
}

// The opaque part of a picture as fractions of it, from its bottom left.
inline eng::RectF OpaqueBox(const eng::Image& image) {
  int x0 = image.width, x1 = -1, y0 = image.height, y1 = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if ((image.Pixel(x, y) & 0xFF) > 0) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  if (x1 < 0) return {};
  const float w = float(image.width), h = float(image.height);
  return {float(x0) / w, 1 - float(y1 + 1) / h, float(x1 + 1 - x0) / w, float(y1 + 1 - y0) / h};
}

// The current character's glyph on screen, in pixels from the bottom left.
inline eng::RectF GlyphOnScreen(eng::Engine& e) {
  const eng::ObjectId letter = e.world().Find("AlphabetLetter");
  const eng::RectF r = e.ScreenRectOf(letter);
  const eng::RectF box = OpaqueBox(Picture(e, e.world().GetComponent<eng::UiImage>(letter)->sprite.path));
  return {r.x + box.x * r.w, r.y + box.y * r.h, box.w * r.w, box.h * r.h};
}

// A world point as a fraction of the letter's picture on screen, from its bottom left.
inline eng::Vec2 OnLetter(eng::Engine& e, eng::Vec3 world) {
  const eng::RectF r = e.ScreenRectOf(e.world().Find("AlphabetLetter"));
  const eng::Vec3 s = e.camera().WorldToScreenPoint(world);
  return {(s.x - r.x) / r.w, (s.y - r.y) / r.h};
}

// Every stroke on screen, in creation order, as fractions of the letter.
inline std::vector<std::vector<eng::Vec2>> StrokesOnLetter(eng::Engine& e) {
  std::vector<std::vector<eng::Vec2>> out;
  for (eng::ObjectId id : e.world().Snapshot()) {
    eng::GameObject* o = e.world().Get(id);
    if (!o || o->isTemplate() || o->destroyPending() || !o->Get<DrawLine>()) continue;
    auto& points = out.emplace_back();
    for (eng::Vec3 p : o->Get<eng::LineRenderer>()->positions()) points.push_back(OnLetter(e, p));
  }
  return out;
}

}  // namespace tracingfit

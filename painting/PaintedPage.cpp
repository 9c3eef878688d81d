#include "painting/PaintedPage.h"

#include <algorithm>
#include <cmath>

#include "painting/PaintFillLayer.h"
#include "painting/PaintingLayout.h"
#include "strokes/StrokeRaster.h"

namespace painting_page {

namespace pl = painting_layout;

eng::RectF ArtWorldRect(int artWidth, int artHeight) {
  const eng::Vec2 place = pl::kPictureWorld;
  if (artWidth <= 0 || artHeight <= 0) return {-place.x / 2, -place.y / 2, place.x, place.y};
  const float k = std::min(place.x / float(artWidth), place.y / float(artHeight));
  const float w = float(artWidth) * k, h = float(artHeight) * k;
  return {-w / 2, -h / 2, w, h};
}

namespace {

// Each region's colour as the scene shows it, 0xRRGGBBAA: its latest fill's, 0 for none.
std::vector<std::uint32_t> LatestColours(const painting::RegionMap& map, const painting::Fills& fills) {
  std::vector<std::uint32_t> colours(size_t(map.regions) + 1, 0);
  for (const painting::PaintFill& f : fills)
    if (f.region < colours.size()) colours[f.region] = PaintFillLayer::ColourOf(f);
  return colours;
}

// The map pixel under the middle of each of `n` page pixels along one axis: the
// page spans [from, from + size) of the picture's place [-place / 2, place / 2),
// which the map's `cells` cover. -1 off the map.
std::vector<int> MapCells(int n, float from, float size, float place, int cells) {
  std::vector<int> out(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const float at = ((from + (float(i) + 0.5f) * size / float(n)) / place + 0.5f) * float(cells);
    out[size_t(i)] = at >= 0 && at < float(cells) ? int(at) : -1;
  }
  return out;
}

// The fill layer, stretched over the picture's place like the scene's; `world` is
// the page's rectangle in world units, y up.
void PaintFills(eng::Image& page, const eng::RectF& world, const Filled& filled) {
  if (!filled.map || !filled.fills || filled.fills->empty()) return;
  const painting::RegionMap& map = *filled.map;
  if (map.paint.size() != size_t(map.width) * size_t(map.height)) return;
  const std::vector<std::uint32_t> colours = LatestColours(map, *filled.fills);
  const eng::Vec2 place = pl::kPictureWorld;
  const std::vector<int> xs = MapCells(page.width, world.x, world.w, place.x, map.width);
  // Rows run from the top, where world y is highest.
  const std::vector<int> ys = MapCells(page.height, -(world.y + world.h), world.h, place.y, map.height);
  for (int y = 0; y < page.height; ++y) {
    if (ys[size_t(y)] < 0) continue;
    const std::uint16_t* labels = &map.paint[size_t(ys[size_t(y)]) * size_t(map.width)];
    std::uint8_t* row = &page.rgba[size_t(y) * size_t(page.width) * 4];
    for (int x = 0; x < page.width; ++x) {
      const int cell = xs[size_t(x)];
      const std::uint16_t region = cell < 0 ? 0 : labels[cell];
      const std::uint32_t c = region < colours.size() ? colours[region] : 0;
      if (!c) continue;
      const std::uint8_t px[4] = {std::uint8_t(c >> 24), std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c)};
      std::copy_n(px, 4, row + size_t(x) * 4);
    }
  }
}

}  // namespace

PageFrame FrameFor(int artWidth, int artHeight) {
  const eng::Vec2 place = pl::kPictureWorld;
  if (artWidth <= 0 || artHeight <= 0)
    return {kEmptyPageWidth, kEmptyPageHeight, 0, 0, {-place.x / 2, -place.y / 2, place.x, place.y}};
  const eng::RectF art = ArtWorldRect(artWidth, artHeight);
  const float perUnit = float(artWidth) / art.w;
  PageFrame f;
  f.width = int(std::lround(place.x * perUnit));
  f.height = int(std::lround(place.y * perUnit));
  // The art lands on whole pixels; the page's world rectangle follows it, so paint
  // meets the line art exactly where the scene shows it.
  f.artX = int(std::lround((art.x + place.x / 2) * perUnit));
  f.artY = int(std::lround((place.y / 2 - (art.y + art.h)) * perUnit));
  const float left = art.x - float(f.artX) / perUnit, top = art.y + art.h + float(f.artY) / perUnit;
  f.world = {left, top - float(f.height) / perUnit, float(f.width) / perUnit, float(f.height) / perUnit};
  return f;
}

eng::Image Compose(const eng::Image& lineArt, const Paint& strokes, Filled fills) {
  const PageFrame f = FrameFor(lineArt.width, lineArt.height);
  eng::Image page = strokes::PlainPicture(f.width, f.height, {1, 1, 1, 1});
  PaintFills(page, f.world, fills);
  strokes::PaintStrokes(page, strokes.x, strokes.y, strokes.color,
                        {.left = f.world.x, .top = f.world.y + f.world.h, .pixelsPerUnit = float(f.width) / f.world.w},
                        pl::kBrushWidth);
  if (!lineArt.Empty()) strokes::Overlay(page, lineArt, f.artX, f.artY);
  return page;
}

std::string FileNameFor(const std::string& pictureName) {
  return (pictureName.empty() ? std::string("empty-page") : pictureName) + ".png";
}

}  // namespace painting_page

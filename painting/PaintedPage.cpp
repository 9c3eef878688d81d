#include "painting/PaintedPage.h"

#include <algorithm>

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

eng::Image Compose(const eng::Image& lineArt, const Paint& strokes) {
  const bool empty = lineArt.Empty();
  const int w = empty ? kEmptyPageWidth : lineArt.width, h = empty ? kEmptyPageHeight : lineArt.height;
  const eng::RectF world = ArtWorldRect(w, h);
  eng::Image page = strokes::PlainPicture(w, h, {1, 1, 1, 1});
  strokes::PaintStrokes(page, strokes.x, strokes.y, strokes.color,
                        {.left = world.x, .top = world.y + world.h, .pixelsPerUnit = float(w) / world.w},
                        pl::kBrushWidth);
  if (!empty) strokes::Overlay(page, lineArt, 0, 0);
  return page;
}

std::string FileNameFor(const std::string& pictureName) {
  return (pictureName.empty() ? std::string("empty-page") : pictureName) + ".png";
}

}  // namespace painting_page

/*
 * Composes the pixels of a traced page from the tracing scene's layout and camera. Compose takes
 * the page's area from PageRect, fits the guide into the letter's place, and uses one scale for
 * page size, guide offset and strokes, so that they stay aligned. The painting order matters:
 * white page, tinted guide, then strokes on top.
 */
#include "tracing/TracedPage.h"

#include <algorithm>
#include <cmath>

#include "strokes/StrokeRaster.h"
#include "tracing/DrawManager.h"
#include "tracing/TracingGameScene.h"

namespace tracing_page {

std::vector<Character> AllCharacters() {
  std::vector<Character> all;
  for (char c = 'A'; c <= 'Z'; ++c) all.push_back({char16_t(c), "", std::string("tracing-upper-") + c + ".png"});
  for (char c = 'a'; c <= 'z'; ++c) all.push_back({char16_t(c), "", std::string("tracing-lower-") + c + ".png"});
  for (int n = 1; n <= 10; ++n)
    all.push_back({char16_t(n == 10 ? '0' : '0' + n), "", "tracing-digit-" + std::to_string(n) + ".png"});
  // The keys come from DrawManager rather than being spelled out here; ten goes in as '0' although
  // its file name says 10.
  for (Character& ch : all) ch.strokeKey = DrawManager::StrokeFileKey(ch.c);
  return all;
}

namespace {

// Where the guide picture lies on screen: it keeps its proportions inside its place.
eng::RectF GuideRect(eng::RectF place, const eng::Image& guide) {
  if (guide.Empty()) return place;
  const float k = std::min(place.w / float(guide.width), place.h / float(guide.height));
  const float w = float(guide.width) * k, h = float(guide.height) * k;
  return {place.x + (place.w - w) / 2, place.y + (place.h - h) / 2, w, h};
}

}  // namespace

eng::RectF PageRect(const ui::Units& screen) {
  const tracing_layout::SceneLayout at = TracingSceneLayout(screen);
  const float half = tracing_layout::kPencilWidth / 2 * TracingSceneCamera(screen).PixelsPerUnit();
  const eng::RectF r = tracing_layout::StrokeRegion(at.drawArea), area = at.drawArea;
  // At 72 pixels a unit half a pencil is 9 px, so the page starts 11 px inside the board's left
  // edge (20 - 9) and 31 px above its bottom (40 - 9). A larger half stops at the board's edge.
  const float x0 = std::max(area.x, r.x - half), y0 = std::max(area.y, r.y - half);
  return {x0, y0, std::min(area.Right(), r.Right() + half) - x0, std::min(area.Top(), r.Top() + half) - y0};
}

eng::Image Compose(const eng::Image& guide, const Strokes& strokes, const ui::Units& screen) {
  const tracing_layout::SceneLayout at = TracingSceneLayout(screen);
  const eng::Camera camera = TracingSceneCamera(screen);
  const eng::RectF board = PageRect(screen), letter = GuideRect(at.letter, guide);
  // Picture pixels per screen pixel: the guide at its own size.
  const float scale = guide.Empty() || letter.w <= 0 ? 1.f : float(guide.width) / letter.w;
  // A guide 970 px wide on a 485 px letter gives a scale of 2, so a 600 px board becomes 1200; the
  // minimum of 1 keeps a tiny board from rounding down to nothing.
  eng::Image page = strokes::PlainPicture(std::max(1, int(board.w * scale)), std::max(1, int(board.h * scale)),
                                          {1, 1, 1, 1});
  if (!guide.Empty())
    strokes::Overlay(page, guide, int(std::lround((letter.x - board.x) * scale)),
                     int(std::lround((board.Top() - letter.Top()) * scale)), tracing_layout::kGuideTint);
  // Screen y runs up but picture rows run down, so strokes are placed from the board's top left
  // corner, here in world units like their stored points.
  const eng::Vec3 topLeft = camera.ScreenToWorldPoint({board.x, board.Top(), 0});
  strokes::PaintStrokes(page, strokes.x, strokes.y, strokes.color,
                        {.left = topLeft.x, .top = topLeft.y, .pixelsPerUnit = camera.PixelsPerUnit() * scale},
                        tracing_layout::kPencilWidth);
  return page;
}

}  // namespace tracing_page

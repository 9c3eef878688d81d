#pragma once
// A painted picture as a picture file shows it: the whole 4:3 page the scene
// shows, at the line art's scale (1365x1024 around a 1024x1024 picture), with the
// fills and the strokes under the line art, on white, each where the painting
// scene draws it, out to the page's edges. Each layer is one step, bottom first, so another layer of
// paint joins as one more step.
#include <string>

#include "engine/FloatListCodec.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "painting/PaintFill.h"
#include "painting/RegionMap.h"

namespace painting_page {

// The size of the empty page, which has no line art: the pictures' page size.
inline constexpr int kEmptyPageWidth = 1365;
inline constexpr int kEmptyPageHeight = 1024;

// The world rectangle the line art covers in the painting scene: a picture keeps
// its proportions inside the picture's 4:3 place, centred on the origin.
eng::RectF ArtWorldRect(int artWidth, int artHeight);

// The page of a picture whose line art has this size: its pixels, where the line
// art lies on it, and the world rectangle it covers (y up).
struct PageFrame {
  int width = 0, height = 0;
  int artX = 0, artY = 0;  // the line art's top-left corner, in page pixels
  eng::RectF world;
};
PageFrame FrameFor(int artWidth, int artHeight);

struct Paint {
  const eng::FloatLists& x;
  const eng::FloatLists& y;
  const eng::FloatLists& color;
};

// The fills of a page and the region map they fit (nullptr: the page shows none).
struct Filled {
  const painting::RegionMap* map = nullptr;
  const painting::Fills* fills = nullptr;
};

// `lineArt` empty: the empty page, at kEmptyPage* pixels.
// Bottom first: white, the fills (each region in the colour of its latest fill,
// reaching under the line's soft edges as the scene paints them), the strokes, the
// line art.
eng::Image Compose(const eng::Image& lineArt, const Paint& strokes, Filled fills = {});

// The file a painted picture is kept as: its name, or "empty-page" for the page
// without one, and ".png".
std::string FileNameFor(const std::string& pictureName);

}  // namespace painting_page

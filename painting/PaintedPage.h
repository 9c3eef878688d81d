#pragma once
// A painted picture as a picture file shows it: the fills and the strokes under the
// line art, on white, at the line art's own size, each where the painting scene
// draws it over the same picture. Each layer is one step, bottom first, so another layer of
// paint joins as one more step.
#include <string>

#include "engine/FloatListCodec.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "painting/PaintFill.h"
#include "painting/RegionMap.h"

namespace painting_page {

// The size of the empty page, which has no line art: 4:3 like the picture's place.
inline constexpr int kEmptyPageWidth = 1024;
inline constexpr int kEmptyPageHeight = 768;

// The world rectangle the line art covers in the painting scene: a picture keeps
// its proportions inside the picture's 4:3 place, centred on the origin.
eng::RectF ArtWorldRect(int artWidth, int artHeight);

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

// `lineArt` empty: the empty page, the whole picture's place at kEmptyPage* pixels.
// Bottom first: white, the fills (each region in the colour of its latest fill,
// reaching under the line's soft edges as the scene paints them), the strokes, the
// line art.
eng::Image Compose(const eng::Image& lineArt, const Paint& strokes, Filled fills = {});

// The file a painted picture is kept as: its name, or "empty-page" for the page
// without one, and ".png".
std::string FileNameFor(const std::string& pictureName);

}  // namespace painting_page

#pragma once
// A painted picture as a picture file shows it: the paint under the line art, on
// white, at the line art's own size, the strokes where the painting scene draws them
// over the same picture. Each layer is one step, bottom first, so another layer of
// paint joins as one more step.
#include <string>

#include "engine/FloatListCodec.h"
#include "engine/Image.h"
#include "engine/Math.h"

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

// `lineArt` empty: the empty page, the whole picture's place at kEmptyPage* pixels.
eng::Image Compose(const eng::Image& lineArt, const Paint& strokes);

// The file a painted picture is kept as: its name, or "empty-page" for the page
// without one, and ".png".
std::string FileNameFor(const std::string& pictureName);

}  // namespace painting_page

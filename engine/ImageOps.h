#pragma once
// Small operations on decoded pictures: cutting a screen rectangle out of a
// read-back frame, shrinking a picture to the size it is shown at, and telling
// how far two pictures are apart.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Image.h"
#include "engine/Math.h"

namespace eng {

// The whole pixels of `rect` (screen pixels, bottom-left origin, as the game
// measures) inside an image whose rows run from the top, as ReadPixels gives
// them. Corners are truncated toward zero and clamped to the image; the result
// is empty when nothing of the rectangle is left.
Image CropScreenRect(const Image& frame, RectF rect);

// The picture shrunk (by averaging) so it fits inside maxWidth x maxHeight,
// keeping its proportions; a copy when it fits already.
Image ShrinkToFit(const Image& image, int maxWidth, int maxHeight);

// How two pictures of the same page differ: the pixels in which some channel is
// more than a tolerance apart, and the first of them (rows from the top).
struct ImageDifference {
  bool sameSize = true;
  int width = 0, height = 0, expectedWidth = 0, expectedHeight = 0;
  std::size_t pixels = 0;
  int firstX = -1, firstY = -1;
  std::uint32_t actual = 0, expected = 0;  // 0xRRGGBBAA at the first
  // "" when none differ, else e.g. "312 pixels differ by more than 3, the first at
  // (40, 12): 0xFF0000FF, expected 0xFFFFFFFF", or "640x480, expected 320x240".
  std::string Describe(int tolerance) const;
};
ImageDifference CompareImages(const Image& actual, const Image& expected, int tolerance);

}  // namespace eng

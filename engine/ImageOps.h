#pragma once
// Small operations on decoded pictures: cutting a screen rectangle out of a
// read-back frame and shrinking a picture to the size it is shown at.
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

}  // namespace eng

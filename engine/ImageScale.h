#pragma once
// Shrinking a picture once to the size it is shown at, so it is not scaled again
// in every frame it is drawn.
#include "engine/Image.h"

namespace eng {

// Each result pixel is the average of the source pixels it covers, weighted by
// their alpha, so see-through pixels do not darken the edges. A size that is not
// smaller than the source on both sides returns a copy.
Image ShrinkImage(const Image& source, int width, int height);

}  // namespace eng

#pragma once
// What choosing brush n (1 to 14) does on either toolbar besides its own extras:
// the brush animation marks it, the next stroke takes its colour (opaque), and
// the large brush picture of the table is shown.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace strokes {

struct BrushChoice {
  const std::array<eng::ObjectId, 14>& row;  // the brush buttons, brush 1 first
  eng::Color colour;                         // the chosen brush's colour
  eng::Color* strokeColour;                  // where the next stroke's colour goes; may be null
  eng::ObjectId bigPicture;                  // the image showing the large brush picture
  const std::vector<eng::Sprite>& pictures;  // the toolbar's large brush pictures
  int perRow = 14;                           // brushes in a row: 7 where they stand in two rows
};

// `toolbar` carries the PaintBrushAnimation, if any.
void ChooseBrush(eng::Component& toolbar, int n, const BrushChoice& choice);

}  // namespace strokes

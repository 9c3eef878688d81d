/*
 * Applies a brush choice in three steps, animation, stroke colour and large picture, each skipped
 * when its target is missing.
 */
#include "strokes/BrushChoice.h"

#include "engine/Engine.h"
#include "engine/UiImage.h"
#include "strokes/BrushTable.h"
#include "ui/PaintBrushAnimation.h"

namespace strokes {

void ChooseBrush(eng::Component& toolbar, int n, const BrushChoice& c) {
  if (auto* anim = toolbar.gameObject().Get<PaintBrushAnimation>()) {
    BrushInRow b = BrushAt(c.row, n, c.perRow);
    anim->AnimateBrush(b.selected, b.previous, b.next);
  }
  if (c.strokeColour) *c.strokeColour = {c.colour.r, c.colour.g, c.colour.b, 1};
  // Brush 3 gives -1 and leaves the picture alone; brush 4 gives 2, the third picture.
  const int big = kMainPictureOfBrush[size_t(n - 1)];
  if (big < 0 || size_t(big) >= c.pictures.size()) return;
  if (auto* image = toolbar.engine().world().GetComponent<eng::UiImage>(c.bigPicture))
    image->sprite = c.pictures[size_t(big)];
}

}  // namespace strokes

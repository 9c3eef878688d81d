#pragma once
// A round music-note icon in the style of the game's other round icons (a disc
// with a darker rim below, a light ring and a white symbol).
#include "engine/Graphic.h"
#include "engine/Math.h"

namespace ui {

class MusicNoteIcon : public eng::Graphic {
  CC_COMPONENT(MusicNoteIcon)
 public:
  MusicNoteIcon() {
    color = eng::Rgb255(160, 100, 230);
    raycastTarget = false;
  }
  void DrawUi(eng::DrawContext& ctx, eng::RectF s) override;
  void HashDrawState(eng::DrawHash& h) const override { h.Add(color); }
};

}  // namespace ui

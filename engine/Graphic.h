#pragma once
// Base of every UI element that draws inside a canvas and can catch the pointer.
#include "engine/Component.h"
#include "engine/StateHash.h"
#include "engine/DrawList.h"
#include "engine/Math.h"

namespace eng {

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  void HashState(StateHasher& h) const override { h.Add(color); }
  bool raycastTarget = true;
  // `screen` is the element's rectangle in screen pixels.
  virtual void DrawUi(DrawContext& ctx, RectF screen) = 0;
  // Everything the element's pixels depend on besides its screen rectangle (see
  // DrawHash); an element that does not say is drawn in every frame.
  virtual void HashDrawState(DrawHash& h) const { h.always = true; }
  // Where its pixels can fall when drawn into `drawn`: the rectangle itself, or
  // more for an element whose drawing spills out of it.
  virtual RectF DrawBounds(RectF drawn) const { return drawn; }
  Graphic* AsGraphic() override { return this; }

 protected:
  // The colour as drawn (pressed or not).
  void HashColor(DrawHash& h) const { h.Add(PressedTint(color)); }
  // Darkens a little while the element's button is held down.
  Color PressedTint(Color c) const;
};

}  // namespace eng

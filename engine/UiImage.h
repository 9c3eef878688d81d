#pragma once
#include "engine/Graphic.h"
#include "engine/Sprite.h"

namespace eng {

class Resources;

// A sprite stretched over the element's rectangle; a plain coloured rectangle when
// it has no sprite. With preserveAspect the sprite keeps its proportions, centred.
class UiImage : public Graphic {
  CC_COMPONENT(UiImage)
 public:
  Sprite sprite;
  bool preserveAspect = false;
  void DrawUi(DrawContext& ctx, RectF screen) override;
  void HashDrawState(DrawHash& h) const override;
  RectF SpriteRect(RectF screen) const;  // where the sprite goes inside `screen`
};

// A whole texture (or the uvRect part of it) over the element's rectangle. A
// loaded picture's texture draws like a sprite of it: decoded at the size drawn.
class UiRawImage : public Graphic {
  CC_COMPONENT(UiRawImage)
 public:
  TextureId texture = 0;
  RectF uvRect{0, 0, 1, 1};
  void DrawUi(DrawContext& ctx, RectF screen) override;
  void HashDrawState(DrawHash& h) const override;
  // The loaded picture it shows, with the uvRect part as the sprite's source;
  // an empty sprite when the texture is one of its own.
  Sprite PictureShown(const Resources& res) const;
};

}  // namespace eng

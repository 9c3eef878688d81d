/*
 * Draws the two image elements of the UI. Each one settles a texture, a source area in pixels and
 * a tint, then hands a single rectangle to the renderer. Whatever a DrawUi reads besides its
 * screen rectangle has to go into the matching HashDrawState too, or a change to it would leave
 * the hash the same.
 */
#include "engine/Graphic.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/UiImage.h"
#include "engine/Engine.h"

namespace eng {

Color Graphic::PressedTint(Color c) const {
  Button* b = gameObject().Get<Button>();
  if (!b || !b->ShowsPressed()) return c;
  return {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, c.a};
}

RectF UiImage::SpriteRect(RectF screen) const {
  if (!preserveAspect || !(sprite.size.x > 0 && sprite.size.y > 0)) return screen;
  // The smaller ratio wins, so the whole sprite fits: 200x100 in a 100x100 area gives 0.5, drawn
  // 100x50 and centred with 25 pixels free above and below.
  float k = std::min(screen.w / sprite.size.x, screen.h / sprite.size.y);
  return {screen.x + (screen.w - sprite.size.x * k) / 2, screen.y + (screen.h - sprite.size.y * k) / 2,
          sprite.size.x * k, sprite.size.y * k};
}

void UiImage::DrawUi(DrawContext& ctx, RectF screen) {
  Color c = PressedTint(color);
  if (!sprite) {
    ctx.renderer.FillRect(screen, c);
    return;
  }
  RectF dst = SpriteRect(screen);
  RectF source;
  // Asked with the size after aspect fitting. The source it fills in belongs to the returned
  // texture, so the two must be used together.
  TextureId texture = ctx.engine.resources().TextureFor(sprite, {dst.w, dst.h}, &source);
  ctx.renderer.DrawTexture(texture, dst, source, c);
}

void UiImage::HashDrawState(DrawHash& h) const {
  HashColor(h);
  h.Add(std::uint64_t(sprite.texture)), h.Add(std::uint64_t(sprite.picture));
  h.Add(sprite.source), h.Add(sprite.size), h.Add(preserveAspect);
}

void UiRawImage::HashDrawState(DrawHash& h) const {
  HashColor(h);
  h.Add(std::uint64_t(texture)), h.Add(uvRect);
}

namespace {
// The uvRect part (from the bottom left) of a picture of `size`, in pixels from the top left.
RectF UvPart(RectF uv, Vec2 size) {
  // Flips the vertical axis: y 0.25 and height 0.25 of a picture 200 high start at pixel row 100
  // and cover 50 rows.
  return {uv.x * size.x, (1 - uv.y - uv.h) * size.y, uv.w * size.x, uv.h * size.y};
}
}  // namespace

Sprite UiRawImage::PictureShown(const Resources& res) const {
  Sprite s = res.PictureOfTexture(texture);
  // When no picture stands behind the texture the sprite is left as it came, and DrawUi draws the
  // texture directly.
  if (s.picture) s.source = UvPart(uvRect, s.size);
  return s;
}

void UiRawImage::DrawUi(DrawContext& ctx, RectF screen) {
  if (!texture) return;
  Resources& res = ctx.engine.resources();
  if (Sprite picture = PictureShown(res); picture.picture) {
    if (!(picture.source.w > 0 && picture.source.h > 0)) return;
    RectF source;
    TextureId shown = res.TextureFor(picture, {screen.w, screen.h}, &source);
    ctx.renderer.DrawTexture(shown, screen, source, PressedTint(color));
    return;
  }
  ctx.renderer.DrawTexture(texture, screen, UvPart(uvRect, ctx.renderer.TextureSize(texture)), PressedTint(color));
}

}  // namespace eng

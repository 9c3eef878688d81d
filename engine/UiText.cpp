/*
 * Draws a label from one texture per line of text, kept between frames. DrawUi turns the font size
 * into screen pixels, compares a key of what shapes the glyphs with the one last built, and
 * rebuilds the textures only when that key or the renderer differs. Colour, alignment and line
 * spacing are applied while drawing, so changing them needs no rebuild.
 */
#include "engine/UiText.h"

#include "engine/Damage.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace eng {

// The line textures and their key are not copied: both labels would destroy the same textures. The
// copy builds its own when first drawn.
UiText::UiText(const UiText& o)
    : Graphic(o), text(o.text), font(o.font), fontSize(o.fontSize), fontStyle(o.fontStyle),
      lineSpacing(o.lineSpacing), alignment(o.alignment) {
  color = o.color;
  raycastTarget = o.raycastTarget;
}

UiText::~UiText() { Release(); }

void UiText::OnDestroy() { Release(); }

void UiText::Release() {
  if (renderer_)
    for (auto& l : lines_) renderer_->DestroyTexture(l.texture);
  lines_.clear();
  builtKey_.clear();
}

void UiText::Rebuild(DrawContext& ctx, int px) {
  // Must come before renderer_ changes, so the old textures go back to the renderer that made
  // them.
  Release();
  renderer_ = &ctx.renderer;
  std::string path = ctx.engine.resources().FontPath(font);
  bool bold = fontStyle == FontStyle::Bold;
  lineSkip_ = ctx.engine.fonts().Metrics(path, px, bold).lineSkip;
  size_t start = 0;
  // Using <= keeps an empty last line: "a\n" gives "a" and "". At least one line always results,
  // which DrawUi's lines_.size() - 1 relies on.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    Image img = ctx.engine.fonts().RenderLine(path, px, bold, std::string_view(text).substr(start, end - start));
    Line line;
    line.size = {float(img.width), float(img.height)};
    if (!img.Empty()) line.texture = ctx.renderer.CreateTexture(img);
    lines_.push_back(line);
    start = end + 1;
  }
}

void UiText::HashDrawState(DrawHash& h) const {
  HashColor(h);
  h.Add(text), h.Add(font), h.Add(fontSize), h.Add(int(fontStyle)), h.Add(lineSpacing), h.Add(int(alignment));
  Vec3 scale = gameObject().WorldScale();  // the point size on screen
  h.Add(scale.x), h.Add(scale.y);
}

RectF UiText::DrawBounds(RectF screen) const {
  float widest = 0, tall = 0;
  for (const Line& l : lines_) widest = std::max(widest, l.size.x), tall += l.size.y;
  const float em = fontSize * engine().PixelsPerUnitOf(objectId());
  // The overflow is added on both sides, because the alignment decides which way the text spills.
  const float extraW = std::max(0.f, widest - screen.w), extraH = std::max(0.f, tall * std::max(1.f, lineSpacing) - screen.h);
  return Inflate({screen.x - extraW, screen.y - extraH, screen.w + 2 * extraW, screen.h + 2 * extraH}, em);
}

void UiText::DrawUi(DrawContext& ctx, RectF screen) {
  if (text.empty()) return;
  float ppu = ctx.engine.PixelsPerUnitOf(objectId());
  int px = std::clamp(int(std::lround(fontSize * ppu)), 1, 2000);
  std::string key = text + '\x1f' + font + '\x1f' + std::to_string(px) + (fontStyle == FontStyle::Bold ? "b" : "");
  if (key != builtKey_ || renderer_ != &ctx.renderer) {
    Rebuild(ctx, px);
    builtKey_ = key;
  }
  // Lines stack downwards; with a spacing of 0 they sit on top of each other.
  float step = float(lineSkip_) * lineSpacing;
  float lineH = lines_.empty() ? 0 : lines_[0].size.y;
  float blockH = lineH + step * float(lines_.size() - 1);
  int col = int(alignment) % 3, row = int(alignment) / 3;
  // Screen y points up. Middle row example: y 100, height 60 and a block of 40 give a top of 150,
  // leaving 10 above and below.
  float top = row == 0 ? screen.Top() : row == 1 ? screen.y + (screen.h + blockH) / 2 : screen.y + blockH;
  Color c = PressedTint(color);
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& l = lines_[i];
    float x = col == 0 ? screen.x : col == 1 ? screen.x + (screen.w - l.size.x) / 2 : screen.Right() - l.size.x;
    float y = top - lineH - step * float(i);
    if (l.texture) ctx.renderer.DrawTexture(l.texture, {std::round(x), std::round(y), l.size.x, l.size.y}, {}, c);
  }
}

}  // namespace eng

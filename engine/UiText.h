#pragma once
// A text label drawn with a TrueType font, laid out inside its rectangle by the
// alignment. Text may overflow the rectangle; it is never cut.
#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Renderer.h"

namespace eng {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

enum class FontStyle { Normal, Bold };

class UiText : public Graphic {
  CC_COMPONENT(UiText)
 public:
  UiText() { color = {0, 0, 0, 1}; raycastTarget = false; }
  UiText(const UiText& o);
  ~UiText() override;

  std::string text;
  // When set, `text` is the catalogue's words for this key, given again whenever
  // the language changes (Engine::SetLanguage).
  std::string textKey;
  std::string font = "fonts/main.ttf";  // a resource path
  int fontSize = 40;                    // in the element's own units
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::MiddleCenter;

  void DrawUi(DrawContext& ctx, RectF screen) override;
  // Text may spill out of its rectangle: its lines as last made, and an em around.
  RectF DrawBounds(RectF screen) const override;
  void HashDrawState(DrawHash& h) const override;
  void HashState(StateHasher& h) const override {
    Graphic::HashState(h);
    h.Add(text);
  }
  void OnDestroy() override;

 private:
  struct Line {
    TextureId texture = 0;
    Vec2 size;
  };
  void Rebuild(DrawContext& ctx, int pixelSize);
  void Release();
  std::vector<Line> lines_;
  std::string builtKey_;
  int lineSkip_ = 0;
  Renderer* renderer_ = nullptr;
};

}  // namespace eng

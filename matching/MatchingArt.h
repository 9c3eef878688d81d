#pragma once
// Shapes the matching scene draws in code at the size they are shown, so they
// stay crisp on every screen: rounded boxes with a rim and a soft drop shadow,
// and five-pointed stars.
#include <map>
#include <tuple>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace matching {

struct BoxStyle {
  // Fractions of the shorter side of the element's rectangle.
  float radius = 0.16f;
  float rimWidth = 0.035f;
  float shadowDrop = 0.045f;
  float inset = 0;  // the box and its shadow keep this far inside the rectangle
  eng::Color fill{1, 1, 1, 1};
  eng::Color rim{1, 1, 1, 1};
  eng::Color shadow{0.12f, 0.08f, 0.30f, 0.22f};
};

// Pictures of rounded boxes, made once per size and style and shared by every
// box under the same canvas (all the cards of a board share one). They live as
// long as the scene.
class BoxPictures : public eng::Component {
  CC_COMPONENT(BoxPictures)
 public:
  eng::Sprite Get(int width, int height, const BoxStyle& style);
  size_t Count() const { return made_.size(); }

 private:
  using Key = std::tuple<int, int, float, float, float, float, std::uint32_t, std::uint32_t, std::uint32_t>;
  std::map<Key, eng::Sprite> made_;
};

// A rounded box as a picture stretched over the element: a card that turns
// (narrows) keeps its picture and squeezes it, so nothing is drawn afresh.
class RoundedBox : public eng::Graphic {
  CC_COMPONENT(RoundedBox)
 public:
  BoxStyle style;
  void DrawUi(eng::DrawContext& ctx, eng::RectF screen) override;
  void HashDrawState(eng::DrawHash& h) const override;

 private:
  BoxPictures* Pictures() const;
  eng::Sprite sprite_;
  eng::Vec2 builtFor_{};
};

// Keeps a picture square on the screen inside a parent scaled unevenly (cards
// on a 4:3 screen are taller than wide): when it starts, it takes `share` of the
// parent's shorter side on screen. Set after the parent's scale is final.
class SquareInParent : public eng::Component {
  CC_COMPONENT(SquareInParent)
 public:
  float share = 0.8f;
  void Start() override;
};

class StarShape : public eng::Graphic {
  CC_COMPONENT(StarShape)
 public:
  StarShape() { raycastTarget = false; }
  eng::Color outline{0.85f, 0.52f, 0.05f, 1};
  float outlineWidth = 0.06f;  // of the star's size
  void DrawUi(eng::DrawContext& ctx, eng::RectF screen) override;
  void HashDrawState(eng::DrawHash& h) const override;
};

}  // namespace matching

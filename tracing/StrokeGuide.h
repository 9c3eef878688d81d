#pragma once
// The direction arrows of the current character's strokes, drawn over the guide
// letter and under the child's strokes (the start dots are pictures beside it,
// "StartDot1", "StartDot2", ...). It fills the letter picture's rectangle.
#include <vector>

#include "engine/Graphic.h"
#include "engine/Math.h"
#include "tracing/GuideMarks.h"

namespace guide {

// The square a letter picture is drawn into inside its rectangle (the pictures
// are square and keep their proportions).
eng::RectF PictureSquare(eng::RectF r);
// A point of the picture's frame (y downwards) on screen or in the world (y upwards).
eng::Vec2 FromPicture(eng::RectF square, ModelPoint p);
ModelPoint ToPicture(eng::RectF square, eng::Vec2 p);

class StrokeGuide : public eng::Graphic {
  CC_COMPONENT(StrokeGuide)
 public:
  StrokeGuide() { raycastTarget = false; }
  char16_t character = 0;
  std::vector<StrokeMark> marks;
  std::vector<bool> traced;  // per stroke: its arrow is drawn faint once the stroke counts
  void DrawUi(eng::DrawContext& ctx, eng::RectF screen) override;
  void HashDrawState(eng::DrawHash& h) const override {
    h.Add(int(character));
    h.Add(std::uint64_t(marks.size()));
    for (bool t : traced) h.Add(t);
  }
};

// An arrow along a shaft: the shaft up to under the head, and the head, a wedge
// whose axis runs from the shaft a head's length back to its end, so a last step
// of a fraction of a pixel round a corner of the stroke cannot turn it aside.
struct ArrowShape {
  std::vector<eng::Vec2> body;  // the shaft, stopping under the head
  eng::Vec2 point{}, left{}, right{};  // the head: its point and the two corners of its base
  bool ok = false;                     // false for a shaft of no length
};
ArrowShape ShapeArrow(const std::vector<eng::Vec2>& shaft, float head);

// How thick an arrow's shaft is and how long its head, for the letter picture's
// square on screen (pixels).
struct ArrowSize {
  float width, head;
};
ArrowSize ArrowSizeFor(eng::RectF square);

// Appends an arrow along `shaft` (screen pixels) with a head `head` pixels long at its end.
void AppendArrow(const std::vector<eng::Vec2>& shaft, float width, float head, eng::Color c,
                 std::vector<eng::Vertex>& out);

}  // namespace guide

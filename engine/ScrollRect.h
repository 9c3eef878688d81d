#pragma once
// A scroll area: dragging inside moves its content; after release the content
// glides on (inertia) and slows down. Horizontal scrolling and inertia can be
// switched at any time. A press that turns into a drag goes to the scroll area, not
// to the button under the finger.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace eng {

class ScrollRect : public Component {
  CC_COMPONENT(ScrollRect)
 public:
  ObjectId content;
  bool horizontal = true;
  bool vertical = false;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  Vec2 velocity{};
  Event<> onBeginDrag;
  Event<> onEndDrag;

  bool dragging() const { return dragging_; }
  void BeginDrag(Vec2 screen);
  void Drag(Vec2 screen);
  void EndDrag(Vec2 screen);
  void LateUpdate() override;
  CC_HANDLES(content, onBeginDrag, onEndDrag)
  void OnDisable() override;

 private:
  float PixelsPerContentUnit() const;
  Vec2 pointerStart_{};
  Vec2 contentStart_{};
  Vec2 prevContent_{};
  bool dragging_ = false;
};

// Clips the drawing and the pointer hits of everything below it to its rectangle.
class RectMask : public Component {
  CC_COMPONENT(RectMask)
 public:
  bool IsRectMask() const override { return true; }
};

}  // namespace eng

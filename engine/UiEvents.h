#pragma once
// Turns the primary pointer into widget events: the press goes to the topmost
// element under the finger; a release over the same button clicks it; a press that
// moves far enough inside a scroll area becomes a drag of that area instead; a
// slider follows the finger from the press on.
#include <vector>

#include "engine/Handle.h"
#include "engine/Input.h"

namespace eng {

class Engine;

class UiEvents {
 public:
  // How far a press moves along a scroll area's direction before it becomes a
  // drag, in dp (a wobbly tap at any density stays a tap; movement across the
  // direction never counts). An area that scrolls in no direction just now (held
  // at its bounds) counts movement in any.
  static constexpr float kDragThresholdDp = 10;

  explicit UiEvents(Engine& engine) : engine_(engine) {}
  void Process(const std::vector<InputEvent>& events);
  // The press and the release of the click being handled: a handler runs while
  // the frame's events are taken in order, so these are its own, also when one
  // frame holds several taps.
  Vec2 clickPress() const { return pressPos_; }
  Vec2 clickRelease() const { return releasePos_; }

 private:
  void Down(Vec2 p);
  void Move(Vec2 p);
  void Up(Vec2 p);
  void ReleaseButton();
  bool MovedFarEnough(const class ScrollRect& scroll, Vec2 p) const;
  template <class T>
  T* Nearest(ObjectId from, ObjectId* where = nullptr);

  Engine& engine_;
  bool held_ = false;
  Vec2 pressPos_{};
  Vec2 releasePos_{};
  ObjectId button_;
  ObjectId slider_;
  ObjectId scroll_;
  bool dragging_ = false;
};

}  // namespace eng

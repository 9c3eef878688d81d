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
  static constexpr float kDragThreshold = 10;  // pixels before a press becomes a drag

  explicit UiEvents(Engine& engine) : engine_(engine) {}
  void Process(const std::vector<InputEvent>& events);

 private:
  void Down(Vec2 p);
  void Move(Vec2 p);
  void Up(Vec2 p);
  void ReleaseButton();
  template <class T>
  T* Nearest(ObjectId from, ObjectId* where = nullptr);

  Engine& engine_;
  bool held_ = false;
  Vec2 pressPos_{};
  ObjectId button_;
  ObjectId slider_;
  ObjectId scroll_;
  bool dragging_ = false;
};

}  // namespace eng

#include "engine/Input.h"

namespace eng {

std::vector<InputEvent> Input::BeginFrame() {
  down_ = up_ = back_ = mute_ = false;
  changes_.clear();
  std::vector<InputEvent> events;
  events.swap(queue_);
  if (observer_) observer_(events);
  for (const InputEvent& e : events) {
    switch (e.kind) {
      case InputKind::PointerDown:
        if (held_) break;  // a second finger is not the primary pointer
        down_ = held_ = true;
        pos_ = e.pos;
        changes_.push_back(e);
        break;
      case InputKind::PointerMove: pos_ = e.pos; break;
      case InputKind::PointerUp:
        if (!held_) break;
        up_ = true;
        held_ = false;
        pos_ = e.pos;
        changes_.push_back(e);
        break;
      case InputKind::Back: back_ = true; break;
      case InputKind::Mute: mute_ = !mute_; break;  // pressed twice in a frame: no change
    }
  }
  return events;
}

}  // namespace eng

#pragma once
// A click is a press and a release over the same button. Only the topmost visible
// element under the pointer gets the press.
#include "engine/Component.h"
#include "engine/Event.h"

namespace eng {

class Button : public Component {
  CC_COMPONENT(Button)
 public:
  Event<> onClick;
  bool interactable = true;
  bool pressed = false;  // held down right now
  // Kept looking pressed after its click, while what it chose gets ready (a
  // picture whose scene opens a moment later).
  bool latched = false;
  // Drawn dipped and a little darker: held down, or latched.
  bool ShowsPressed() const { return (pressed || latched) && interactable && enabled; }

  void Click();  // what a completed press does
  CC_HANDLES(onClick)
  void OnDisable() override { pressed = latched = false; }
};

}  // namespace eng

/*
 * Invokes onClick only while the button is both interactable and enabled.
 */
#include "engine/Button.h"

#include "engine/Engine.h"

namespace eng {

void Button::Click() {
  if (!interactable || !enabled) return;
  onClick.Invoke(engine().world());
}

}  // namespace eng

#pragma once
// One side of the tracing menu (letters or digits): passes its items' choices on
// to the menu controller.
#include <cstdint>

#include "engine/AudioDevice.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class TracingGameMenuPanelScript : public eng::Component {
  CC_COMPONENT(TracingGameMenuPanelScript)
 public:
  eng::ObjectId TracingGameMenuScript;  // object of the menu controller

  void OnImageSelected(std::int32_t imgId, eng::ClipId AudioToPlay);
  CC_HANDLES(TracingGameMenuScript)
};

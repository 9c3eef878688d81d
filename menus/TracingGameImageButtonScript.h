#pragma once
// One item button of the tracing menu: a letter or a digit, with its spoken name.
#include "engine/AudioDevice.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "menus/TracingGameMenuScript.h"

class TracingGameImageButtonScript : public eng::Component {
  CC_COMPONENT(TracingGameImageButtonScript)
 public:
  TracingGameImageID ImageId = TGID_A;
  eng::ObjectId TracingGameMenuPanelScript;  // object of the panel that holds the item
  eng::ClipId ImageAudio = 0;

  // Bound to the item's button.
  void OnTracingGameMenuButtonClicked();
  CC_HANDLES(TracingGameMenuPanelScript)

 private:
  void ShowChosen();
};

#pragma once
// The tracing scene's back key: straight back to the tracing menu (the banner stays).
#include "engine/Component.h"

class TracingGameCanvasScript : public eng::Component {
  CC_COMPONENT(TracingGameCanvasScript)
 public:
  void Update() override;
};

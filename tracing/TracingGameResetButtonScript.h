#pragma once
// Kept on the toolbar's button; the button's behaviour lives in TraceGameUICanvasScript.
#include "engine/Component.h"

class TracingGameResetButtonScript : public eng::Component {
  CC_COMPONENT(TracingGameResetButtonScript)
};

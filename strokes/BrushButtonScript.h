#pragma once
// A pencil or brush button that carries its own colour, for the drawing scenes' OnColorChanged.
#include "engine/Component.h"
#include "engine/Math.h"

class BrushButtonScript : public eng::Component {
  CC_COMPONENT(BrushButtonScript)
 public:
  eng::Color BrushColor{1, 1, 1, 1};
};

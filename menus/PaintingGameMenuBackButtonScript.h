#pragma once
// Marks the picture menu's back button; the button itself calls the menu's
// OnBackButtonClicked.
#include "engine/Component.h"

class PaintingGameMenuBackButtonScript : public eng::Component {
  CC_COMPONENT(PaintingGameMenuBackButtonScript)
};

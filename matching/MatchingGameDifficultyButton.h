#pragma once
// A chooser with one button per difficulty; each starts a new board at its
// difficulty. It leaves the toggle's faces as they are.
#include "engine/Component.h"
#include "engine/Handle.h"

class MatchingGameDifficultyButton : public eng::Component {
  CC_COMPONENT(MatchingGameDifficultyButton)
 public:
  eng::ObjectId MainGameCanvas;  // the board's object

  void OnClickedEasy();
  void OnClickedMidium();
  void OnClickedHard();
};

#pragma once
// The back button: takes the banner away, shows the loading overlay and, half a
// second later, has the board leave for the main menu.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Task.h"

class MatchingGameBackButton : public eng::Component {
  CC_COMPONENT(MatchingGameBackButton)
 public:
  static constexpr double kWait = 0.5;

  eng::ObjectId MainGameCanvas;  // the board's object
  eng::ObjectId Loading;         // the loading overlay, hidden until the button is pressed

  void OnClicked();
  // `levelName` is not used: the board decides where "back" leads.
  eng::Task DisplayLevel(std::string levelName);
};

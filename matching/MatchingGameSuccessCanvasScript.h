#pragma once
// The results screen after a won game: pairs, attempts, misses, accuracy and
// playing time, and the play-again button. Authored hidden, so it starts (and
// takes the banner away) when it is first shown, not before the banner appears.
#include "engine/Component.h"
#include "engine/Handle.h"

class MatchingGameSuccessCanvasScript : public eng::Component {
  CC_COMPONENT(MatchingGameSuccessCanvasScript)
 public:
  eng::ObjectId MainGameCanvas;  // the board's object
  eng::ObjectId TextPairs;
  eng::ObjectId TextAttempts;
  eng::ObjectId TextMisses;
  eng::ObjectId TextAccuracy;
  eng::ObjectId TextTotalTime;

  void Start() override;
  void OnGameOver();
  void OnResetButtonClicked();

 private:
  void SetText(eng::ObjectId label, const std::string& text);
};

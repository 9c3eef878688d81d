#pragma once
// The card on the board: knows its cell, hands a tap to the board, and animates
// itself. A flip narrows the card to a tenth of its width and widens it again (the
// board swaps the picture at the narrowest point); a slide moves it between two
// screen positions in a given time. A slide waits while a flip runs.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

class MatchingGameButtonScript : public eng::Component {
  CC_COMPONENT(MatchingGameButtonScript)
 public:
  eng::ObjectId mainGameCanvas;  // the board's object; none until the card is dealt
  int nRow = -1;
  int nCol = -1;
  eng::Vec3 InitialScale{1, 1, 1};
  eng::Vec3 ScaleChange{0.1f, 1, 1};
  float TimeElapsed = 0;
  float TotalTime = 0;
  bool bIsScalingUp = false;
  bool bIsScalingDown = false;
  eng::Vec3 vecStartPos{};
  eng::Vec3 vecEndPos{};
  float fTimeToSetPos = 0;
  float fTimePosElapsed = 0;
  bool bIsSettingPos = false;

  void Start() override;
  void Update() override;

  void TurnUp(float fTime);
  void TurnDown(float fTime);
  // Positions are screen pixels from the bottom left; a running slide is replaced.
  void SetInitialPosition(eng::Vec3 startPos, eng::Vec3 endPos, float fDuration);
  void OnButtonClicked();

 private:
  void StartFlip(float fTime);
  float FlipFraction() const;
  void Narrow(float dt);
  void Widen(float dt);
  void Slide(float dt);
};

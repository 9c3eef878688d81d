#pragma once
// Ways out of the painting scene that take no snapshot.
#include "engine/Component.h"

class PaintingGameCanvasScript : public eng::Component {
  CC_COMPONENT(PaintingGameCanvasScript)
 public:
  void Update() override;
  void OnBackButtonClicked();
  void HomeScene();
  void OnResetButtonClicked() {}
};

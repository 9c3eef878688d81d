#pragma once
// The first scene's script: after `delay` seconds it opens the main menu.
#include "engine/Component.h"

class SplashScreen : public eng::Component {
  CC_COMPONENT(SplashScreen)
 public:
  float delay = 2.5f;
  void Start() override;
  void nextScene();
};

// Builds the splash scene, and the objects that live for the whole run.
void BuildSplashScene(eng::Engine& e);

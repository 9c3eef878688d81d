#pragma once
// Small scripts with little or no behaviour, kept for the scenes that carry them.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

// A test button handler: logs and asks for the test level, which is not in the build.
class ButtonClicked : public eng::Component {
  CC_COMPONENT(ButtonClicked)
 public:
  void OnButtonClicked(eng::ObjectId go);
};

// Remembers the pointer once the primary button has gone down. Nothing reads it.
class InputSystem : public eng::Component {
  CC_COMPONENT(InputSystem)
 public:
  bool bLeftButtonDown = false;
  eng::Vec3 vec3PrevMousePos{};
  void Start() override { bLeftButtonDown = false; }
  void Update() override;
};

class Level : public eng::Component {
  CC_COMPONENT(Level)
};

class NewBehaviourScript : public eng::Component {
  CC_COMPONENT(NewBehaviourScript)
};

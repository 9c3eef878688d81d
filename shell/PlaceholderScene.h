#pragma once
// A plain stand-in for a scene that is not built yet: it shows its name, has a
// button for each scene it leads to, and honours the back key like the real one.
#include <string>
#include <vector>

#include "engine/Component.h"

class PlaceholderScene : public eng::Component {
  CC_COMPONENT(PlaceholderScene)
 public:
  std::string backTarget;     // empty: the back key quits
  bool backThroughOverlay = false;
  eng::ObjectId loading;
  void Update() override;
};

void BuildPlaceholderScene(eng::Engine& e, const std::string& name);

#pragma once
// The root of a UI tree. An overlay canvas puts its children in screen pixels
// (origin bottom-left) and draws above the world; a camera canvas stands in front
// of the main camera, so its rectangles go through the camera's conversions and it
// sorts with world objects by layer. Both scale from a reference resolution.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
  CC_COMPONENT(Canvas)
 public:
  Canvas* AsCanvas() override { return this; }
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  std::string sortingLayer = "Default";
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0;  // 0 follows the width, 1 the height
  float planeDistance = 10;
  bool overrideSorting = false;  // a nested canvas with its own order

  float ScaleFactor() const;
  // Sizes and places the canvas object for the current screen and camera.
  void Layout();
  bool IsRoot() const;
  void Awake() override { Layout(); }
};

}  // namespace eng

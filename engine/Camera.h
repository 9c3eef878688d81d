#pragma once
// The orthographic main camera: `orthographicSize` world units from the centre of
// the screen to its top edge. Screen points are pixels from the bottom-left; a
// screen point's z is its depth in front of the camera.
#include "engine/Math.h"

namespace eng {

struct Camera {
  Vec3 position{0, 0, -10};
  float orthographicSize = 5;
  int screenWidth = 1280;
  int screenHeight = 720;

  float UnitsPerPixel() const { return 2 * orthographicSize / float(screenHeight); }
  float PixelsPerUnit() const { return float(screenHeight) / (2 * orthographicSize); }

  Vec3 ScreenToWorldPoint(Vec3 s) const {
    float k = UnitsPerPixel();
    return {position.x + (s.x - screenWidth * 0.5f) * k, position.y + (s.y - screenHeight * 0.5f) * k,
            position.z + s.z};
  }
  Vec3 WorldToScreenPoint(Vec3 w) const {
    float k = PixelsPerUnit();
    return {(w.x - position.x) * k + screenWidth * 0.5f, (w.y - position.y) * k + screenHeight * 0.5f,
            w.z - position.z};
  }
};

}  // namespace eng

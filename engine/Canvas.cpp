/*
 * Fits a root canvas to the screen: its rectangle is the screen size divided by the scale factor,
 * and the object's scale multiplies that back.
 */
#include "engine/Canvas.h"

#include <cmath>

#include "engine/Engine.h"

namespace eng {

float Canvas::ScaleFactor() const {
  float w = float(engine().screenWidth()), h = float(engine().screenHeight());
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // Blending logarithms lets opposite ratios cancel: at match 0.5, double width and half height
  // give exp2(0) = 1.
  float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
  return std::exp2(Lerp(lw, lh, matchWidthOrHeight));
}

bool Canvas::IsRoot() const {
  World& world = engine().world();
  for (GameObject* o = world.Get(gameObject().parent()); o; o = world.Get(o->parent()))
    if (o->Get<Canvas>()) return false;
  return true;
}

void Canvas::Layout() {
  if (!IsRoot()) return;
  Engine& e = engine();
  GameObject& o = gameObject();
  float s = ScaleFactor();
  float w = float(e.screenWidth()), h = float(e.screenHeight());
  RectData& r = o.rect();
  r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
  r.sizeDelta = {w / s, h / s};
  if (o.parent()) o.SetParent({}, false);
  if (renderMode == RenderMode::ScreenSpaceOverlay) {
    o.SetLocalPosition({w * 0.5f, h * 0.5f, 0});
    o.SetLocalScale({s, s, 1});
  } else {
    const Camera& cam = e.camera();
    // World units per canvas unit; the view is orthographic, so planeDistance changes depth but
    // not the size seen.
    float k = cam.UnitsPerPixel() * s;
    o.SetLocalPosition({cam.position.x, cam.position.y, cam.position.z + planeDistance});
    o.SetLocalScale({k, k, k});
  }
}

}  // namespace eng

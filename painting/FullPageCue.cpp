/*
 * Runs the ring's swell and fade: ShowAt restarts it from age zero, and Update advances it until
 * it hides itself.
 */
#include "painting/FullPageCue.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/UiImage.h"

void FullPageCue::ShowAt(eng::Vec2 screen) {
  eng::GameObject& o = gameObject();
  o.SetAnchoredPosition(screen);
  o.SetLocalScale({0.6f, 0.6f, 1});
  if (auto* ring = o.Get<eng::UiImage>()) ring->color.a = 1;
  o.SetActive(true);
  age_ = 0;
}

void FullPageCue::Update() {
  if (age_ < 0) return;
  age_ += engine().deltaTime();
  const float k = std::min(1.f, age_ / life);
  eng::GameObject& o = gameObject();
  if (k >= 1) {
    age_ = -1;
    o.SetActive(false);
    return;
  }
  // Halfway through its life k is 0.5, giving scale 0.9 and alpha 0.75, so the ring fades slowly
  // first, then faster.
  const float scale = 0.6f + 0.6f * k;
  o.SetLocalScale({scale, scale, 1});
  if (auto* ring = o.Get<eng::UiImage>()) ring->color.a = 1 - k * k;
}

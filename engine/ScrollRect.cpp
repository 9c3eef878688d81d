/*
 * Turns pointer movement into the content's anchored position and keeps it gliding after release.
 * BeginDrag records where pointer and content started, Drag places the content by the distance
 * from there, and LateUpdate measures the speed from how far it moved since the last frame.
 * EndDrag leaves that velocity in place for LateUpdate to use up while inertia is on.
 */
#include "engine/ScrollRect.h"

#include <cmath>

#include "engine/Engine.h"

namespace eng {

float ScrollRect::PixelsPerContentUnit() const {
  GameObject* c = engine().world().Get(content);
  if (!c) return 1;
  // Anchored positions are in the parent's units.
  ObjectId parent = c->parent() ? c->parent() : content;
  float k = engine().PixelsPerUnitOf(parent);
  return k != 0 ? k : 1;
}

void ScrollRect::BeginDrag(Vec2 screen) {
  GameObject* c = engine().world().Get(content);
  if (!c) return;
  dragging_ = true;
  pointerStart_ = screen;
  contentStart_ = c->AnchoredPosition();
  prevContent_ = contentStart_;
  velocity = {};
  onBeginDrag.Invoke(engine().world());
}

void ScrollRect::Drag(Vec2 screen) {
  GameObject* c = engine().world().Get(content);
  if (!c || !dragging_) return;
  float k = PixelsPerContentUnit();
  Vec2 pos = c->AnchoredPosition();
  // Measured from the start of the drag, so rounding does not build up: 30 pixels at k = 2 move
  // the content 15 units.
  if (horizontal) pos.x = contentStart_.x + (screen.x - pointerStart_.x) / k;
  if (vertical) pos.y = contentStart_.y + (screen.y - pointerStart_.y) / k;
  if (!horizontal) contentStart_.x = pos.x;  // switched off mid-drag: resume from here later
  if (!vertical) contentStart_.y = pos.y;
  if (!horizontal) pointerStart_.x = screen.x;
  if (!vertical) pointerStart_.y = screen.y;
  c->SetAnchoredPosition(pos);
}

void ScrollRect::EndDrag(Vec2) {
  if (!dragging_) return;
  dragging_ = false;
  onEndDrag.Invoke(engine().world());
}

void ScrollRect::OnDisable() {
  if (dragging_) EndDrag({});
  velocity = {};
}

void ScrollRect::LateUpdate() {
  GameObject* c = engine().world().Get(content);
  float dt = engine().deltaTime();
  if (!c || dt <= 0) return;
  Vec2 pos = c->AnchoredPosition();
  if (dragging_) {
    // Follow the finger's speed, smoothed, so a flick carries on after release.
    Vec2 v = (pos - prevContent_) * (1 / dt);
    // A 0.02 s frame takes in a fifth of the new speed; from 0.1 s on it is taken whole.
    float t = std::min(1.f, dt * 10);
    velocity = velocity + (v - velocity) * t;
  } else if (inertia) {
    // The power makes the slowdown independent of the frame rate: at 0.135, two 0.5 s steps keep
    // about 0.367 each, 0.135 together.
    float keep = std::pow(decelerationRate, dt);
    if (horizontal) pos.x += velocity.x * dt;
    if (vertical) pos.y += velocity.y * dt;
    velocity = velocity * keep;
    if (std::fabs(velocity.x) < 1) velocity.x = 0;
    if (std::fabs(velocity.y) < 1) velocity.y = 0;
    c->SetAnchoredPosition(pos);
  } else {
    velocity = {};
  }
  if (!horizontal) velocity.x = 0;
  if (!vertical) velocity.y = 0;
  prevContent_ = c->AnchoredPosition();
}

}  // namespace eng

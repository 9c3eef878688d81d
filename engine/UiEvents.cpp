/*
 * Runs each pointer press through a small state machine. A press climbs from the hit element
 * through its parents and remembers, by id, either a slider or a button and a scroll area
 * together. Moves then go to the slider, or become a drag that gives up the button; the release
 * ends the drag or clicks. Widgets are looked up from their ids at each event, so one that is gone
 * by then is skipped.
 */
#include "engine/UiEvents.h"

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"

namespace eng {

// Tries `from` itself first, then climbs, passing over disabled components. `where` is left
// untouched when nothing is found.
template <class T>
T* UiEvents::Nearest(ObjectId from, ObjectId* where) {
  World& world = engine_.world();
  for (GameObject* o = world.Get(from); o; o = world.Get(o->parent()))
    if (T* t = o->Get<T>(); t && t->enabled) {
      if (where) *where = o->id();
      return t;
    }
  return nullptr;
}

void UiEvents::Process(const std::vector<InputEvent>& events) {
  for (const InputEvent& e : events) {
    switch (e.kind) {
      case InputKind::PointerDown: if (!held_) Down(e.pos); break;
      case InputKind::PointerMove: if (held_) Move(e.pos); break;
      case InputKind::PointerUp: if (held_) Up(e.pos); break;
      case InputKind::Back:
      case InputKind::Mute: break;
    }
  }
}

void UiEvents::Down(Vec2 p) {
  held_ = true;
  pressPos_ = p;
  dragging_ = false;
  button_ = slider_ = scroll_ = {};
  ObjectId hit = engine_.HitTest(p);
  World& world = engine_.world();
  // The nearest slider or button above the element that was hit takes the press.
  for (GameObject* o = world.Get(hit); o; o = world.Get(o->parent())) {
    if (Slider* s = o->Get<Slider>(); s && s->enabled) {
      slider_ = o->id();
      s->PointerAt(p.x);
      return;
    }
    if (Button* b = o->Get<Button>(); b && b->enabled) {
      // A button that is not interactable still ends the climb, but the scroll area is looked up
      // all the same, so a drag can begin on it.
      if (b->interactable) {
        button_ = o->id();
        b->pressed = true;
      }
      break;
    }
  }
  Nearest<ScrollRect>(hit, &scroll_);
}

void UiEvents::Move(Vec2 p) {
  if (Slider* s = engine_.world().GetComponent<Slider>(slider_)) {
    s->PointerAt(p.x);
    return;
  }
  ScrollRect* scroll = engine_.world().GetComponent<ScrollRect>(scroll_);
  if (!scroll) return;
  if (!dragging_) {
    if (!MovedFarEnough(*scroll, p)) return;
    dragging_ = true;
    ReleaseButton();  // a drag is not a click
    scroll->BeginDrag(pressPos_);
  }
  scroll->Drag(p);
}

bool UiEvents::MovedFarEnough(const ScrollRect& scroll, Vec2 p) const {
  const Vec2 d = p - pressPos_;
  const bool any = !scroll.horizontal && !scroll.vertical;
  // Movement along a locked axis counts as 0. At 320 dpi the threshold is 10 * 320 / 160 = 20
  // pixels, so a vertical-only area ignores (30, 5) but drags at (0, 20).
  const float along = any ? std::hypot(d.x, d.y)
                          : std::max(scroll.horizontal ? std::fabs(d.x) : 0.f, scroll.vertical ? std::fabs(d.y) : 0.f);
  return along >= kDragThresholdDp * engine_.dpi() / 160.f;
}

void UiEvents::Up(Vec2 p) {
  held_ = false;
  releasePos_ = p;
  World& world = engine_.world();
  if (dragging_) {
    if (ScrollRect* s = world.GetComponent<ScrollRect>(scroll_)) s->EndDrag(p);
  } else if (Button* b = world.GetComponent<Button>(button_)) {
    ObjectId over;
    Nearest<Button>(engine_.HitTest(p), &over);
    bool live = world.Get(button_)->activeInHierarchy() && b->interactable;
    b->pressed = false;
    if (live && over == button_) b->Click();
  }
  button_ = slider_ = scroll_ = {};
  dragging_ = false;
}

void UiEvents::ReleaseButton() {
  if (Button* b = engine_.world().GetComponent<Button>(button_)) b->pressed = false;
  button_ = {};
}

}  // namespace eng

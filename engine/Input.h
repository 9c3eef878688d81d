#pragma once
// The primary pointer and the back key, as the game sees them in one frame.
// Real events (mouse, touch) and scripted ones enter through the same queue, so
// a test drives the game exactly as a finger does.
#include <functional>
#include <vector>

#include "engine/Math.h"

namespace eng {

// Mute: the mute key (M on a keyboard) switches every sound off or on again.
enum class InputKind { PointerDown, PointerMove, PointerUp, Back, Mute };

struct InputEvent {
  InputKind kind;
  Vec2 pos;  // screen pixels, bottom-left origin (unused for Back and Mute)
};

class Input {
 public:
  void Push(InputEvent e) { queue_.push_back(e); }

  // Takes this frame's events; returns them in order for the UI.
  std::vector<InputEvent> BeginFrame();
  // Sees every frame's events as they are taken, whatever put them in the queue
  // (recording a session); an empty function stops it.
  void SetObserver(std::function<void(const std::vector<InputEvent>&)> observer) {
    observer_ = std::move(observer);
  }

  bool pointerDown() const { return down_; }   // went down this frame
  bool pointerUp() const { return up_; }       // went up this frame
  bool pointerHeld() const { return held_; }
  bool backDown() const { return back_; }      // back key went down this frame
  bool muteDown() const { return mute_; }      // mute key went down this frame
  Vec2 pointerPosition() const { return pos_; }
  // The primary pointer's presses and releases of this frame, in order, each
  // where it happened: quick taps can put several into one frame, and each
  // press and release is a gesture of its own.
  const std::vector<InputEvent>& pointerChanges() const { return changes_; }

 private:
  std::vector<InputEvent> queue_;
  std::vector<InputEvent> changes_;
  std::function<void(const std::vector<InputEvent>&)> observer_;
  bool down_ = false, up_ = false, held_ = false, back_ = false, mute_ = false;
  Vec2 pos_{};
};

}  // namespace eng

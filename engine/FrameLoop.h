#pragma once
// One turn of the game's loop, the same wherever it runs: the window's events
// into the engine's input, then one engine frame. The desktop window calls Step
// in a loop and paces it to the display; a browser page calls it from its
// per-frame callback. Step never waits: off screen it runs no frame and returns,
// and the caller decides how to idle (a window sleeps until an event comes, a
// page is simply not called while hidden).
#include <SDL.h>

#include <vector>

#include "engine/Engine.h"

namespace eng {

struct FrameLoopDesc {
  float fixedDpi = 0;      // lay out with this density instead of the display's
  bool fixedStep = false;  // 1/60 s frames whatever the clock says (a recording)
};

class FrameLoop {
 public:
  static constexpr float kFixedStep = 1.0f / 60.0f;

  FrameLoop(Engine& engine, FrameLoopDesc desc);

  // False when the game ends: its window closed, it quit, or a stop signal came.
  bool Step();
  // The frame alone, of `dt` seconds, for a caller that takes the events itself
  // (a scenario played in a window puts its input in between).
  void RunFrame(float dt);
  bool away() const { return away_; }   // off screen: no frames run
  // Told by the platform (a page hidden or shown, held in portrait): going away
  // saves what must not be lost and holds every sound; coming back lets them go on.
  void SetAway(bool away);
  long framesRun() const { return framesRun_; }
  // How long each of the last drawn frames took in Step, in milliseconds (the
  // figures of bench/web compare a page's with a window's), oldest first.
  std::vector<float> drawnFrameMs() const;

  // The window's waiting events into the engine: pointer, back key, resizes and
  // going off or on screen (`*away`). False when the window closes.
  static bool Pump(Engine& engine, bool* away, float fixedDpi);
  // The density a window lays out with: the fixed one when given, else the display's.
  static float WindowDpi(Engine& engine, float fixedDpi);

 private:
  void Leave();
  void Return();
  void NoteDrawnFrame(float ms);

  Engine& engine_;
  FrameLoopDesc desc_;
  bool away_ = false;
  long framesRun_ = 0;
  Uint64 last_ = 0;
  static constexpr std::size_t kKeptTimes = 1000;
  std::vector<float> drawnMs_;  // a ring of kKeptTimes
  std::size_t nextTime_ = 0;
};

}  // namespace eng

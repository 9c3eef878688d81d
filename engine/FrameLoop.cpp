#include "engine/FrameLoop.h"

#include <algorithm>

#include "engine/StopSignals.h"

namespace eng {

namespace {

// Marks in the log when the first frame is on screen (start-up is measured to it).
constexpr const char* kFirstFrameLine = "First frame shown";

double Seconds(Uint64 ticks) { return double(ticks) / double(SDL_GetPerformanceFrequency()); }


// A window resized, made fullscreen or moved to a display of other pixels: the
// scene is laid out again for the pixels it now has.
void FitToWindow(Engine& engine, float fixedDpi) {
  int w = 0, h = 0;
  if (engine.renderer().WindowSizeChanged(&w, &h)) engine.Resize(w, h, FrameLoop::WindowDpi(engine, fixedDpi));
  engine.KeepWindowPlacement();
}

// M alone (no Ctrl, Alt or Super held) mutes and unmutes.
bool IsMuteKey(const SDL_KeyboardEvent& k) {
  return k.keysym.sym == SDLK_m && !(k.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI));
}

bool IsFullscreenKey(const SDL_KeyboardEvent& k) {
  return k.keysym.sym == SDLK_F11 || (k.keysym.sym == SDLK_RETURN && (k.keysym.mod & KMOD_ALT));
}

// Whether the game is on screen: away while the app is in the background or its
// window is minimised or hidden.
void NoteWindowEvent(Engine& engine, const SDL_WindowEvent& w, bool* away, float fixedDpi) {
  switch (w.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: FitToWindow(engine, fixedDpi); break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: *away = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: *away = false; break;
    case SDL_WINDOWEVENT_EXPOSED: engine.RequestRedraw(); break;  // the window was covered
    default: break;
  }
}

void PushPointer(Engine& engine, InputKind kind, int x, int y) {
  engine.input().Push({kind, {float(x), float(engine.screenHeight()) - float(y)}});
}

}  // namespace

float FrameLoop::WindowDpi(Engine& engine, float fixedDpi) {
  return fixedDpi > 0 ? fixedDpi : engine.renderer().DisplayDpi();
}

FrameLoop::FrameLoop(Engine& engine, FrameLoopDesc desc)
    : engine_(engine), desc_(desc), last_(SDL_GetPerformanceCounter()) {}

bool FrameLoop::Pump(Engine& engine, bool* away, float fixedDpi) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: return false;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND: *away = true; break;
      case SDL_APP_DIDENTERFOREGROUND: *away = false; break;
      case SDL_WINDOWEVENT: NoteWindowEvent(engine, e.window, away, fixedDpi); break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) PushPointer(engine, InputKind::PointerDown, e.button.x, e.button.y);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) PushPointer(engine, InputKind::PointerUp, e.button.x, e.button.y);
        break;
      case SDL_MOUSEMOTION: PushPointer(engine, InputKind::PointerMove, e.motion.x, e.motion.y); break;
      case SDL_KEYDOWN:
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
          engine.input().Push({InputKind::Back, {}});
        if (!e.key.repeat && IsFullscreenKey(e.key)) {
          engine.renderer().ToggleFullscreen();
          engine.KeepWindowPlacement();  // a window already the screen's size hears of no resize
        }
        if (!e.key.repeat && IsMuteKey(e.key)) engine.input().Push({InputKind::Mute, {}});
        break;
      default: break;
    }
  }
  return true;
}

// Off screen the game costs nothing: the music holds and what must not be lost
// is saved.
void FrameLoop::Leave() {
  away_ = true;
  engine_.OnBackground();
}

// Back on screen: the time away is no jump in game time.
void FrameLoop::Return() {
  away_ = false;
  engine_.OnForeground();
  last_ = SDL_GetPerformanceCounter();
}

void FrameLoop::SetAway(bool away) {
  if (away && !away_) Leave();
  if (!away && away_) Return();
}

void FrameLoop::NoteDrawnFrame(float ms) {
  if (drawnMs_.size() < kKeptTimes) drawnMs_.push_back(ms);
  else drawnMs_[nextTime_] = ms;
  nextTime_ = (nextTime_ + 1) % kKeptTimes;
}

std::vector<float> FrameLoop::drawnFrameMs() const {
  if (drawnMs_.size() < kKeptTimes) return drawnMs_;
  std::vector<float> out(drawnMs_.begin() + std::ptrdiff_t(nextTime_), drawnMs_.end());
  out.insert(out.end(), drawnMs_.begin(), drawnMs_.begin() + std::ptrdiff_t(nextTime_));
  return out;
}

bool FrameLoop::Step() {
  if (engine_.quitRequested() || StopSignalled()) return false;
  if (!engine_.headless()) {
    bool away = away_;
    if (!Pump(engine_, &away, desc_.fixedDpi)) return false;
    SetAway(away);
  }
  if (away_) return true;
  float dt = kFixedStep;
  if (!engine_.headless()) {
    const Uint64 now = SDL_GetPerformanceCounter();
    // A stall (window dragged, a slow frame) is not a jump in game time.
    if (!desc_.fixedStep) dt = std::clamp(float(Seconds(now - last_)), 0.0f, 0.1f);
    last_ = now;
  }
  RunFrame(dt);
  return !engine_.quitRequested();
}

void FrameLoop::RunFrame(float dt) {
  const Uint64 started = SDL_GetPerformanceCounter();
  engine_.Frame(dt);
  if (engine_.frameDrawn()) NoteDrawnFrame(float(Seconds(SDL_GetPerformanceCounter() - started) * 1000));
  if (framesRun_++ == 0) engine_.log().Line(kFirstFrameLine);
}

}  // namespace eng

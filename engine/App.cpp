#include "engine/App.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/AssetLookup.h"
#include "engine/Player.h"

namespace eng {

namespace {

constexpr float kFixedStep = 1.0f / 60.0f;
// Marks in the log when the first frame is on screen (start-up is measured to it).
constexpr const char* kFirstFrameLine = "First frame shown";

bool ParseSize(std::string_view s, int* w, int* h) {
  auto x = s.find('x');
  if (x == std::string_view::npos) return false;
  auto a = std::from_chars(s.data(), s.data() + x, *w);
  auto b = std::from_chars(s.data() + x + 1, s.data() + s.size(), *h);
  return a.ec == std::errc() && b.ec == std::errc() && a.ptr == s.data() + x && b.ptr == s.data() + s.size() &&
         *w >= 64 && *h >= 64 && *w <= 8192 && *h <= 8192;
}

// The density a window lays out with: --dpi when given, else the display's.
float WindowDpi(Engine& engine, float fixedDpi) {
  return fixedDpi > 0 ? fixedDpi : engine.renderer().DisplayDpi();
}

// A window resized, made fullscreen or moved to a display of other pixels: the
// scene is laid out again for the pixels it now has.
void FitToWindow(Engine& engine, float fixedDpi) {
  int w = 0, h = 0;
  if (engine.renderer().WindowSizeChanged(&w, &h)) engine.Resize(w, h, WindowDpi(engine, fixedDpi));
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

// Real events into the engine's input queue; false when the window closes.
bool PumpEvents(Engine& engine, bool* away, float fixedDpi = 0) {
  SDL_Event e;
  const float h = float(engine.screenHeight());
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: return false;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND: *away = true; break;
      case SDL_APP_DIDENTERFOREGROUND: *away = false; break;
      case SDL_WINDOWEVENT: NoteWindowEvent(engine, e.window, away, fixedDpi); break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
          engine.input().Push({InputKind::PointerDown, {float(e.button.x), h - float(e.button.y)}});
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          engine.input().Push({InputKind::PointerUp, {float(e.button.x), h - float(e.button.y)}});
        break;
      case SDL_MOUSEMOTION:
        engine.input().Push({InputKind::PointerMove, {float(e.motion.x), h - float(e.motion.y)}});
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
          engine.input().Push({InputKind::Back, {}});
        if (!e.key.repeat && IsFullscreenKey(e.key)) engine.renderer().ToggleFullscreen();
        break;
      default: break;
    }
  }
  return true;
}

int RunScenario(Engine& engine, Player& player, const AppOptions& o) {
  PlayLoop loop;
  loop.maxFrames = o.maxFrames;
  if (!engine.headless()) loop.pump = [fixedDpi = o.desc.dpi](Engine& e) {
    bool away = false;  // a scenario plays on, seen or not
    return PumpEvents(e, &away, fixedDpi);
  };
  PlayResult r = Play(engine, player, loop);
  if (r.status != Player::Status::Failed) return 0;
  std::fprintf(stderr, "play: %s\n", r.message.c_str());
  return 1;
}

// How to play a recording back: the options that decide what a run does.
std::vector<std::string> ReplayHeader(const AppOptions& o, const std::string& first) {
  char line[256];
  std::snprintf(line, sizeof line, "replay with: crayon-corner --headless --size %dx%d --dpi %d --seed %llu --platform %s --scene %s --play FILE",
                o.desc.width, o.desc.height, int(o.desc.dpi > 0 ? o.desc.dpi : DefaultDpiForSize(o.desc.width, o.desc.height)),
                static_cast<unsigned long long>(o.desc.seed), PlatformName(o.desc.platform), first.c_str());
  return {"recorded by crayon-corner --record: every frame's input, one 1/60 s frame each", line};
}

double Seconds(Uint64 ticks) { return double(ticks) / double(SDL_GetPerformanceFrequency()); }

// Off screen the game costs nothing: the music holds, the settings are saved, and
// no frame runs until the window or the app comes back. False if it closed.
bool WaitWhileAway(Engine& engine, float fixedDpi) {
  engine.OnBackground();
  bool away = true;
  while (away) {
    SDL_Event e;
    if (!SDL_WaitEvent(&e)) continue;
    SDL_PushEvent(&e);  // PumpEvents sees it again, so input and quit are not lost
    if (!PumpEvents(engine, &away, fixedDpi)) return false;
  }
  engine.OnForeground();
  return true;
}

// Frames at the display's pace: a frame that draws waits for vsync when it
// presents; one with nothing to draw sleeps out the rest of its sixtieth.
int RunFree(Engine& engine, const AppOptions& o, Log& log) {
  const bool fixed = !o.recordFile.empty();  // a recording replays in fixed steps, so it is made in them
  Uint64 last = SDL_GetPerformanceCounter();
  double next = Seconds(last);
  for (long frame = 0; !engine.quitRequested(); ++frame) {
    if (o.maxFrames >= 0 && frame >= o.maxFrames) break;
    float dt = kFixedStep;
    if (!engine.headless()) {
      bool away = false;
      if (!PumpEvents(engine, &away, o.desc.dpi)) break;
      if (away && !WaitWhileAway(engine, o.desc.dpi)) break;
      Uint64 now = SDL_GetPerformanceCounter();
      dt = float(Seconds(now - last));
      dt = std::clamp(dt, 0.0f, 0.1f);  // a stall (window dragged, app away) is not a jump in game time
      last = now;
      if (fixed) dt = kFixedStep;
    }
    engine.Frame(dt);
    if (frame == 0) log.Line(kFirstFrameLine);
    if (!engine.headless()) {
      double now = Seconds(SDL_GetPerformanceCounter());
      next = std::max(next + kFixedStep, now - kFixedStep);  // after a stall, no burst of catching up
      if (next > now) SDL_Delay(Uint32((next - now) * 1000));
    }
  }
  return 0;
}

}  // namespace

const char* UsageText() {
  return "usage: crayon-corner [--headless] [--size WxH] [--data-dir DIR] [--seed N]\n"
         "                     [--dpi N]\n"
         "                     [--platform desktop|android|ios|editor] [--play FILE]\n"
         "                     [--frames N] [--scene NAME] [--record FILE]\n"
         "                     [--assets DIR] [--version]\n";
}

std::optional<AppOptions> ParseArgs(int argc, char** argv, std::string* error, bool* help) {
  AppOptions o;
  *help = false;
  auto fail = [&](std::string why) {
    *error = std::move(why);
    return std::nullopt;
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--help" || a == "-h") {
      *help = true;
      return o;
    } else if (a == "--headless") {
      o.desc.headless = true;
    } else if (a == "--size") {
      const char* v = value();
      if (!v || !ParseSize(v, &o.desc.width, &o.desc.height)) return fail("--size takes WxH, e.g. 1280x720");
    } else if (a == "--data-dir") {
      const char* v = value();
      if (!v) return fail("--data-dir takes a folder");
      o.desc.dataDir = v;
    } else if (a == "--assets") {
      const char* v = value();
      if (!v || !*v) return fail("--assets takes a folder");
      o.desc.assetsDir = v;
    } else if (a == "--seed") {
      const char* v = value();
      std::uint64_t seed = 0;
      if (!v || std::from_chars(v, v + std::strlen(v), seed).ec != std::errc()) return fail("--seed takes a number");
      o.desc.seed = seed;
      o.seeded = true;
    } else if (a == "--dpi") {
      const char* v = value();
      int dpi = 0;
      auto r = v ? std::from_chars(v, v + std::strlen(v), dpi) : std::from_chars_result{};
      if (!v || r.ec != std::errc() || *r.ptr != '\0' || dpi < 60 || dpi > 1000)
        return fail("--dpi takes a whole number from 60 to 1000");
      o.desc.dpi = float(dpi);
    } else if (a == "--platform") {
      const char* v = value();
      auto p = v ? ParsePlatform(v) : std::nullopt;
      if (!p) return fail("--platform takes desktop, android, ios or editor");
      o.desc.platform = *p;
    } else if (a == "--play") {
      const char* v = value();
      if (!v) return fail("--play takes a scenario file");
      o.playFile = v;
    } else if (a == "--record") {
      const char* v = value();
      if (!v) return fail("--record takes a file to write");
      o.recordFile = v;
    } else if (a == "--frames") {
      const char* v = value();
      if (!v || std::from_chars(v, v + std::strlen(v), o.maxFrames).ec != std::errc() || o.maxFrames < 0)
        return fail("--frames takes a number");
    } else if (a == "--scene") {
      const char* v = value();
      if (!v) return fail("--scene takes a scene name");
      o.startScene = v;
    } else {
      return fail("unknown option " + std::string(a));
    }
  }
  return o;
}

int RunApp(const AppOptions& options, const GameDefinition& game, Log& log) {
  std::optional<Player> player;
  if (!options.playFile.empty()) {
    std::ifstream in(options.playFile);
    if (!in) {
      std::fprintf(stderr, "play: cannot read %s\n", options.playFile.c_str());
      return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    player = Player::Parse(text.str(), &error);
    if (!player) {
      std::fprintf(stderr, "play: %s\n", error.c_str());
      return 2;
    }
  }
  AppOptions o = options;
  if (!o.seeded) o.desc.seed = std::random_device{}();
  if (!o.desc.headless) o.desc.vsync = true;
  if (!ChooseAssetsDir(o.desc, log)) return 2;  // a screen of placeholders helps nobody
  auto engine = Engine::Create(o.desc, log);
  if (!engine) return 1;
  game.registerScenes(*engine);
  if (!engine->headless()) {
    // The window may have more pixels than asked for (high-DPI), and the display its own density.
    int w = engine->screenWidth(), h = engine->screenHeight();
    engine->renderer().WindowSizeChanged(&w, &h);
    float dpi = WindowDpi(*engine, o.desc.dpi);
    if (dpi > 0 || w != engine->screenWidth() || h != engine->screenHeight()) engine->Resize(w, h, dpi);
  }
  std::string first = o.startScene.empty() ? game.firstScene : o.startScene;
  if (!engine->HasScene(first)) {
    std::fprintf(stderr, "crayon-corner: no scene named %s\n", first.c_str());
    return 1;
  }
  std::unique_ptr<InputRecorder> recorder;
  if (!o.recordFile.empty()) {
    recorder = std::make_unique<InputRecorder>(o.recordFile, ReplayHeader(o, first));
    if (!recorder->ok()) {
      std::fprintf(stderr, "record: cannot write %s\n", o.recordFile.c_str());
      return 1;
    }
    engine->input().SetObserver([&](const std::vector<InputEvent>& events) { recorder->Frame(events); });
  }
  engine->LoadSceneNow(first);
  int code = player ? RunScenario(*engine, *player, o) : RunFree(*engine, o, log);
  engine->input().SetObserver(nullptr);
  engine->Quit();
  return code;
}

}  // namespace eng

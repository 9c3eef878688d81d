#include "engine/App.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/AssetLookup.h"
#include "engine/DataDir.h"
#include "engine/DataFolderMove.h"
#include "engine/FrameLoop.h"
#include "engine/Language.h"
#include "engine/Player.h"
#include "engine/StopSignals.h"

namespace eng {

namespace {

bool ParseSize(std::string_view s, int* w, int* h) {
  auto x = s.find('x');
  if (x == std::string_view::npos) return false;
  auto a = std::from_chars(s.data(), s.data() + x, *w);
  auto b = std::from_chars(s.data() + x + 1, s.data() + s.size(), *h);
  return a.ec == std::errc() && b.ec == std::errc() && a.ptr == s.data() + x && b.ptr == s.data() + s.size() &&
         *w >= 64 && *h >= 64 && *w <= 8192 && *h <= 8192;
}

// CC_FRAME_TIMES=FILE: how long each drawn frame took, one a line in milliseconds,
// written at the end of a run in a window (bench/web compares a page's with it).
void WriteFrameTimes(const FrameLoop& loop) {
  const char* file = std::getenv("CC_FRAME_TIMES");
  if (!file || !*file) return;
  std::ofstream out(file);
  for (float ms : loop.drawnFrameMs()) out << ms << "\n";
}

int RunScenario(Engine& engine, Player& player, const AppOptions& o) {
  FrameLoop frames(engine, {.fixedDpi = o.desc.dpi, .fixedStep = true});
  PlayLoop loop;
  loop.maxFrames = o.maxFrames;
  loop.frame = [&frames](Engine&) { frames.RunFrame(FrameLoop::kFixedStep); };
  loop.pump = [fixedDpi = o.desc.dpi](Engine& e) {
    if (StopSignalled()) return false;  // a stop signal ends the play as a closed window does
    if (e.headless()) return true;
    bool away = false;  // a scenario plays on, seen or not
    return FrameLoop::Pump(e, &away, fixedDpi);
  };
  PlayResult r = Play(engine, player, loop);
  WriteFrameTimes(frames);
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

// The one frame step, paced to the display: a frame that draws waits for vsync
// when it presents; one with nothing to draw sleeps out the rest of its
// sixtieth; off screen the loop sleeps until an event comes.
int RunFree(Engine& engine, const AppOptions& o) {
  // A recording replays in fixed steps, so it is made in them.
  FrameLoop loop(engine, {.fixedDpi = o.desc.dpi, .fixedStep = !o.recordFile.empty()});
  const double frequency = double(SDL_GetPerformanceFrequency());
  double next = double(SDL_GetPerformanceCounter()) / frequency;
  while (o.maxFrames < 0 || loop.framesRun() < o.maxFrames) {
    if (!loop.Step()) break;
    if (engine.headless()) continue;
    if (loop.away()) {
      SDL_WaitEventTimeout(nullptr, 500);
      continue;
    }
    const double now = double(SDL_GetPerformanceCounter()) / frequency;
    next = std::max(next + FrameLoop::kFixedStep, now - FrameLoop::kFixedStep);  // after a stall, no burst of catching up
    if (next > now) SDL_Delay(Uint32((next - now) * 1000));
  }
  WriteFrameTimes(loop);
  return 0;
}

// The window may have more pixels than asked for (high-DPI), and the display its own density.
void MatchWindowAtStart(Engine& engine, float fixedDpi) {
  int w = engine.screenWidth(), h = engine.screenHeight();
  engine.renderer().WindowSizeChanged(&w, &h);
  float dpi = FrameLoop::WindowDpi(engine, fixedDpi);
  if (dpi > 0 || w != engine.screenWidth() || h != engine.screenHeight()) engine.Resize(w, h, dpi);
}

int RunMonkey(Engine& engine, const AppOptions& o, const GameDefinition& game) {
  MonkeyRules rules = game.monkey;
  if (!o.recordFile.empty()) {  // a recording holds input only
    rules.resizes = rules.saveFailures = false;
    rules.checkWayOut = nullptr;
    rules.checkEnd = nullptr;
  }
  Monkey monkey(o.desc.seed, o.monkeyEvents, rules);
  MonkeyResult r = monkey.Run(engine, [&] {
    if (StopSignalled()) return false;
    bool away = false;  // the monkey plays on, seen or not
    return engine.headless() || FrameLoop::Pump(engine, &away, o.desc.dpi);
  });
  if (!r.ok)
    std::fprintf(stderr, "monkey: seed %llu at %dx%d, %s\n", static_cast<unsigned long long>(o.desc.seed),
                 engine.screenWidth(), engine.screenHeight(), r.failure.c_str());
  std::printf("%s\n", Monkey::Summary(r).c_str());
  std::fflush(stdout);
  return r.ok ? 0 : 1;
}

}  // namespace

const char* UsageText() {
  return "usage: crayon-corner [OPTION]...\n"
         "A learning game for young children: tracing, painting and a memory game.\n"
         "In the game: F11 or Alt+Enter switches fullscreen, M mutes and unmutes, Escape goes back.\n"
         "\n"
         "  --fullscreen       start fullscreen\n"
         "  --mute             start with the music and the sounds off\n"
         "  --language CODE    this run's language: en de fr es it nl pt pl sv da nb tr (default: the one chosen)\n"
         "  --export DIR       write every painted picture and every tracing into DIR as PNG files, then stop\n"
         "  --data-dir DIR     where settings, strokes and pictures are kept (default: the per-user data folder)\n"
         "  --size WxH         window size in pixels (default: the last window's, or 1280x720; fitted to the screen)\n"
         "  --dpi N            screen density in dots per inch, 60 to 1000 (default: the display's; where it reports\n"
         "                     none, and with --headless, the usual density of a device of that size: 480x320 160,\n"
         "                     854x480 240, 1280x720 320, 1920x1080 480, 2560x1600 320, 1024x768 160, other sizes 160)\n"
         "  --renderer R       how the window draws: auto (the default: SDL's software renderer where OpenGL\n"
         "                     rasterises on the CPU, else the accelerated one), accelerated or software\n"
         "  --version          print the version and stop\n"
         "  --help             print this list and stop\n"
         "\n"
         "For development and testing:\n"
         "  --headless         no window: offscreen rendering, fixed 1/60 s frames, silent audio\n"
         "  --platform P       desktop, android, ios (the phone layout with a stand-in banner) or editor (no ads)\n"
         "  --scene NAME       start in this scene instead of the splash screen\n"
         "  --seed N           seed for the random choices (card colours, card order)\n"
         "  --assets DIR       take the pictures, sounds and fonts from DIR (a folder with manifest.txt)\n"
         "  --frames N         stop after N frames\n"
         "  --play FILE        play a scenario\n"
         "  --record FILE      write every frame's input as a scenario that --play replays\n"
         "  --monkey N         a random-input run of N gestures with invariant checks\n"
         "  --verbose          print every log line on the terminal, not only warnings\n"
         "  --log FILE         write the log to FILE instead of the per-user state folder\n";
}

namespace {

// A whole decimal number from lo to hi and nothing else: "1.5", "0x10", "12abc",
// " 3" and numbers past the range are refused, never cut down to something else.
template <class T>
bool ParseWhole(const char* v, T lo, T hi, T* out) {
  if (!v || !*v) return false;
  T n{};
  auto r = std::from_chars(v, v + std::strlen(v), n);
  if (r.ec != std::errc() || *r.ptr != '\0' || n < lo || n > hi) return false;
  *out = n;
  return true;
}

bool NonEmpty(const char* v) { return v && *v; }

// One option with a value: takes it into the options, or says what it takes.
struct ValueOption {
  std::string_view name;
  const char* takes;  // the message for a missing or bad value
  bool (*take)(const char* v, AppOptions& o);
};

constexpr ValueOption kValueOptions[] = {
    {"--size", "WxH, each side a whole number from 64 to 8192, e.g. 1280x720",
     [](const char* v, AppOptions& o) { return v && ParseSize(v, &o.desc.width, &o.desc.height) && (o.sized = true); }},
    {"--data-dir", "a folder",
     [](const char* v, AppOptions& o) { return NonEmpty(v) && (o.desc.dataDir = v, true); }},
    {"--assets", "a folder", [](const char* v, AppOptions& o) { return NonEmpty(v) && (o.desc.assetsDir = v, true); }},
    {"--seed", "a whole number from 0 to 18446744073709551615",
     [](const char* v, AppOptions& o) {
       return ParseWhole<std::uint64_t>(v, 0, UINT64_MAX, &o.desc.seed) && (o.seeded = true);
     }},
    {"--dpi", "a whole number from 60 to 1000",
     [](const char* v, AppOptions& o) {
       int dpi = 0;
       return ParseWhole(v, 60, 1000, &dpi) && (o.desc.dpi = float(dpi), true);
     }},
    {"--platform", "desktop, android, ios or editor",
     [](const char* v, AppOptions& o) {
       auto p = v ? ParsePlatform(v) : std::nullopt;
       return p && (o.desc.platform = *p, true);
     }},
    {"--language", "a language code",
     [](const char* v, AppOptions& o) { return NonEmpty(v) && (o.language = v, true); }},
    {"--renderer", "auto, accelerated or software",
     [](const char* v, AppOptions& o) {
       auto k = v ? ParseRendererKind(v) : std::nullopt;
       return k && (o.desc.renderer = *k, true);
     }},
    {"--play", "a scenario file", [](const char* v, AppOptions& o) { return NonEmpty(v) && (o.playFile = v, true); }},
    {"--record", "a file to write", [](const char* v, AppOptions& o) { return NonEmpty(v) && (o.recordFile = v, true); }},
    {"--frames", "a whole number from 0 to 1000000000",
     [](const char* v, AppOptions& o) { return ParseWhole(v, 0L, 1000000000L, &o.maxFrames); }},
    {"--monkey", "a number of events from 1 to 100000000",
     [](const char* v, AppOptions& o) { return ParseWhole(v, 1L, 100000000L, &o.monkeyEvents); }},
    {"--scene", "a scene name", [](const char* v, AppOptions& o) { return NonEmpty(v) && (o.startScene = v, true); }},
    {"--log", "a file to write", [](const char* v, AppOptions& o) { return NonEmpty(v) && (o.logFile = v, true); }},
    {"--export", "a folder", [](const char* v, AppOptions& o) { return NonEmpty(v) && (o.exportDir = v, true); }},
};

}  // namespace

std::optional<AppOptions> ParseArgs(int argc, char** argv, std::string* error, bool* help) {
  AppOptions o;
  *help = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--help" || a == "-h") {
      *help = true;
      return o;
    }
    if (bool* flag = a == "--headless" ? &o.desc.headless : a == "--verbose" ? &o.verbose
                    : a == "--fullscreen" ? &o.desc.fullscreen : a == "--mute" ? &o.desc.muted : nullptr) {
      *flag = true;
      continue;
    }
    auto opt = std::find_if(std::begin(kValueOptions), std::end(kValueOptions),
                            [&](const ValueOption& v) { return v.name == a; });
    if (opt == std::end(kValueOptions)) {
      *error = "unknown option " + std::string(a);
      return std::nullopt;
    }
    const char* v = i + 1 < argc ? argv[++i] : nullptr;
    if (!opt->take(v, o)) {
      *error = std::string(a) + " takes " + opt->takes + (v ? ", not \"" + std::string(v) + "\"" : "");
      return std::nullopt;
    }
  }
  return o;
}

namespace {

// Whether the folder exists or can be made, and a file can be written in it.
std::string DataDirProblem(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return "cannot create the data folder " + dir.string() + ": " + ec.message();
  const std::filesystem::path probe = dir / ".write-check.tmp";  // removed at start-up if left behind
  std::FILE* f = std::fopen(probe.string().c_str(), "wb");
  const int err = errno;
  if (f) std::fclose(f);
  std::filesystem::remove(probe, ec);
  if (!f) return "cannot write in the data folder " + dir.string() + ": " + std::error_code(err, std::generic_category()).message();
  return "";
}

// Every check that a bad command line fails, made before a window opens; "" when all pass.
std::string StartProblem(AppOptions& o, const GameDefinition& game, std::optional<Player>& player) {
  const std::string first = o.startScene.empty() ? game.firstScene : o.startScene;
  if (!game.scenes.empty() && std::find(game.scenes.begin(), game.scenes.end(), first) == game.scenes.end())
    return "no scene named \"" + first + "\"";
  if (!o.playFile.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(o.playFile, ec)) return "play: " + o.playFile + " is not a scenario file";
    std::ifstream in(o.playFile);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) return "play: cannot read " + o.playFile;
    std::string error;
    player = Player::Parse(text.str(), &error);
    if (!player) return "play: " + error;
  }
  if (!o.language.empty() && !FindLanguage(o.language))
    return "--language takes one of " + LanguageCodes() + ", not \"" + o.language + "\"";
  if (o.desc.dataDir.empty()) o.desc.dataDir = DataDir::DefaultRoot();
  return "";
}

// One line when the data folder cannot be ours alone: another copy holds it, or
// its lock cannot be taken or checked, so a copy could be writing there unseen.
std::string LockProblem(const TakenDataFolder& data) {
  if (data.lock.held()) return "";
  if (data.lock.busy()) return "another copy of the game is using the data folder " + data.folder.string();
  return "cannot lock the data folder " + data.folder.string() + " (" + (data.folder / ".lock").string() + ": " +
         data.lock.problem() + "), so another copy may be using it; remove that file if none is";
}

}  // namespace

LogPlan PlanLogFor(const AppOptions& o) {
  return PlanLog(o.desc.headless, o.verbose, o.logFile, std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

int RunApp(const AppOptions& options, const GameDefinition& game, Log& log) {
  InstallStopSignals();
  AppOptions o = options;
  std::optional<Player> player;
  const bool defaultFolder = o.desc.dataDir.empty();
  std::string startProblem = StartProblem(o, game, player);
  // Before the log, the assets and the data folder's lock: a game nobody can see
  // must not hold the folder from the next start.
  if (startProblem.empty() && !o.desc.headless) startProblem = WindowDisplayProblem(o.desc.appId);
  if (!startProblem.empty()) {
    std::fprintf(stderr, "crayon-corner: %s\n", startProblem.c_str());
    return 2;
  }
  std::optional<FileFaultPlan> fault;
  if (const char* text = std::getenv("CC_FILE_FAULT"); text && *text) {
    fault = ParseFileFault(text);
    if (!fault) {
      std::fprintf(stderr, "crayon-corner: CC_FILE_FAULT takes \"STEP NAME N ACTION\", not \"%s\"\n", text);
      return 2;
    }
  }
  // The folder is taken (and an old one moved) before anything is written, the
  // log file included: a copy that stops here leaves no trace. Its lines wait for
  // the log; the lock holds until the run ends.
  Log early;
  early.SetEcho(false);
  early.SetCapture(true);
  TakenDataFolder data =
      TakeDataFolder({o.desc.dataDir, defaultFolder ? DataDir::LegacyRoot() : std::filesystem::path(), game.dataFileGroup},
                     early);
  std::string problem = data.lock.busy() ? "" : DataDirProblem(data.folder);  // a folder that cannot be used is a bad option
  if (problem.empty() && !(problem = LockProblem(data)).empty()) {
    std::fprintf(stderr, "crayon-corner: %s\n", problem.c_str());
    return 3;
  }
  if (problem.empty()) problem = StartLog(PlanLogFor(o), log);
  log.Replay(early);
  if (!problem.empty()) {
    std::fprintf(stderr, "crayon-corner: %s\n", problem.c_str());
    return 2;
  }
  if (!o.seeded) o.desc.seed = std::random_device{}();
  const std::string first = o.startScene.empty() ? game.firstScene : o.startScene;
  std::unique_ptr<InputRecorder> recorder;
  if (!o.recordFile.empty()) {
    recorder = std::make_unique<InputRecorder>(o.recordFile, ReplayHeader(o, first));
    if (!recorder->ok()) {
      std::fprintf(stderr, "crayon-corner: record: cannot write %s\n", o.recordFile.c_str());
      return 2;
    }
  }
  // A run that measures its frames (CC_FRAME_TIMES) presents without waiting for the
  // display, so each time is the frame's own work.
  const char* times = std::getenv("CC_FRAME_TIMES");
  if (!o.desc.headless) o.desc.vsync = !(times && *times);
  // A family's window fits the screen and opens as it was left; scripted and random
  // runs keep the exact size their coordinates were made for.
  if (!o.desc.headless && o.playFile.empty() && o.recordFile.empty() && o.monkeyEvents < 0) {
    o.desc.fitWindow = true;
    o.desc.rememberWindow = !o.sized;
  }
  if (!ChooseAssetsDir(o.desc, log)) return 2;  // a screen of placeholders helps nobody
  o.desc.dataDir = data.folder;
  // CC_DRAW_EVERY_FRAME=1: headless, every frame that changes is drawn, read back
  // or not, so the decode pool and the prefetch run as they do in a window (the
  // sanitizer monkeys use it; it costs the drawing of every frame).
  // Its prefetches go to worker threads, as in a window, so the sanitizers see them.
  if (const char* every = std::getenv("CC_DRAW_EVERY_FRAME"); every && std::string_view(every) == "1") {
    o.desc.drawUnreadFrames = true;
    o.desc.jobThreads = 2;
  }
  auto engine = Engine::Create(o.desc, log);
  if (!engine) return 1;
  if (fault) engine->data().SetFaultHook(MakeFileFaultHook(*fault));
  engine->SetLanguage(ChooseLanguage(engine->settings(), o.language, PlatformLanguage()));
  log.Line("Language: " + engine->language() + (o.language.empty() ? "" : " (--language, for this run)"));
  game.registerScenes(*engine);
  if (!engine->headless()) MatchWindowAtStart(*engine, o.desc.dpi);
  if (!engine->HasScene(first)) {
    std::fprintf(stderr, "crayon-corner: no scene named %s\n", first.c_str());
    return 2;
  }
  if (recorder) engine->input().SetObserver([&](const std::vector<InputEvent>& events) { recorder->Frame(events); });
  engine->LoadSceneNow(first);
  int code = player                 ? RunScenario(*engine, *player, o)
             : o.monkeyEvents > 0 ? RunMonkey(*engine, o, game)
                                  : RunFree(*engine, o);
  engine->input().SetObserver(nullptr);
  engine->Quit();
  return code;
}

}  // namespace eng

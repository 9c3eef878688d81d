// The game as a process, beside the minimal SDL program (bench/reference), in
// pairs run one after the other so that machine noise falls on both sides:
//  - start-up to the first frame, headless and in a window;
//  - idle CPU of a still screen in a window (run under xvfb-run, or any display);
//  - peak resident memory of the tracing scene, headless at 1280x720, with no
//    strokes and with 1,000 strokes on its letter;
//  - peak resident memory of every scene in a window at 1280x720 (the grid
//    unpainted and with 52 painted pictures, the painting scene with 1,000
//    strokes), against the minimal SDL program's.
// Each reports min, median and max of the per-pair ratios (or values). Start-up
// is the time from starting the process to its log line "First frame shown".
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/ScratchFolder.h"
#include "bench/Spread.h"
#include "bench/StrokeFixture.h"
#include "common/SettingsKeys.h"
#include "common/PaintingGameImageID.h"
#include "common/TracingGameImageID.h"
#include "engine/Engine.h"
#include "engine/FloatListCodec.h"
#include "ui/Snapshot.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
  double wall = 0;     // seconds from start to exit (or to the second CPU reading)
  double cpu = 0;      // seconds of CPU between the two readings (idle runs)
  double maxRssMb = 0;
};

double CpuSecondsOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string s((std::istreambuf_iterator<char>(in)), {});
  auto close = s.rfind(')');
  if (close == std::string::npos) return 0;
  std::vector<std::string> f;
  std::string cur;
  for (char c : s.substr(close + 2)) {
    if (c == ' ') f.push_back(cur), cur.clear();
    else cur += c;
  }
  if (f.size() < 13) return 0;  // utime and stime are fields 14 and 15 of the line
  return double(std::stoll(f[11]) + std::stoll(f[12])) / double(sysconf(_SC_CLK_TCK));
}

// Both programs log this line once their first frame is on screen.
constexpr const char* kFirstFrame = "First frame shown";

// Seconds until `line` appears in what the process writes to standard error.
double SecondsUntilLine(int fd, Clock::time_point t0, const std::string& line) {
  std::string seen;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
    seen.append(buffer, size_t(n));
    if (seen.find(line) != std::string::npos) return std::chrono::duration<double>(Clock::now() - t0).count();
  }
  return -1;
}

// Runs `args`; with idleFrom >= 0 the process is measured from idleFrom to
// idleFrom + idleFor seconds and then ended. `firstFrame` gets the seconds to its
// first frame.
Run Spawn(const std::vector<std::string>& args, double idleFrom = -1, double idleFor = 0, double* firstFrame = nullptr) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int err[2];
  if (pipe(err) != 0) return {};
  auto t0 = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(firstFrame ? err[1] : ::open("/dev/null", O_WRONLY), 2);
    close(err[0]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(err[1]);
  if (firstFrame) *firstFrame = SecondsUntilLine(err[0], t0, kFirstFrame);
  Run r;
  if (idleFrom >= 0) {
    std::this_thread::sleep_for(std::chrono::duration<double>(idleFrom));
    double c0 = CpuSecondsOf(pid);
    std::this_thread::sleep_for(std::chrono::duration<double>(idleFor));
    r.cpu = CpuSecondsOf(pid) - c0;
    kill(pid, SIGKILL);
  }
  if (firstFrame) kill(pid, SIGKILL);  // what comes after the first frame is not start-up
  close(err[0]);
  int status = 0;
  rusage use{};
  wait4(pid, &status, 0, &use);
  r.wall = std::chrono::duration<double>(Clock::now() - t0).count();
  r.maxRssMb = double(use.ru_maxrss) / 1024.0;
  return r;
}


ScratchFolder& Scratch() {
  static ScratchFolder folder("cc-bench-process");
  return folder;
}

std::vector<std::string> Game(std::vector<std::string> extra, const std::string& data = "empty") {
  std::vector<std::string> a{CC_GAME_EXE, "--data-dir", (Scratch().root / data).string()};
  a.insert(a.end(), extra.begin(), extra.end());
  return a;
}

std::vector<std::string> Reference(std::vector<std::string> extra) {
  std::vector<std::string> a{CC_REFERENCE_EXE};
  a.insert(a.end(), extra.begin(), extra.end());
  return a;
}

bool HaveDisplay(benchmark::State& state) {
  if (std::getenv("DISPLAY")) return true;
  state.SkipWithError("no display: run under xvfb-run");
  return false;
}

constexpr int kPairs = 7;

void Startup(benchmark::State& state, bool headless) {
  std::vector<std::string> mode = headless ? std::vector<std::string>{"--headless"} : std::vector<std::string>{};
  mode.insert(mode.end(), {"--frames", "2"});
  std::vector<double> ratios, game, ref;
  for (auto _ : state) {
    for (int i = 0; i < kPairs; ++i) {
      double r = 0, g = 0;
      Spawn(Reference(mode), -1, 0, &r);
      Spawn(Game(mode), -1, 0, &g);
      ratios.push_back(g / r);
      game.push_back(g * 1e3);
      ref.push_back(r * 1e3);
    }
  }
  ReportSpread(state, "ratio", ratios);
  ReportSpread(state, "game_ms", game);
  ReportSpread(state, "ref_ms", ref);
}

void BM_StartupHeadless(benchmark::State& state) { Startup(state, true); }
void BM_StartupWindow(benchmark::State& state) {
  if (HaveDisplay(state)) Startup(state, false);
}
BENCHMARK(BM_StartupHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

// A still scene in a window: CPU per second of wall time, from 2 s after the start
// (the splash has gone, the scene has settled) for 3 s.
void IdleCpu(benchmark::State& state, const std::string& scene, const std::string& data) {
  if (!HaveDisplay(state)) return;
  std::vector<double> ratios, game, ref;
  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) {
      double r = Spawn(Reference({}), 2, 3).cpu / 3;
      double g = Spawn(Game({"--scene", scene}, data), 2, 3).cpu / 3;
      ratios.push_back(g / std::max(r, 1e-4));
      game.push_back(g * 100);
      ref.push_back(r * 100);
    }
  }
  ReportSpread(state, "ratio", ratios);
  ReportSpread(state, "game_pct", game);
  ReportSpread(state, "ref_pct", ref);
}

void PrepareData() {
  static bool done = false;
  if (done) return;
  done = true;
  for (const char* name : {"empty", "full"}) {
    eng::Log log;
    log.SetEcho(false);
    eng::EngineDesc d;
    d.dataDir = Scratch().root / name;
    auto e = eng::Engine::Create(d, log);
    e->settings().SetInt(keys::TracingingGameImageId, TGID_A);
    e->settings().Save();
    if (std::string(name) == "full") WriteStrokeFiles(e->data(), "AA", MakeStrokes(1000, 100));
  }
}

void BM_IdleCpuMenu(benchmark::State& state) {
  PrepareData();
  IdleCpu(state, "MenuScreen", "empty");
}
void BM_IdleCpuTracing(benchmark::State& state) {
  PrepareData();
  IdleCpu(state, "TracingGame", "empty");
}
void BM_IdleCpuTracing1000(benchmark::State& state) {
  PrepareData();
  IdleCpu(state, "TracingGame", "full");
}
BENCHMARK(BM_IdleCpuMenu)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleCpuTracing)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleCpuTracing1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Peak resident memory of two seconds in the tracing scene, headless at 1280x720.
void PeakMemory(benchmark::State& state, const std::string& data) {
  PrepareData();
  std::vector<double> mb;
  for (auto _ : state)
    for (int i = 0; i < 3; ++i)
      mb.push_back(Spawn(Game({"--headless", "--size", "1280x720", "--scene", "TracingGame", "--frames", "120"}, data))
                       .maxRssMb);
  ReportSpread(state, "MB", mb);
}
void BM_PeakMemoryTracing(benchmark::State& state) { PeakMemory(state, "empty"); }
void BM_PeakMemoryTracing1000(benchmark::State& state) { PeakMemory(state, "full"); }
BENCHMARK(BM_PeakMemoryTracing)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemoryTracing1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The data folders of the scene memory rows: the painting scene on the apple
// with 1,000 strokes, and every picture painted (the grid shows 52 snapshots).
void PrepareSceneData() {
  static bool done = false;
  if (done) return;
  done = true;
  PrepareData();
  eng::Log log;
  log.SetEcho(false);
  for (const char* name : {"apple", "painted"}) {
    eng::EngineDesc d;
    d.dataDir = Scratch().root / name;
    auto e = eng::Engine::Create(d, log);
    e->settings().SetInt(keys::PaintingGameImageId, PGID_2);
    e->settings().Save();
    if (std::string(name) == "apple") {
      const StrokeSet s = MakeStrokes(1000, 100);
      e->data().WriteAtomic("LineDataXapple", eng::EncodeFloatLists(s.x));
      e->data().WriteAtomic("LineDataYapple", eng::EncodeFloatLists(s.y));
      e->data().WriteAtomic("LineColorapple", eng::EncodeFloatLists(s.color));
      continue;
    }
    eng::Image frame{1280, 720, std::vector<std::uint8_t>(size_t(1280) * 720 * 4, 180)};
    for (int id = 1; id <= 52; ++id) {
      const std::string picture = painting_items::ImageNameFor(id);
      ui::SaveSnapshot(e->data(), log, picture, frame, {0, 0, 900, 700}, ui::ThumbnailBoundsFor(picture, 1280, 720));
    }
  }
}

// Peak resident memory of every scene in a window (SDL's dummy video driver when
// there is no display), 1280x720, three seconds from the start, against the
// minimal SDL program's peak in the same run; three interleaved rounds.
void BM_PeakMemoryEveryScene(benchmark::State& state) {
  PrepareSceneData();
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
  struct Row {
    const char* name;
    const char* scene;
    const char* data;
  };
  const Row rows[] = {{"menu", "MenuScreen", "empty"},           {"tracing_menu", "TracingGameMenu", "empty"},
                      {"tracing", "TracingGame", "empty"},       {"tracing_1000", "TracingGame", "full"},
                      {"grid", "PaintingGameMenu", "empty"},     {"grid_52_painted", "PaintingGameMenu", "painted"},
                      {"painting_1000", "PaintingGame", "apple"}, {"matching", "MatchingGame", "empty"}};
  std::map<std::string, std::vector<double>> mb;
  for (auto _ : state)
    for (int round = 0; round < 3; ++round) {
      mb["reference"].push_back(Spawn(Reference({"--frames", "180"})).maxRssMb);
      for (const Row& r : rows)
        mb[r.name].push_back(
            Spawn(Game({"--size", "1280x720", "--scene", r.scene, "--frames", "180"}, r.data)).maxRssMb);
    }
  const double reference = Median(mb["reference"]);
  for (auto& [name, values] : mb) {
    ReportSpread(state, name + "_MB", values);
    if (name != "reference") state.counters[name + "_vs_reference"] = Median(values) / std::max(reference, 1.0);
  }
}
BENCHMARK(BM_PeakMemoryEveryScene)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

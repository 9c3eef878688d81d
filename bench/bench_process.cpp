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
// is the time from starting the process to its log line "First frame shown"; the
// peak memory is the child's own high-water mark, watched while it runs.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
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
  double cpu = 0;      // seconds of CPU between the two readings (idle runs); -1 not measured
  double maxRssMb = 0;  // its own peak resident size
  double firstFrame = -1;  // seconds to its first frame; -1 none seen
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

// Both programs log this line once their first frame is on screen (the game in a
// window only with --verbose: otherwise its lines go to its log file alone).
constexpr const char* kFirstFrame = "First frame shown";
// The tracing scene logs this when its demonstration is over and the screen is still.
constexpr const char* kDemonstrationOver = "ShowMe: demonstration over";

// Everything a child writes to standard error, read on a thread of its own so the
// child never blocks on a full pipe while it is measured; tells when a line came.
class ErrorReader {
 public:
  ErrorReader(int fd, Clock::time_point t0) : thread_([this, fd, t0] { Read(fd, t0); }) {}
  ~ErrorReader() { thread_.join(); }
  // Seconds from the start until `line` appeared; -1 when the child ended first.
  double WaitFor(const std::string& line) {
    std::unique_lock lock(mutex_);
    double at = -1;
    changed_.wait(lock, [&] { return ended_ || (at = SeenAt(line)) >= 0; });
    return at;
  }

 private:
  double SeenAt(const std::string& line) const {
    auto p = text_.find(line);
    if (p == std::string::npos) return -1;
    auto it = std::upper_bound(ends_.begin(), ends_.end(), std::make_pair(p, 1e300),
                               [](auto a, auto b) { return a.first < b.first; });
    return it == ends_.begin() ? ends_.front().second : std::prev(it)->second;
  }
  void Read(int fd, Clock::time_point t0) {
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
      std::lock_guard lock(mutex_);
      text_.append(buffer, size_t(n));
      ends_.emplace_back(text_.size(), std::chrono::duration<double>(Clock::now() - t0).count());
      changed_.notify_all();
    }
    close(fd);
    std::lock_guard lock(mutex_);
    ended_ = true;
    changed_.notify_all();
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string text_;
  std::vector<std::pair<size_t, double>> ends_;  // (bytes read so far, seconds) per read
  bool ended_ = false;
  std::thread thread_;
};

// The child's own peak resident size so far, in MB. Not ru_maxrss: a forked
// child's never drops below the size of the parent it was forked from, so it gives
// the benchmark's size, not the game's.
double PeakRssMb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

struct Measure {
  double idleFrom = -1;  // >= 0: CPU from idleFrom to idleFrom + idleFor seconds, then ended
  double idleFor = 0;
  std::string after;     // idleFrom counts from this line of standard error ("" from the start)
  bool firstFrame = false;  // ended at its first frame, whose time goes in Run::firstFrame
};

// Runs `args` as `m` asks; the peak memory is watched until it ends.
Run Spawn(const std::vector<std::string>& args, const Measure& m = {}) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int err[2];
  if (pipe(err) != 0) return {};
  auto t0 = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(err[1], 2);
    close(err[0]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(err[1]);
  Run r;
  std::atomic<double> peak{0};
  std::atomic<bool> done{false};
  std::thread watch([&] {
    while (!done) {
      peak = std::max(peak.load(), PeakRssMb(pid));
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  {
    ErrorReader errors(err[0], t0);
    if (m.firstFrame) r.firstFrame = errors.WaitFor(kFirstFrame);
    if (m.idleFrom >= 0) {
      double from = m.after.empty() ? 0 : errors.WaitFor(m.after);
      if (from < 0) r.cpu = -1;  // the line never came
      std::this_thread::sleep_until(t0 + std::chrono::duration<double>(std::max(0.0, from) + m.idleFrom));
      double c0 = CpuSecondsOf(pid);
      std::this_thread::sleep_for(std::chrono::duration<double>(m.idleFor));
      if (r.cpu >= 0) r.cpu = CpuSecondsOf(pid) - c0;
    }
    if (m.firstFrame || m.idleFrom >= 0) kill(pid, SIGKILL);  // what comes after is not measured
    int status = 0;
    waitpid(pid, &status, 0);
  }
  done = true;
  watch.join();
  r.wall = std::chrono::duration<double>(Clock::now() - t0).count();
  r.maxRssMb = peak;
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
  std::vector<std::string> gameMode = mode;
  gameMode.push_back("--verbose");  // a window's game logs its lines on the terminal only so
  std::vector<double> ratios, game, ref;
  for (auto _ : state) {
    for (int i = 0; i < kPairs; ++i) {
      const double r = Spawn(Reference(mode), {.firstFrame = true}).firstFrame;
      const double g = Spawn(Game(gameMode), {.firstFrame = true}).firstFrame;
      if (r <= 0 || g <= 0) {
        state.SkipWithError("no \"First frame shown\" line came");
        return;
      }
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

// A still scene in a window: CPU per second of wall time for 3 s, from 2 s after the
// start (the splash has gone, the scene has settled) or, where the scene opens with
// an animation that ends with a log line, from 1 s after that line.
void IdleCpu(benchmark::State& state, const std::string& scene, const std::string& data,
             const std::string& stillAfter = "") {
  if (!HaveDisplay(state)) return;
  std::vector<double> ratios, game, ref;
  const Measure game_m{.idleFrom = stillAfter.empty() ? 2.0 : 1.0, .idleFor = 3, .after = stillAfter};
  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) {
      double r = Spawn(Reference({}), {.idleFrom = 2, .idleFor = 3}).cpu / 3;
      double g = Spawn(Game({"--verbose", "--scene", scene}, data), game_m).cpu / 3;
      if (g < 0) {
        state.SkipWithError(("the scene never said it was still: " + stillAfter).c_str());
        return;
      }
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
  IdleCpu(state, "TracingGame", "empty", kDemonstrationOver);
}
void BM_IdleCpuTracing1000(benchmark::State& state) {
  PrepareData();
  IdleCpu(state, "TracingGame", "full", kDemonstrationOver);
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

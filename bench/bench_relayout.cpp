// A window changing size builds the scene again for the new pixels. How long the
// child waits: laying the tracing scene out again on a resize (between 1280x720
// and 1024x768), against opening the scene at 1280x720, its baseline, run first in
// the same process. The second reports the counter "ratio" to the first.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <functional>
#include <memory>

#include "app/GameScenes.h"
#include "bench/ScratchFolder.h"
#include "common/SettingsKeys.h"
#include "common/TracingGameImageID.h"
#include "engine/Engine.h"

namespace {

double g_openSeconds = 0;  // per iteration of the baseline

std::unique_ptr<eng::Engine> WindowEngine(eng::Log& log, const ScratchFolder& folder) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  log.SetEcho(false);
  auto e = eng::Engine::Create(
      {.width = 1280, .height = 720, .headless = false, .vsync = false, .dataDir = folder.root}, log);
  if (!e) return e;
  RegisterGameScenes(*e);
  e->settings().SetInt(keys::TracingingGameImageId, TGID_G);
  e->LoadSceneNow("TracingGame");
  e->Frame(1.0f / 60.0f);
  return e;
}

// Runs `step` once per iteration and reports milliseconds per iteration.
double Timed(benchmark::State& state, const std::function<void()>& step) {
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    step();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  double per = total / double(state.iterations());
  state.counters["ms"] = per * 1e3;
  return per;
}

void BM_OpenTracingScene(benchmark::State& state) {
  ScratchFolder folder("cc-bench-relayout");
  eng::Log log;
  auto e = WindowEngine(log, folder);
  if (!e) return state.SkipWithError("no window");
  g_openSeconds = Timed(state, [&] {
    e->LoadSceneNow("TracingGame");
    e->Frame(1.0f / 60.0f);
  });
}
BENCHMARK(BM_OpenTracingScene)->Unit(benchmark::kMillisecond);

void BM_ResizeTracingScene(benchmark::State& state) {
  ScratchFolder folder("cc-bench-relayout");
  eng::Log log;
  auto e = WindowEngine(log, folder);
  if (!e) return state.SkipWithError("no window");
  bool wide = true;
  double per = Timed(state, [&] {
    wide = !wide;
    e->Resize(wide ? 1280 : 1024, wide ? 720 : 768, 0);
    e->Frame(1.0f / 60.0f);
  });
  if (g_openSeconds > 0) state.counters["ratio"] = per / g_openSeconds;
}
BENCHMARK(BM_ResizeTracingScene)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Resident memory of the process, in MB.
double ResidentMb() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  long pages = 0, resident = 0;
  if (f) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// Memory across resizes: the painting scene laid out again for many window
// sizes (each frame drawn), against the memory once the scene is open, its
// baseline in the same run. Counters: MB after the first open, after the
// resizes, and their ratio; open font files at the end.
void BM_MemoryAcrossResizes(benchmark::State& state) {
  ScratchFolder folder("cc-bench-resizes");
  eng::Log log;
  log.SetEcho(false);
  auto e = eng::Engine::Create({.width = 1280, .height = 720, .headless = true, .drawUnreadFrames = true,
                                .dataDir = folder.root}, log);
  if (!e) return state.SkipWithError("no renderer");
  RegisterGameScenes(*e);
  e->settings().SetInt(keys::PaintingGameImageId, 2);
  e->LoadSceneNow("PaintingGame");
  for (int i = 0; i < 3; ++i) e->Frame(1.0f / 60.0f);
  const double before = ResidentMb();
  unsigned seed = 7;
  for (auto _ : state) {
    for (int i = 0; i < int(state.range(0)); ++i) {
      seed = seed * 1103515245u + 12345u;
      const int w = 480 + int(seed % 1440), h = 320 + int((seed >> 12) % 880);
      e->Resize(w, h, 0);
      e->Frame(1.0f / 60.0f);
    }
  }
  const double after = ResidentMb();
  state.counters["MB_open"] = before;
  state.counters["MB_after"] = after;
  state.counters["ratio"] = after / before;
}
BENCHMARK(BM_MemoryAcrossResizes)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

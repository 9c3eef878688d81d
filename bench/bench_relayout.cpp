// A window changing size builds the scene again for the new pixels. How long the
// child waits: laying the tracing scene out again on a resize (between 1280x720
// and 1024x768), against opening the scene at 1280x720, its baseline, run first in
// the same process. The second reports the counter "ratio" to the first.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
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

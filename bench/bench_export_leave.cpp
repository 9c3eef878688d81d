// Leaving the main menu while the parent's export is saving the pictures: how long
// the frame that leaves keeps the main thread, with 115 drawings (every painting
// and every tracing) being exported, against leaving the same menu with no export,
// its baseline, run first in the same process. The second reports the counter
// "ratio" to the first.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "app/GameScenes.h"
#include "bench/ScratchFolder.h"
#include "bench/StrokeFixture.h"
#include "common/PaintingGameImageID.h"
#include "engine/Engine.h"
#include "tracing/TracedPage.h"

namespace {

double g_leaveSeconds = 0;  // the baseline's, per iteration
constexpr float kDt = 1.0f / 60.0f;

void FillWithDrawings(const std::filesystem::path& root) {
  eng::Log quiet;
  quiet.SetEcho(false);
  eng::DataDir dir(root, quiet);
  const StrokeSet strokes = MakeStrokes(40, 200);
  for (std::int32_t id = PGID_1; id <= PGID_52; ++id) WriteStrokeFiles(dir, painting_items::ImageNameFor(id), strokes);
  WriteStrokeFiles(dir, "", strokes);  // the empty page
  for (const tracing_page::Character& ch : tracing_page::AllCharacters()) WriteStrokeFiles(dir, ch.strokeKey, strokes);
}

void Press(eng::Engine& e, eng::InputKind kind, eng::Vec2 at) {
  e.input().Push({kind, at});
  e.Frame(kDt);
}

eng::Vec2 Middle(eng::Engine& e, const char* name) {
  const eng::RectF r = e.ScreenRectOf(e.world().Find(name));
  return {r.x + r.w / 2, r.y + r.h / 2};
}

// The menu with its pane open; with `exporting`, a parent's hold on the button
// that has just started the export.
std::unique_ptr<eng::Engine> MenuWithPane(eng::Log& log, const ScratchFolder& folder, bool exporting) {
  auto e = eng::Engine::Create({.width = 1280, .height = 720, .headless = true, .dataDir = folder.root / "data"}, log);
  if (!e) return e;
  RegisterGameScenes(*e);
  e->LoadSceneNow("MenuScreen");
  for (int i = 0; i < 3; ++i) e->Frame(kDt);
  const eng::Vec2 gear = Middle(*e, "SettingsButton");
  Press(*e, eng::InputKind::PointerDown, gear);
  Press(*e, eng::InputKind::PointerUp, gear);
  for (int i = 0; i < 30; ++i) e->Frame(kDt);
  if (exporting) {
    Press(*e, eng::InputKind::PointerDown, Middle(*e, "ExportButton"));
    for (int i = 0; i < 3 * 60 + 5; ++i) e->Frame(kDt);  // the hold: the export starts
  }
  return e;
}

void Leave(benchmark::State& state, bool exporting) {
  ScratchFolder folder("cc-bench-export-leave");
  setenv("XDG_PICTURES_DIR", (folder.root / "pictures").c_str(), 1);
  FillWithDrawings(folder.root / "data");
  eng::Log log;
  log.SetEcho(false);
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(folder.root / "pictures");
    auto e = MenuWithPane(log, folder, exporting);
    if (!e) return state.SkipWithError("no renderer");
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    e->LoadScene("TracingGameMenu");
    e->Frame(kDt);  // the scene changes at the end of this frame
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    e.reset();  // an export still running is stopped here, not timed
    state.ResumeTiming();
  }
  const double per = total / double(state.iterations());
  state.counters["ms"] = per * 1e3;
  if (!exporting) g_leaveSeconds = per;
  else if (g_leaveSeconds > 0) state.counters["ratio"] = per / g_leaveSeconds;
}

void BM_LeaveMenu(benchmark::State& state) { Leave(state, false); }
BENCHMARK(BM_LeaveMenu)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_LeaveMenuDuringExport(benchmark::State& state) { Leave(state, true); }
BENCHMARK(BM_LeaveMenuDuringExport)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

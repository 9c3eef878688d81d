// One drawn headless frame with 1,000 finished strokes of 100 points on screen,
// against the same frame with none; and a frame where only stars move, drawn in
// part, against it drawn whole. Finished strokes come from the cached line
// layer, composed with the page into the frame's still layer, so the two should
// cost about the same.
#include <benchmark/benchmark.h>

#include "bench/Spread.h"

#include <chrono>
#include <cmath>
#include <vector>
#include <filesystem>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/UiImage.h"

namespace {

std::unique_ptr<eng::Engine> MakeScene(eng::Log& log, int strokes) {
  log.SetEcho(false);
  eng::EngineDesc d;
  d.drawUnreadFrames = true;  // the drawing is what is measured
  d.dataDir = std::filesystem::temp_directory_path() / "cc-bench-frame";
  auto e = eng::Engine::Create(d, log);
  auto& canvas = e->world().CreateUI("canvas");
  auto& cv = canvas.Add<eng::Canvas>();
  cv.renderMode = eng::RenderMode::ScreenSpaceCamera;
  cv.Layout();
  auto& page = e->world().CreateUI("page", canvas.id());
  page.rect() = {{0.1f, 0.1f}, {0.9f, 0.9f}, {0.5f, 0.5f}, {0, 0}};
  page.Add<eng::UiImage>().color = {1, 0.98f, 0.9f, 1};
  eng::Random rnd(7);
  for (int s = 0; s < strokes; ++s) {
    auto& line = e->world().Create("ALine").Add<eng::LineRenderer>();
    line.width = 0.2f;
    line.sortingLayerName = "Layer2";
    std::vector<eng::Vec3> pts;
    float x = rnd.Range(-6.f, 6.f), y = rnd.Range(-3.5f, 3.5f);
    for (int p = 0; p < 100; ++p) {
      x += rnd.Range(-0.08f, 0.08f);
      y += rnd.Range(-0.08f, 0.08f);
      pts.push_back({x, y, 0});
    }
    line.SetPositions(pts);
    line.SetColors({1, 0.3f, 0.3f, 1}, {1, 0.3f, 0.3f, 1});
  }
  for (int i = 0; i < 3; ++i) e->Frame(1.0f / 60.0f);  // strokes settle into the cached layer
  return e;
}

// The two scenes' frames taken in turns, each asked to draw (a still frame would
// be skipped), so noise falls on both sides alike.
void BM_FramePairThousandVsNone(benchmark::State& state) {
  eng::Log log0, log1;
  auto none = MakeScene(log0, 0), full = MakeScene(log1, 1000);
  while (full->linesStillToDraw()) full->Frame(1.0f / 60.0f);
  using Clock = std::chrono::steady_clock;
  std::vector<double> a, b;
  for (auto _ : state) {
    for (eng::Engine* e : {none.get(), full.get()}) {
      e->RequestRedraw();
      auto t0 = Clock::now();
      e->Frame(1.0f / 60.0f);
      (e == none.get() ? a : b).push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    }
  }
  state.counters["none_ms"] = Median(a) * 1e3;
  state.counters["full_ms"] = Median(b) * 1e3;
  state.counters["ratio"] = Median(b) / Median(a);
}

// After a lift only the stars move: a frame of the page with 1,000 strokes and a
// burst of stars, drawn as it comes (the stars' areas), against the same frame
// asked to draw whole, in turns.
void BM_FrameStarsOnlyVsWhole(benchmark::State& state) {
  eng::Log log;
  auto e = MakeScene(log, 1000);
  while (e->linesStillToDraw()) e->Frame(1.0f / 60.0f);
  auto& stars = e->world().Create("Stars").Add<eng::ParticleSystem>();
  stars.material.color = {1, 0.85f, 0.2f, 1};
  stars.startSize = 0.25f;
  stars.startLifetime = 1.0f;
  stars.emissionRate = 30;
  stars.gravity = 0;
  stars.startSpeed = 1.5f;
  stars.maxParticles = 60;
  for (int i = 0; i < 30; ++i) e->Frame(1.0f / 60.0f);  // the burst under way, the page composed
  using Clock = std::chrono::steady_clock;
  std::vector<double> part, whole;
  std::size_t inPart = 0;
  for (auto _ : state) {
    for (bool asWhole : {false, true}) {
      if (asWhole) e->RequestRedraw();
      auto t0 = Clock::now();
      e->Frame(1.0f / 60.0f);
      (asWhole ? whole : part).push_back(std::chrono::duration<double>(Clock::now() - t0).count());
      if (!asWhole && e->areasLastDrawn() > 0) ++inPart;
    }
  }
  state.counters["stars_ms"] = Median(part) * 1e3;
  state.counters["whole_ms"] = Median(whole) * 1e3;
  state.counters["ratio"] = Median(part) / Median(whole);
  state.counters["share_in_part"] = double(inPart) / double(std::max<std::size_t>(1, part.size()));
}

}  // namespace

BENCHMARK(BM_FrameStarsOnlyVsWhole)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_FramePairThousandVsNone)->Unit(benchmark::kMillisecond)->Iterations(2000);

// The fill tool's costs at 1920 x 1080, each against drawn frames of the same run,
// measured in turns: a frame at rest (its still bottom copied in one blit) and one
// drawn whole (the first after a change under the strokes):
//  - the frame in which a tap fills a region (it shows the fill);
//  - reading and preparing a picture's region map and fills, and the longest frame
//    of opening the picture;
//  - a drawn frame of a page with 500 fills and 1,000 strokes against an empty page;
//  - opening a page with 500 fills and 1,000 strokes against one with the strokes only;
//  - the frame of an undo on a page of 1,000 strokes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "bench/ScratchFolder.h"
#include "bench/Spread.h"
#include "common/PaintingGameImageID.h"
#include "common/SettingsKeys.h"
#include "engine/Engine.h"
#include "engine/FloatListCodec.h"
#include "painting/FillFile.h"
#include "painting/PaintFillLayer.h"
#include "painting/PaintingGameDrawManager.h"
#include "painting/RegionMap.h"

namespace {

namespace fs = std::filesystem;

template <class F>
double Timed(F&& f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

ScratchFolder& Folder() {
  static ScratchFolder folder("cc-bench-fill");
  return folder;
}

struct Run {
  eng::Log log;
  std::unique_ptr<eng::Engine> e;
  explicit Run(const std::string& name) {
    log.SetEcho(false);
    fs::remove_all(Folder().root / name);
    e = eng::Engine::Create({.width = 1920, .height = 1080, .headless = true, .drawUnreadFrames = true,
                             .dataDir = Folder().root / name},
                            log);
    RegisterGameScenes(*e);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e->Frame(1.0f / 60.0f);
  }
  double DrawnFrame() {
    e->RequestRedraw();
    return Timed([&] { Frames(1); });
  }
  PaintingGameDrawManager& Manager() {
    return *e->world().GetComponent<PaintingGameDrawManager>(e->world().Find("PaintingGameDrawManager"));
  }
  // Opening the apple: the longest of its frames until its strokes are all drawn.
  double Open() {
    e->settings().SetInt(keys::PaintingGameImageId, PGID_2);
    double longest = Timed([&] { e->LoadSceneNow("PaintingGame"); });
    for (int i = 0; i < 2000 && (i < 20 || e->linesStillToDraw()); ++i) longest = std::max(longest, Timed([&] { Frames(1); }));
    Frames(10);
    return longest;
  }
  double OpenWhole() {
    return Timed([&] { Open(); });
  }
  eng::Vec2 InArea(float fx, float fy) {
    eng::RectF r = e->ScreenRectOf(e->world().Find("DrawArea"));
    return {r.x + fx * r.w, r.y + fy * r.h};
  }
};

// A tap that fills the apple's body, in turns red and blue: the time of the frame
// that shows the fill, and of the next one, drawn whole (every layer drawn again,
// the still bottom not yet composed). Needs the fill tool chosen.
std::pair<double, double> FillOnce(Run& r, int k) {
  r.Manager().ColorSelected = k % 2 ? eng::Color{0.2f, 0.6f, 0.9f, 1} : eng::Color{0.9f, 0.3f, 0.2f, 1};
  r.e->input().Push({eng::InputKind::PointerDown, r.InArea(0.5f, 0.3f)});
  r.Frames(1);
  r.e->input().Push({eng::InputKind::PointerUp, r.InArea(0.5f, 0.3f)});
  const double fill = Timed([&] { r.Frames(1); });
  const double full = r.DrawnFrame();
  r.Frames(3);
  return {fill, full};
}

void StoreStrokes(Run& r, int n) {
  eng::FloatLists x, y, c;
  for (int i = 0; i < n; ++i) {
    std::vector<float> xs, ys;
    for (int j = 0; j < 100; ++j) {
      xs.push_back(-11.f + float(i % 40) * 0.55f + float(j) * 0.01f);
      ys.push_back(-8.f + float(i / 40) * 0.6f + float(j % 7) * 0.05f);
    }
    x.push_back(xs), y.push_back(ys), c.push_back({float(i % 14) / 13.f, 0.3f, 0.6f});
  }
  r.e->data().WriteAtomic("LineDataXapple", eng::EncodeFloatLists(x));
  r.e->data().WriteAtomic("LineDataYapple", eng::EncodeFloatLists(y));
  r.e->data().WriteAtomic("LineColorapple", eng::EncodeFloatLists(c));
}

// 500 fills over the apple's regions, spread among the strokes.
void StoreFills(Run& r, int strokes) {
  r.Open();
  const painting::RegionMap& m = *r.e->world().GetComponent<PaintFillLayer>(r.e->world().Find("FillLayer"))->map();
  std::vector<std::pair<int, int>> taps(m.regions + 1, {-1, -1});
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x)
      if (taps[m.At(x, y)].first < 0) taps[m.At(x, y)] = {x, y};
  painting::Fills fills;
  for (int i = 0; i < 500; ++i) {
    const std::uint32_t region = 1 + std::uint32_t(i) % m.regions;
    fills.push_back({region, std::uint16_t(taps[region].first), std::uint16_t(taps[region].second), float(i % 7) / 6.f,
                     0.5f, 0.2f, std::uint32_t(i * strokes / 500)});
  }
  painting::SaveFills(r.e->data(), "apple", fills, m.checksum);
}

void BM_FillFrameAgainstDrawnFrame(benchmark::State& state) {
  Run r("fill-frame");
  r.Open();
  r.Manager().FillChosen = true;
  std::vector<double> drawn, fills, full;
  int k = 0;
  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) drawn.push_back(r.DrawnFrame());
    const size_t before = r.Manager().DrawnFills.size();
    auto [fill, whole] = FillOnce(r, k++);
    if (r.Manager().DrawnFills.size() != before + 1) state.SkipWithError("the tap did not fill");
    fills.push_back(fill), full.push_back(whole);
  }
  state.counters["fill_frame_ms"] = Median(fills) * 1e3;
  state.counters["rest_frame_ms"] = Median(drawn) * 1e3;
  state.counters["full_frame_ms"] = Median(full) * 1e3;
  state.counters["ratio_to_rest"] = Median(fills) / Median(drawn);
  state.counters["ratio_to_full"] = Median(fills) / Median(full);
}
BENCHMARK(BM_FillFrameAgainstDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PreparingRegionsAgainstDrawnFrame(benchmark::State& state) {
  Run r("regions");
  r.Open();
  std::vector<double> drawn, full, prepare, longest;
  int k = 0;
  for (auto _ : state) {
    r.Manager().FillChosen = true;
    full.push_back(FillOnce(r, k++).second);
    r.Frames(5);
    for (int i = 0; i < 3; ++i) drawn.push_back(r.DrawnFrame());
    // What the scene does for its regions when it opens: read the map, decode it, lay out the fills.
    prepare.push_back(Timed([&] {
      auto bytes = r.e->resources().ReadBytes("PaintingGameRegionMaps/apple.regions", 16u << 20);
      auto map = std::make_shared<painting::RegionMap>(*painting::DecodeRegionMap(*bytes));
      PaintFillLayer layer;
      layer.SetMap(map);
      layer.ShowAll({{1, 0, 0, 1, 0, 0, 0}});
    }));
    longest.push_back(r.Open());
  }
  state.counters["prepare_ms"] = Median(prepare) * 1e3;
  state.counters["rest_frame_ms"] = Median(drawn) * 1e3;
  state.counters["full_frame_ms"] = Median(full) * 1e3;
  state.counters["longest_open_frame_ms"] = Median(longest) * 1e3;
  state.counters["prepare_to_rest"] = Median(prepare) / Median(drawn);
  state.counters["prepare_to_full"] = Median(prepare) / Median(full);
  state.counters["longest_open_to_full"] = Median(longest) / Median(full);
}
BENCHMARK(BM_PreparingRegionsAgainstDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FrameWith500FillsAnd1000StrokesAgainstEmpty(benchmark::State& state) {
  Run empty("page-empty"), full("page-full");
  StoreStrokes(full, 1000);
  StoreFills(full, 1000);
  empty.Open();
  full.Open();
  std::vector<double> none, many;
  for (auto _ : state) {
    none.push_back(empty.DrawnFrame());
    many.push_back(full.DrawnFrame());
  }
  state.counters["empty_ms"] = Median(none) * 1e3;
  state.counters["full_ms"] = Median(many) * 1e3;
  state.counters["ratio"] = Median(many) / Median(none);
}
BENCHMARK(BM_FrameWith500FillsAnd1000StrokesAgainstEmpty)->Unit(benchmark::kMillisecond)->Iterations(400);

void BM_OpenWith500FillsAgainstStrokesOnly(benchmark::State& state) {
  Run strokes("open-strokes"), both("open-both");
  StoreStrokes(strokes, 1000);
  StoreStrokes(both, 1000);
  StoreFills(both, 1000);
  std::vector<double> plain, filled;
  for (auto _ : state) {
    plain.push_back(strokes.OpenWhole());
    filled.push_back(both.OpenWhole());
  }
  state.counters["strokes_ms"] = Median(plain) * 1e3;
  state.counters["fills_and_strokes_ms"] = Median(filled) * 1e3;
  state.counters["ratio"] = Median(filled) / Median(plain);
}
BENCHMARK(BM_OpenWith500FillsAgainstStrokesOnly)->Unit(benchmark::kMillisecond)->Iterations(8);

// Undo of one stroke of 1,000: the frame of the tap, and the frames until the
// stroke layer, drawn again aside while the page shows as it was, takes its place.
void BM_UndoWith1000StrokesAgainstDrawnFrame(benchmark::State& state) {
  Run r("undo");
  StoreStrokes(r, 1000);
  r.Open();
  r.Manager().FillChosen = true;
  std::vector<double> drawn, full, undo, frames;
  int k = 0;
  for (auto _ : state) {
    full.push_back(FillOnce(r, k++).second);
    r.Frames(5);
    for (int i = 0; i < 3; ++i) drawn.push_back(r.DrawnFrame());
    r.Manager().Undo();  // the fill
    r.Frames(5);
    r.Manager().Undo();  // a stroke
    undo.push_back(Timed([&] { r.Frames(1); }));
    int n = 1;
    for (; n < 2000 && r.e->linesStillToDraw(); ++n) r.Frames(1);
    frames.push_back(double(n));
    r.Manager().Redo();
    r.Frames(5);
  }
  state.counters["undo_frame_ms"] = Median(undo) * 1e3;
  state.counters["frames_until_shown"] = Median(frames);
  state.counters["rest_frame_ms"] = Median(drawn) * 1e3;
  state.counters["full_frame_ms"] = Median(full) * 1e3;
  state.counters["ratio_to_full"] = Median(undo) / Median(full);
}
BENCHMARK(BM_UndoWith1000StrokesAgainstDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// The painting activity's costs, each side of a comparison measured in the same
// benchmark, interleaved, so a machine that speeds up or slows down moves both:
//  - encoding a painted picture's snapshot (1920 x 1080 screen) against the PNG
//    library's default encoding of the same pixels: time and bytes;
//  - the picture menu's first frame with all 52 pictures painted against one
//    full decode of one snapshot (cells near the screen are read at once, the
//    others on a worker thread, all shown within half a second);
//  - the frame in which the finger lifts, with 1,000 strokes stored (all three
//    files rewritten and flushed), against the scene's median frame;
//  - a frame with 1,000 strokes of 100 points on the picture against one with none.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "bench/ScratchFolder.h"
#include "common/PaintingGameImageID.h"
#include "common/SettingsKeys.h"
#include "engine/Engine.h"
#include "engine/FloatListCodec.h"
#include "engine/ImageOps.h"
#include "engine/Png.h"
#include "menus/PaintingGameMenuPanelScript.h"
#include "ui/Snapshot.h"

namespace {

namespace fs = std::filesystem;
using Seconds = std::chrono::duration<double>;

template <class F>
double Timed(F&& f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return Seconds(std::chrono::steady_clock::now() - t0).count();
}

double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
  return v[v.size() / 2];
}

ScratchFolder& Folder() {
  static ScratchFolder folder("cc-bench-painting");
  return folder;
}

// A headless run of the game at 1920 x 1080 on its own data folder.
struct Run {
  eng::Log log;
  std::unique_ptr<eng::Engine> e;
  explicit Run(const std::string& name) {
    log.SetEcho(false);
    fs::path dir = Folder().root / name;
    fs::remove_all(dir);
    eng::EngineDesc d;
    d.width = 1920;
    d.height = 1080;
    d.drawUnreadFrames = true;  // drawing is part of every frame measured
    d.dataDir = dir;
    e = eng::Engine::Create(d, log);
    RegisterGameScenes(*e);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e->Frame(1.0f / 60.0f);
  }
  eng::Vec2 InArea(float fx, float fy) {
    eng::RectF r = e->ScreenRectOf(e->world().Find("DrawArea"));
    return {r.x + fx * r.w, r.y + fy * r.h};
  }
  void Stroke(float fy, int points) {
    e->input().Push({eng::InputKind::PointerDown, InArea(0.1f, fy)});
    Frames(1);
    for (int i = 1; i <= points; ++i) {
      e->input().Push({eng::InputKind::PointerMove, InArea(0.1f + 0.8f * float(i) / float(points), fy)});
      Frames(1);
    }
    e->input().Push({eng::InputKind::PointerUp, InArea(0.9f, fy)});
    Frames(1);
  }
  // Opens the picture and waits until its stored strokes have all been drawn
  // (a page of a thousand fills in over some frames) and the scene is still.
  void OpenPicture(int id) {
    e->settings().SetInt(keys::PaintingGameImageId, id);
    e->LoadSceneNow("PaintingGame");
    Frames(20);
    for (int i = 0; i < 2000 && e->linesStillToDraw(); ++i) Frames(1);
    Frames(10);
  }
};

// The apple with a dozen strokes, as the snapshot would read it off the screen.
eng::Image PaintedPicture() {
  Run r("picture");
  r.OpenPicture(PGID_2);
  for (int i = 0; i < 12; ++i) r.Stroke(0.1f + 0.07f * float(i), 20);
  r.Frames(130);  // the star effect is gone
  eng::Image frame;
  r.e->RequestScreenshot([&](const eng::Image& img) { frame = img; });
  r.Frames(1);
  return eng::CropScreenRect(frame, r.e->ScreenRectOf(r.e->world().Find("MainImage")));
}

void BM_SnapshotEncodeAgainstDefaultPng(benchmark::State& state) {
  const eng::Image picture = PaintedPicture();
  double fast = 0, plain = 0;
  size_t fastBytes = 0, plainBytes = 0;
  for (auto _ : state) {
    fast += Timed([&] { fastBytes = ui::EncodeSnapshot(picture).size(); });
    plain += Timed([&] { plainBytes = eng::EncodePng(picture).size(); });
  }
  state.counters["pixels"] = double(picture.width) * picture.height;
  state.counters["fast_ms"] = fast / double(state.iterations()) * 1e3;
  state.counters["default_ms"] = plain / double(state.iterations()) * 1e3;
  state.counters["time_ratio"] = fast / plain;
  state.counters["bytes_ratio"] = double(fastBytes) / double(plainBytes);
}
BENCHMARK(BM_SnapshotEncodeAgainstDefaultPng)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PictureMenuWith52PaintedAgainstOneDecode(benchmark::State& state) {
  const eng::Image picture = PaintedPicture();
  Run r("menu");
  eng::Image frame{1920, 1080, std::vector<std::uint8_t>(size_t(1920) * 1080 * 4, 255)};
  for (int row = 0; row < picture.height; ++row)
    std::copy_n(&picture.rgba[size_t(row) * picture.width * 4], size_t(picture.width) * 4,
                &frame.rgba[size_t(row) * 1920 * 4]);
  const eng::RectF rect{0, float(1080 - picture.height), float(picture.width), float(picture.height)};
  for (int id = 1; id <= 52; ++id) {
    const std::string name = painting_items::ImageNameFor(id);
    ui::SaveSnapshot(r.e->data(), r.log, name, frame, rect, ui::ThumbnailBoundsFor(name, 1920, 1080));
  }
  Run bare("menu-unpainted");
  double menu = 0, decode = 0, unpainted = 0;
  int shown = 0;
  for (auto _ : state) {
    unpainted += Timed([&] {
      bare.e->LoadSceneNow("PaintingGameMenu");
      bare.Frames(1);
    });
    menu += Timed([&] {
      r.e->LoadSceneNow("PaintingGameMenu");
      r.Frames(1);
    });
    decode += Timed([&] { benchmark::DoNotOptimize(ui::LoadSnapshot(r.e->data(), r.log, "apple")); });
    r.Frames(29);  // half a second: by then every cell shows its snapshot
    bare.Frames(29);
    auto* grid = r.e->world().GetComponent<PaintingGameMenuPanelScript>(r.e->world().Find("PaintingGameMenuPanel"));
    shown = 0;
    for (const auto& cells : grid->aMenuButtons)
      for (eng::ObjectId cell : cells) shown += grid->ShowsSnapshot(cell);
  }
  if (shown != 52) state.SkipWithError("not every painted cell shows its snapshot within half a second");
  state.counters["menu_ms"] = menu / double(state.iterations()) * 1e3;
  state.counters["unpainted_menu_ms"] = unpainted / double(state.iterations()) * 1e3;
  state.counters["decode_ms"] = decode / double(state.iterations()) * 1e3;
  state.counters["ratio"] = menu / decode;
}
BENCHMARK(BM_PictureMenuWith52PaintedAgainstOneDecode)->Unit(benchmark::kMillisecond)->Iterations(10);

// The apple with 1,000 stored strokes of 100 points.
void StoreThousandStrokes(Run& r) {
  eng::FloatLists x, y, c;
  for (int i = 0; i < 1000; ++i) {
    std::vector<float> xs, ys;
    for (int j = 0; j < 100; ++j) {
      xs.push_back(-11.f + float(i % 40) * 0.55f + float(j) * 0.01f);
      ys.push_back(-8.f + float(i / 40) * 0.6f + float(j % 7) * 0.05f);
    }
    x.push_back(xs);
    y.push_back(ys);
    c.push_back({float(i % 14) / 13.f, 0.3f, 0.6f});
  }
  r.e->data().WriteAtomic("LineDataXapple", eng::EncodeFloatLists(x));
  r.e->data().WriteAtomic("LineDataYapple", eng::EncodeFloatLists(y));
  r.e->data().WriteAtomic("LineColorapple", eng::EncodeFloatLists(c));
}

void BM_LiftWith1000StrokesAgainstMedianFrame(benchmark::State& state) {
  Run r("lift");
  StoreThousandStrokes(r);
  r.OpenPicture(PGID_2);
  std::vector<double> idle, lifts;
  for (auto _ : state) {
    r.e->input().Push({eng::InputKind::PointerDown, r.InArea(0.2f, 0.5f)});
    r.Frames(1);
    for (int i = 1; i <= 10; ++i) {
      r.e->input().Push({eng::InputKind::PointerMove, r.InArea(0.2f + 0.03f * float(i), 0.5f)});
      r.Frames(1);
    }
    for (int i = 0; i < 5; ++i) idle.push_back(Timed([&] { r.Frames(1); }));
    r.e->input().Push({eng::InputKind::PointerUp, r.InArea(0.5f, 0.5f)});
    lifts.push_back(Timed([&] { r.Frames(1); }));
    for (int i = 0; i < 5; ++i) idle.push_back(Timed([&] { r.Frames(1); }));
  }
  state.counters["lift_ms"] = Median(lifts) * 1e3;
  state.counters["median_frame_ms"] = Median(idle) * 1e3;
  state.counters["ratio"] = Median(lifts) / Median(idle);
}
BENCHMARK(BM_LiftWith1000StrokesAgainstMedianFrame)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_FrameWith1000StrokesAgainstNone(benchmark::State& state) {
  Run empty("frame-empty"), full("frame-full");
  StoreThousandStrokes(full);
  empty.OpenPicture(PGID_2);
  full.OpenPicture(PGID_2);
  std::vector<double> none, many;
  // In turns, and drawn, as a frame where something moved would be.
  for (auto _ : state) {
    empty.e->RequestRedraw();
    none.push_back(Timed([&] { empty.Frames(1); }));
    full.e->RequestRedraw();
    many.push_back(Timed([&] { full.Frames(1); }));
  }
  state.counters["none_ms"] = Median(none) * 1e3;
  state.counters["strokes_ms"] = Median(many) * 1e3;
  state.counters["ratio"] = Median(many) / Median(none);
}
BENCHMARK(BM_FrameWith1000StrokesAgainstNone)->Unit(benchmark::kMillisecond)->Iterations(400);

}  // namespace

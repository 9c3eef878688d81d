// The tracing scene with a character holding 1,000 strokes of 100 points:
//  - a frame with them on screen against a frame with none;
//  - finishing one more stroke (the lift frame less a frame with the finger
//    held still) against a plain write of the same bytes, and against the data
//    folder's atomic write of them, paired stroke by stroke;
//  - opening the character against reading its bytes and building the
//    strokes' vertices by hand.
// Each pair runs in the same process; the second of a pair reports the ratio
// to its baseline as the counter "ratio".
#include <benchmark/benchmark.h>

#include "bench/ScratchFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/Engine.h"
#include "engine/FloatListCodec.h"
#include "engine/Math.h"
#include "common/TracingGameImageID.h"
#include "app/GameScenes.h"
#include "common/SettingsKeys.h"
#include "tracing/DrawManager.h"

namespace fs = std::filesystem;

namespace {

constexpr int kStrokes = 1000;
constexpr int kPoints = 100;

// Seconds per iteration of each finished benchmark, for the ratios.
std::map<std::string, double>& Results() {
  static std::map<std::string, double> results;
  return results;
}

class Clock {
 public:
  void Start() { t0_ = std::chrono::steady_clock::now(); }
  void Stop() { total_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0_).count(); }
  double total() const { return total_; }

 private:
  std::chrono::steady_clock::time_point t0_;
  double total_ = 0;
};

void Report(benchmark::State& state, const std::string& name, double seconds, const char* baseline = nullptr) {
  double per = seconds / double(state.iterations());
  Results()[name] = per;
  state.counters["us"] = per * 1e6;
  if (baseline && Results().count(baseline)) state.counters["ratio"] = per / Results()[baseline];
}

// Strokes spread over the drawing area, in world units.
struct StrokeSet {
  eng::FloatLists x, y, color;
};

StrokeSet MakeStrokes() {
  StrokeSet s;
  for (int i = 0; i < kStrokes; ++i) {
    std::vector<float> xs, ys;
    float x0 = -5.f + float(i % 25) * 0.4f, y0 = -2.f + float(i / 25) * 0.15f;
    for (int j = 0; j < kPoints; ++j) {
      xs.push_back(x0 + float(j) * 0.012f);
      ys.push_back(y0 + float(j % 10) * 0.03f);
    }
    s.x.push_back(std::move(xs));
    s.y.push_back(std::move(ys));
    s.color.push_back({float(i % 14) / 13.f, 0.30196f, 0.5f});
  }
  return s;
}

const char* const kFiles[3] = {"LineDataXAA", "LineDataYAA", "LineColorAA"};

ScratchFolder& BenchFolder() {
  static ScratchFolder folder("cc-bench-tracing");
  return folder;
}

// A headless game on the tracing scene, on letter A with or without its 1,000 strokes.
struct Game {
  eng::Log log;
  std::unique_ptr<eng::Engine> e;

  explicit Game(bool strokes) {
    log.SetEcho(false);
    fs::path dir = BenchFolder().root / (strokes ? "full" : "empty");
    fs::remove_all(dir);
    eng::EngineDesc d;
    d.drawUnreadFrames = true;  // the drawing is what is measured
  d.drawUnreadFrames = true;  // the drawing is what is measured
    d.dataDir = dir;
    e = eng::Engine::Create(d, log);
    RegisterGameScenes(*e);
    if (strokes) {
      StrokeSet s = MakeStrokes();
      e->data().WriteAtomic(kFiles[0], eng::EncodeFloatLists(s.x));
      e->data().WriteAtomic(kFiles[1], eng::EncodeFloatLists(s.y));
      e->data().WriteAtomic(kFiles[2], eng::EncodeFloatLists(s.color));
    }
    e->settings().SetInt(keys::TracingingGameImageId, TGID_A);
    e->LoadSceneNow("TracingGame");
    Frames(30);  // starts, the pencil animation, the stroke layer
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e->Frame(1.0f / 60.0f);
  }
  DrawManager& Manager() { return *e->world().GetComponent<DrawManager>(e->world().Find("DrawManager")); }
  void HideBoardAndToolbar() {
    for (const char* name : {"TracingGameCanvas", "TracingGameUICanvas"})
      e->world().Get(e->world().Find(name))->SetActive(false);
  }
  eng::Vec2 InArea(float fx, float fy) {
    eng::RectF r = e->ScreenRectOf(e->world().FindAny("DrawArea"));
    return {r.x + fx * r.w, r.y + fy * r.h};
  }
  void Push(eng::InputKind k, eng::Vec2 p) { e->input().Push({k, p}); }
};

void BM_FrameWithoutStrokes(benchmark::State& state) {
  Game g(false);
  Clock c;
  for (auto _ : state) {
    c.Start();
    g.Frames(1);
    c.Stop();
  }
  Report(state, "frame0", c.total());
}
BENCHMARK(BM_FrameWithoutStrokes)->Unit(benchmark::kMillisecond);

void BM_FrameWith1000Strokes(benchmark::State& state) {
  Game g(true);
  if (g.Manager().DrawnLinesXposition.size() != size_t(kStrokes)) state.SkipWithError("strokes not loaded");
  Clock c;
  for (auto _ : state) {
    c.Start();
    g.Frames(1);
    c.Stop();
  }
  Report(state, "frame1000", c.total(), "frame0");
}
BENCHMARK(BM_FrameWith1000Strokes)->Unit(benchmark::kMillisecond);

// Draws one stroke of 12 points and lifts it. Returns the time of the lift frame
// less the time of the frame before it, in which the finger was held still: what
// finishing the stroke adds to a frame.
double FinishOneStroke(Game& g) {
  eng::Vec2 a = g.InArea(0.2f, 0.5f);
  g.Push(eng::InputKind::PointerDown, a);
  g.Frames(1);
  for (int i = 1; i <= 12; ++i) {
    g.Push(eng::InputKind::PointerMove, a + eng::Vec2{float(i) * 8, 0});
    g.Frames(1);
  }
  g.Frames(1);  // held still: the stroke joins the cached layer
  Clock hold, lift;
  hold.Start();
  g.Frames(1);
  hold.Stop();
  g.Push(eng::InputKind::PointerUp, a + eng::Vec2{96, 0});
  lift.Start();
  g.Frames(1);
  lift.Stop();
  g.Frames(2);
  return lift.total() - hold.total();
}

// Writes the character's files as they now are, once plainly and once through
// the data folder's atomic write; adds each time to its clock.
void WriteTheSameBytes(Game& g, Clock& plain, Clock& atomic) {
  std::vector<std::uint8_t> bytes[3];
  for (int i = 0; i < 3; ++i) bytes[i] = *g.e->data().ReadAll(kFiles[i]);
  plain.Start();
  for (int i = 0; i < 3; ++i) {
    std::string path = (BenchFolder().root / ("plain" + std::to_string(i))).string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes[i].data(), 1, bytes[i].size(), f);
    std::fclose(f);
  }
  plain.Stop();
  atomic.Start();
  for (int i = 0; i < 3; ++i) g.e->data().WriteAtomic("Copy" + std::string(kFiles[i]), bytes[i]);
  atomic.Stop();
}

// A fixed, small number of strokes, so the character holds 1,000 to 1,100 of
// them. Each stroke is paired with the two writes of the bytes it wrote, so disk
// speed that drifts over the run moves both sides alike.
void BM_FinishStrokeOn1000(benchmark::State& state) {
  Game g(true);
  g.HideBoardAndToolbar();  // the frames then hold little besides the strokes' own work
  g.Frames(2);
  double total = 0;
  Clock plain, atomic;
  for (auto _ : state) {
    double t = FinishOneStroke(g);
    state.SetIterationTime(std::max(t, 1e-9));
    total += t;
    WriteTheSameBytes(g, plain, atomic);
  }
  Report(state, "finish", total);
  state.counters["ratio"] = total / plain.total();
  state.counters["vs_atomic"] = total / atomic.total();
  state.counters["atomic_vs_plain"] = atomic.total() / plain.total();
}
BENCHMARK(BM_FinishStrokeOn1000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

// Reading the three files and turning them into per-point vertices, by hand.
void BM_ReadBytesAndBuildVertices(benchmark::State& state) {
  Game g(true);
  Clock c;
  for (auto _ : state) {
    c.Start();
    std::vector<std::vector<std::uint8_t>> files;
    for (const char* name : kFiles) {
      std::FILE* f = std::fopen(g.e->data().PathOf(name).string().c_str(), "rb");
      std::fseek(f, 0, SEEK_END);
      long size = std::ftell(f);
      std::fseek(f, 0, SEEK_SET);
      std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
      std::fread(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
      files.push_back(std::move(bytes));
    }
    // Straight through the layout: header, then per stroke a count and floats.
    std::vector<std::vector<eng::Vec3>> vertices(kStrokes);
    size_t px = 12, py = 12;
    for (int i = 0; i < kStrokes; ++i) {
      std::uint32_t n;
      std::memcpy(&n, &files[0][px], 4);
      px += 4, py += 4;
      vertices[size_t(i)].resize(n);
      for (std::uint32_t j = 0; j < n; ++j, px += 4, py += 4) {
        std::memcpy(&vertices[size_t(i)][j].x, &files[0][px], 4);
        std::memcpy(&vertices[size_t(i)][j].y, &files[1][py], 4);
      }
    }
    benchmark::DoNotOptimize(vertices.data());
    c.Stop();
  }
  Report(state, "readbuild", c.total());
}
BENCHMARK(BM_ReadBytesAndBuildVertices)->Unit(benchmark::kMillisecond);

// Switching from a (no strokes) to A (1,000 strokes) through the case button's
// operation: the files are read, checked and every stroke is rebuilt.
void BM_OpenCharacterWith1000(benchmark::State& state) {
  Game g(true);
  g.HideBoardAndToolbar();
  DrawManager& dm = g.Manager();
  dm.ChangeCharacterCase();  // to a
  g.Frames(1);
  Clock c;
  for (auto _ : state) {
    c.Start();
    dm.ChangeCharacterCase();  // to A
    c.Stop();
    state.PauseTiming();
    if (dm.DrawnLinesXposition.size() != size_t(kStrokes)) state.SkipWithError("strokes not loaded");
    dm.ChangeCharacterCase();  // back to a
    g.Frames(1);
    state.ResumeTiming();
  }
  Report(state, "open", c.total(), "readbuild");
}
BENCHMARK(BM_OpenCharacterWith1000)->Unit(benchmark::kMillisecond);

}  // namespace

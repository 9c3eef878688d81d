// The tracing scene with a character holding 1,000 strokes of 100 points:
//  - a drawn frame with them on screen against one with none, in turns;
//  - entering the scene from the tracing menu: its longest frame;
//  - finishing one more stroke (the lift frame less a frame with the finger
//    held still) against a plain write of the same bytes, and against the data
//    folder's atomic write of them, paired stroke by stroke;
//  - opening the character until the last stroke is drawn, against reading its
//    bytes and building the strokes' vertices by hand, and its longest frame.
// Each pair runs in the same process; the second of a pair reports the ratio
// to its baseline as the counter "ratio".
#include <benchmark/benchmark.h>

#include "bench/ScratchFolder.h"
#include "bench/Spread.h"
#include "bench/StrokeFixture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/Engine.h"
#include "engine/FloatListCodec.h"
#include "engine/Math.h"
#include "common/TracingGameImageID.h"
#include "app/GameScenes.h"
#include "common/SettingsKeys.h"
#include "menus/TracingGameMenuScript.h"
#include "tracing/DrawManager.h"
#include "tracing/StrokeModels.h"
#include "tracing/TraceCheck.h"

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
    d.dataDir = dir;
    e = eng::Engine::Create(d, log);
    RegisterGameScenes(*e);
    if (strokes) {
      WriteStrokeFiles(e->data(), "AA", MakeStrokes(kStrokes, kPoints));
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

double Seconds(const std::function<void()>& work) {
  auto t0 = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}



// A drawn frame of the scene with 1,000 strokes on its letter against one with
// none, taken in turns so that noise falls on both sides. Both games are asked
// to draw every frame, as a frame where something moved would be.
void BM_FramePair1000VsNone(benchmark::State& state) {
  Game none(false), full(true);
  if (full.Manager().DrawnLinesXposition.size() != size_t(kStrokes)) state.SkipWithError("strokes not loaded");
  std::vector<double> a, b;
  for (auto _ : state) {
    for (Game* g : {&none, &full}) {
      g->e->RequestRedraw();
      double t = Seconds([&] { g->Frames(1); });
      (g == &none ? a : b).push_back(t);
    }
  }
  state.counters["none_ms"] = Median(a) * 1e3;
  state.counters["full_ms"] = Median(b) * 1e3;
  state.counters["ratio"] = Median(b) / Median(a);
}
BENCHMARK(BM_FramePair1000VsNone)->Unit(benchmark::kMillisecond)->Iterations(400);

// From a tap on the letter C in the tracing menu to two seconds into the tracing
// scene: the longest frame against the median frame of the tracing scene, every
// frame drawn.
void BM_EnterTracingFromMenu(benchmark::State& state) {
  std::vector<double> longestMs, ratios;
  for (auto _ : state) {
    state.PauseTiming();
    Game g(false);
    g.e->LoadSceneNow("TracingGameMenu");
    g.Frames(30);
    state.ResumeTiming();
    eng::RectF r = g.e->ScreenRectOf(g.e->world().Find(TracingGameMenuScript::GetImageNameForImageID(TGID_C)));
    g.Push(eng::InputKind::PointerDown, {r.x + r.w / 2, r.y + r.h / 2});
    g.Frames(1);
    g.Push(eng::InputKind::PointerUp, {r.x + r.w / 2, r.y + r.h / 2});
    std::vector<double> menu, tracing;
    double longest = 0;
    for (int i = 0; i < 60 * 3; ++i) {
      bool inTracing = g.e->currentScene() == "TracingGame";
      g.e->RequestRedraw();  // the median of drawn frames, not of skipped ones
      double t = Seconds([&] { g.Frames(1); });
      longest = std::max(longest, t);
      (inTracing ? tracing : menu).push_back(t);
    }
    if (g.e->currentScene() != "TracingGame") state.SkipWithError("the tracing scene did not open");
    longestMs.push_back(longest * 1e3);
    ratios.push_back(longest / std::max(Median(tracing), 1e-6));
  }
  ReportSpread(state, "longest_ms", longestMs);
  ReportSpread(state, "ratio", ratios);
}
BENCHMARK(BM_EnterTracingFromMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

// Draws one stroke of 12 points and lifts it. Returns the time of the lift frame
// less the time of the frame before it, in which the finger was held still: what
// finishing the stroke adds to a frame.
double FinishOneStroke(Game& g, double* liftFrame = nullptr) {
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
  if (liftFrame) *liftFrame = lift.total();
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

// Strokes in the letter picture's frame: wandering lines over the whole picture,
// the same on every run.
std::vector<std::vector<guide::ModelPoint>> PictureStrokes(int strokes, int points) {
  std::uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return float(seed >> 8) / float(1u << 24);
  };
  std::vector<std::vector<guide::ModelPoint>> out(static_cast<size_t>(strokes));
  for (auto& stroke : out) {
    guide::ModelPoint p{0.1f + 0.8f * next(), 0.1f + 0.8f * next()};
    for (int i = 0; i < points; ++i) {
      p = {std::clamp(p.x + (next() - 0.5f) * 0.03f, 0.f, 1.f), std::clamp(p.y + (next() - 0.5f) * 0.03f, 0.f, 1.f)};
      stroke.push_back(p);
    }
  }
  return out;
}

// The tracing guide's check after a lift, with 1,000 strokes of 100 points drawn
// in the visit already, against the whole lift frame of the scene on a character
// holding 1,000 strokes (its own guide checking the stroke just lifted), in turns.
void BM_TraceCheckAfterLiftOn1000(benchmark::State& state) {
  Game g(true);
  g.Frames(2);
  guide::TraceCheck check(*guide::ModelFor(u'A'));
  const auto strokes = PictureStrokes(kStrokes + 100, kPoints);
  for (int i = 0; i < kStrokes; ++i) check.AddStroke(strokes[size_t(i)]);
  Clock checkClock;
  double liftTotal = 0;
  size_t next = kStrokes;
  for (auto _ : state) {
    checkClock.Start();
    check.AddStroke(strokes[next++ % strokes.size()]);
    benchmark::DoNotOptimize(check.Traced());
    checkClock.Stop();
    double lift = 0;
    FinishOneStroke(g, &lift);
    liftTotal += lift;
  }
  state.counters["check_us"] = checkClock.total() / double(state.iterations()) * 1e6;
  state.counters["lift_ms"] = liftTotal / double(state.iterations()) * 1e3;
  state.counters["ratio"] = checkClock.total() / liftTotal;
}
BENCHMARK(BM_TraceCheckAfterLiftOn1000)->Unit(benchmark::kMillisecond)->Iterations(100);

// The same, with every stroke of the visit a trace along the letter (100 points along
// one of A's strokes, a little off it): the check's worst case, where each point of
// the ink has the most of the model near it.
void BM_TraceCheckAfterLiftOn1000Traces(benchmark::State& state) {
  const guide::CharacterModel& a = *guide::ModelFor(u'A');
  guide::TraceCheck check(a);
  std::vector<std::vector<guide::ModelPoint>> strokes;
  for (int i = 0; i < kStrokes + 100; ++i) {
    auto model = a.strokes[size_t(i) % a.strokes.size()];
    const float length = guide::StrokeLength(model), off = 0.01f * float(i % 7 - 3);
    auto& stroke = strokes.emplace_back();
    for (int j = 0; j < kPoints; ++j) {
      const guide::ModelPoint p = guide::PointAlong(model, length * float(j) / float(kPoints - 1));
      stroke.push_back({p.x + off, p.y - off});
    }
  }
  for (int i = 0; i < kStrokes; ++i) check.AddStroke(strokes[size_t(i)]);
  Clock checkClock;
  size_t next = kStrokes;
  for (auto _ : state) {
    checkClock.Start();
    check.AddStroke(strokes[next++ % strokes.size()]);
    benchmark::DoNotOptimize(check.Traced());
    checkClock.Stop();
  }
  state.counters["check_us"] = checkClock.total() / double(state.iterations()) * 1e6;
}
BENCHMARK(BM_TraceCheckAfterLiftOn1000Traces)->Unit(benchmark::kMicrosecond)->Iterations(200);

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
// operation, until every stroke is on screen: the files are read, checked, the
// strokes rebuilt and drawn. Reports the whole open against reading the bytes and
// building the vertices by hand, and its longest frame against the median frame
// of the scene.
void BM_OpenCharacterWith1000(benchmark::State& state) {
  Game g(true);
  DrawManager& dm = g.Manager();
  // Drawn frames of the scene at rest: only once its strokes have all been drawn
  // (the first frames of a page of a thousand strokes are still filling it in).
  for (int i = 0; i < 600 && g.e->linesStillToDraw(); ++i) g.Frames(1);
  g.Frames(10);
  std::vector<double> still;
  for (int i = 0; i < 30; ++i) {
    g.e->RequestRedraw();
    still.push_back(Seconds([&] { g.Frames(1); }));
  }
  dm.ChangeCharacterCase();  // to a
  g.Frames(2);
  double total = 0;
  std::vector<double> ratios, longestMs;
  for (auto _ : state) {
    double longest = Seconds([&] { dm.ChangeCharacterCase(); });  // to A
    total += longest;
    // Until a frame has drawn the last of them.
    for (int f = 0; f < 600; ++f) {
      double t = Seconds([&] { g.Frames(1); });
      total += t;
      longest = std::max(longest, t);
      if (!g.e->linesStillToDraw()) break;
    }
    ratios.push_back(longest / Median(still));
    longestMs.push_back(longest * 1e3);
    state.PauseTiming();
    if (dm.DrawnLinesXposition.size() != size_t(kStrokes)) state.SkipWithError("strokes not loaded");
    dm.ChangeCharacterCase();  // back to a
    g.Frames(2);
    state.ResumeTiming();
  }
  Report(state, "open", total, "readbuild");
  ReportSpread(state, "longest_vs_median", ratios);
  ReportSpread(state, "longest_ms", longestMs);
  state.counters["median_ms"] = Median(still) * 1e3;
}
BENCHMARK(BM_OpenCharacterWith1000)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

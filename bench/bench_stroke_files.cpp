// Saving and loading the stroke files of one character holding 1,000 strokes of
// 100 points, against plain unsafe writes and reads of the same bytes.
#include <benchmark/benchmark.h>

#include "bench/ScratchFolder.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/DataDir.h"
#include "engine/FloatListCodec.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {

// Each coordinate file carries 1,000 x 100 floats, 400,000 bytes before the codec's own framing;
// the colour file only 3,000 floats.
constexpr int kStrokes = 1000;
constexpr int kPoints = 100;
// The order x, y, colour is shared with EncodedFiles and the choice by index in BM_SaveStrokes;
// change one and the others must follow.
const char* const kNames[3] = {"LineDataXAA", "LineDataYAA", "LineColorAA"};

// Parallel lists: entry i of x, y and color describes stroke i, with one float per point in x and
// y and three floats in color.
struct StrokeSet {
  eng::FloatLists x, y, color;
};

StrokeSet MakeStrokes() {
  StrokeSet s;
  for (int i = 0; i < kStrokes; ++i) {
    std::vector<float> xs, ys;
    for (int j = 0; j < kPoints; ++j) {
      // Strokes start on a grid of 40 columns, 20 apart, and 25 rows, 16 apart, the row coming
      // from integer division: stroke 41 starts at (-380, -184). Nothing is random, so each
      // benchmark encodes the same bytes.
      xs.push_back(-400.f + float(i % 40) * 20.f + float(j) * 0.37f);
      ys.push_back(-200.f + float(i / 40) * 16.f + float(j % 17) * 0.91f);
    }
    s.x.push_back(std::move(xs));
    s.y.push_back(std::move(ys));
    s.color.push_back({float(i % 14) / 13.f, 0.30196f, 0.5f});
  }
  return s;
}

// One folder for the whole run, removed at exit.
struct BenchFolder : ScratchFolder {
  eng::Log log;
  BenchFolder() : ScratchFolder("cc-bench-strokes") { log.SetEcho(false); }
};

BenchFolder& Folder() {
  // Built on the first call and shared by the benchmarks, so its log outlives each DataDir made
  // with it.
  static BenchFolder folder;
  return folder;
}

std::vector<std::vector<std::uint8_t>> EncodedFiles(const StrokeSet& s) {
  return {eng::EncodeFloatLists(s.x), eng::EncodeFloatLists(s.y), eng::EncodeFloatLists(s.color)};
}

std::string PlainPath(int i) { return (Folder().root / ("plain" + std::to_string(i))).string(); }

void BM_PlainWrite(benchmark::State& state) {
  eng::DataDir dir(Folder().root, Folder().log);
  // Encoded before the loop, so the timing holds only the opening, writing and closing.
  const auto files = EncodedFiles(MakeStrokes());
  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) {
      std::FILE* f = std::fopen(PlainPath(i).c_str(), "wb");
      std::fwrite(files[i].data(), 1, files[i].size(), f);
      std::fclose(f);
    }
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(files[0].size() + files[1].size() + files[2].size()));
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMicrosecond);

// Encoding and saving the three files, paired save by save with the data folder's
// atomic write of the same, already encoded bytes: "vs_atomic" is what encoding
// and the stroke-file layer add to the write itself.
void BM_SaveStrokes(benchmark::State& state) {
  eng::DataDir dir(Folder().root, Folder().log);
  const StrokeSet strokes = MakeStrokes();
  const auto files = EncodedFiles(strokes);
  std::size_t bytes = 0;
  double save = 0, atomic = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    // Reset on each pass, so it ends as the size of one pass, which is multiplied by the
    // iterations below.
    bytes = 0;
    auto t0 = Clock::now();
    for (int i = 0; i < 3; ++i) {
      const auto& lists = i == 0 ? strokes.x : i == 1 ? strokes.y : strokes.color;
      const auto encoded = eng::EncodeFloatLists(lists);
      bytes += encoded.size();
      if (!dir.WriteAtomic(kNames[i], encoded)) state.SkipWithError("write failed");
    }
    auto t1 = Clock::now();
    // The atomic writes stay out of the reported time but are still measured by t1 and t2. Their
    // "Same" names keep them off the files just saved.
    state.PauseTiming();
    for (int i = 0; i < 3; ++i) dir.WriteAtomic(std::string("Same") + kNames[i], files[size_t(i)]);
    auto t2 = Clock::now();
    state.ResumeTiming();
    save += std::chrono::duration<double>(t1 - t0).count();
    atomic += std::chrono::duration<double>(t2 - t1).count();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(bytes));
  // A ratio of summed times: 6 ms of saving against 5 ms of atomic writes gives 1.2.
  state.counters["vs_atomic"] = save / atomic;
}
BENCHMARK(BM_SaveStrokes)->Unit(benchmark::kMicrosecond);

void BM_PlainRead(benchmark::State& state) {
  eng::DataDir dir(Folder().root, Folder().log);
  const auto files = EncodedFiles(MakeStrokes());
  // The names must match those PlainPath builds, as the loop opens the files by path.
  for (int i = 0; i < 3; ++i) dir.WriteAtomic("plain" + std::to_string(i), files[i]);
  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) {
      std::vector<std::uint8_t> bytes(files[i].size());
      std::FILE* f = std::fopen(PlainPath(i).c_str(), "rb");
      benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), f));
      std::fclose(f);
      benchmark::DoNotOptimize(bytes.data());
    }
  }
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMicrosecond);

void BM_LoadStrokes(benchmark::State& state) {
  eng::DataDir dir(Folder().root, Folder().log);
  const auto files = EncodedFiles(MakeStrokes());
  // Written here so that loading doesn't depend on BM_SaveStrokes having run.
  for (int i = 0; i < 3; ++i) dir.WriteAtomic(kNames[i], files[i]);
  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) {
      auto bytes = dir.ReadAll(kNames[i]);
      // A failed read becomes an empty optional, so it meets the same check as a failed decode.
      // That check counts strokes, not their points.
      auto lists = bytes ? eng::DecodeFloatLists(*bytes) : std::nullopt;
      if (!lists || lists->size() != std::size_t(kStrokes)) state.SkipWithError("load failed");
      benchmark::DoNotOptimize(lists);
    }
  }
}
BENCHMARK(BM_LoadStrokes)->Unit(benchmark::kMicrosecond);

}  // namespace

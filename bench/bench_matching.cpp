// One headless frame of the matching board at 1280 x 720 with all 20 hard cards
// dealt, against the same scene with no cards on it (background, toggle, back
// button). Cards draw their rounded box as a picture made once per size.
#include <benchmark/benchmark.h>

#include "ScratchFolder.h"
#include "engine/Engine.h"
#include "matching/MainGameCanvas.h"
#include "matching/MatchingScenes.h"

namespace {

std::unique_ptr<eng::Engine> HardBoard(eng::Log& log, const ScratchFolder& dir, bool withCards) {
  log.SetEcho(false);
  eng::EngineDesc d;
  d.dataDir = dir.root;
  auto e = eng::Engine::Create(d, log);
  RegisterMatchingScenes(*e);
  e->LoadSceneNow("MatchingGame");
  e->Frame(1.0f / 60.0f);
  auto* board = e->world().GetComponent<MainGameCanvas>(e->world().Find("MatchingGameCanvas"));
  board->HardDifficulty();
  for (int i = 0; i < 360; ++i) e->Frame(1.0f / 60.0f);  // dealt and settled
  if (!withCards)
    for (eng::ObjectId card : board->aGOCards.cells) e->world().Destroy(card);
  e->Frame(1.0f / 60.0f);
  return e;
}

void RunFrames(benchmark::State& state, bool withCards) {
  ScratchFolder dir("cc-bench-matching");
  eng::Log log;
  auto e = HardBoard(log, dir, withCards);
  for (auto _ : state) e->Frame(1.0f / 60.0f);
}

void BM_MatchingFrameNoCards(benchmark::State& state) { RunFrames(state, false); }
void BM_MatchingFrameHardBoard(benchmark::State& state) { RunFrames(state, true); }

}  // namespace

BENCHMARK(BM_MatchingFrameNoCards)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_MatchingFrameHardBoard)->Unit(benchmark::kMillisecond)->MinTime(1.0);

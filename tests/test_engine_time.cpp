// Scene changes, timed sequences, delayed calls and tweens: when they run and
// that they end with their objects and scenes.
#include "tests/EngineFixture.h"

using eng::ObjectId;

namespace {

// Its coroutines note the frame in which they resume. The list belongs to the test: marks has to
// be set before a sequence gets past its first wait, and the list must outlive it.
class Sequencer : public eng::Component {
  CC_COMPONENT(Sequencer)
 public:
  std::vector<std::uint64_t>* marks = nullptr;
  eng::Task WaitThenMark(double seconds) {
    co_await eng::WaitSeconds(seconds);
    marks->push_back(engine().frameCount());
  }
  eng::Task MarkAtEndOfFrame() {
    co_await eng::EndOfFrame{};
    marks->push_back(engine().frameCount());
    co_await eng::EndOfFrame{};
    marks->push_back(engine().frameCount());
  }
};

}  // namespace

TEST_F(EngineTest, SceneLoadTakesEffectAfterTheFrameAndCodeAfterTheRequestRuns) {
  engine->RegisterScene("Next", [](eng::Engine& e) { e.world().Create("inNext"); });
  engine->LoadSceneNow("Empty");
  bool ranAfter = false;
  struct Loader : eng::Component {
    CC_COMPONENT(Loader)
    bool* after = nullptr;
    // Runs once, since the swap after frame 1 takes the loader with it. The flag turns true only
    // if the statement after the request is reached while the old scene is still current.
    void Update() override {
      engine().LoadScene("Next");
      *after = engine().currentScene() == "Empty";
    }
  };
  world().Create("loader").Add<Loader>().after = &ranAfter;
  Frames(1);
  EXPECT_TRUE(ranAfter);
  EXPECT_EQ(engine->currentScene(), "Next");
  EXPECT_TRUE(world().Find("inNext"));
  EXPECT_FALSE(world().Find("loader"));
}

TEST_F(EngineTest, UnknownSceneLogsOneLineAndStays) {
  engine->LoadSceneNow("Empty");
  world().Create("stay");
  engine->LoadScene("TestLevel");
  Frames(1);
  EXPECT_EQ(engine->currentScene(), "Empty");
  EXPECT_TRUE(world().Find("stay"));
  EXPECT_TRUE(log.Contains("LoadScene: there is no scene named \"TestLevel\"; staying in \"Empty\""));
}

TEST_F(EngineTest, FirstLoadRequestOfAFrameWins) {
  engine->RegisterScene("A", [](eng::Engine&) {});
  engine->RegisterScene("B", [](eng::Engine&) {});
  engine->LoadScene("A");
  engine->LoadScene("B");
  Frames(1);
  EXPECT_EQ(engine->currentScene(), "A");
}

TEST_F(EngineTest, KeptObjectsSurviveAndTheirSequencesGoOnWhileTheSceneEnds) {
  std::vector<std::uint64_t> keptMarks, sceneMarks;
  auto& kept = world().Create("kept");
  kept.KeepAcrossScenes();
  auto& ks = kept.Add<Sequencer>();
  ks.marks = &keptMarks;
  auto& local = world().Create("local").Add<Sequencer>();
  local.marks = &sceneMarks;
  engine->StartCoroutine(ks, ks.WaitThenMark(0.5));
  engine->StartCoroutine(local, local.WaitThenMark(0.5));
  engine->Invoke(local, "late", 0.25, [&] { sceneMarks.push_back(999); });
  // The swap comes after frame 1, long before the 0.25 s and 0.5 s waits are due. The kept
  // sequence still resumes on frame 0.5 * 60 = 30, so the change neither restarts nor delays its
  // wait.
  engine->LoadScene("Empty");
  Frames(60);
  EXPECT_TRUE(world().Find("kept"));
  EXPECT_FALSE(world().Find("local"));
  EXPECT_EQ(keptMarks, (std::vector<std::uint64_t>{30}));
  EXPECT_TRUE(sceneMarks.empty()) << "the old scene's sequence and delayed call ended with it";
}

TEST_F(EngineTest, WaitsEndOnTheSameFrameEveryRun) {
  // Started before frame 1 (time 0), a wait of S seconds resumes on frame ceil(S * 60).
  const std::pair<double, std::uint64_t> cases[] = {{0.5, 30}, {1.0, 60}, {1.5, 90}, {0.01, 1}, {0, 1}, {2.0, 120}};
  // 0.01 s is 0.6 of a frame and rounds up to 1. A wait of 0 also resumes on frame 1, not inside
  // StartCoroutine, which would leave a mark of 0. Open() gives each case a fresh engine, so
  // frames count from 1 again.
  for (auto [seconds, frame] : cases) {
    std::vector<std::uint64_t> marks;
    Open();
    auto& s = world().Create("s").Add<Sequencer>();
    s.marks = &marks;
    engine->StartCoroutine(s, s.WaitThenMark(seconds));
    Frames(130);
    EXPECT_EQ(marks, (std::vector<std::uint64_t>{frame})) << seconds << " s";
  }
}

TEST_F(EngineTest, EndOfFrameResumesAfterDrawingOncePerFrame) {
  std::vector<std::uint64_t> marks;
  auto& s = world().Create("s").Add<Sequencer>();
  s.marks = &marks;
  Frames(1);
  engine->StartCoroutine(s, s.MarkAtEndOfFrame());
  Frames(2);
  // Started after frame 1, the first wait ends in frame 2. The second must not be met by that same
  // frame end, so it gives 3.
  EXPECT_EQ(marks, (std::vector<std::uint64_t>{2, 3}));
}

TEST_F(EngineTest, StopAllAndDestroyEndSequencesAndCancelInvokeDropsOneName) {
  std::vector<std::uint64_t> marks;
  auto& s = world().Create("s").Add<Sequencer>();
  s.marks = &marks;
  engine->StartCoroutine(s, s.WaitThenMark(0.1));
  engine->StopAllCoroutines(s);
  int a = 0, b = 0;
  engine->Invoke(s, "A", 0.1, [&] { ++a; });
  engine->Invoke(s, "B", 0.1, [&] { ++b; });
  // A and B share owner and delay, so only the name can tell them apart.
  engine->CancelInvoke(s, "A");
  EXPECT_TRUE(engine->IsInvoking(s, "B"));
  Frames(10);
  EXPECT_TRUE(marks.empty());
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  auto& t = world().Create("t").Add<Sequencer>();
  t.marks = &marks;
  engine->StartCoroutine(t, t.WaitThenMark(0.1));
  world().Destroy(t.objectId());
  Frames(10);
  EXPECT_TRUE(marks.empty()) << "a destroyed owner's sequence never resumes";
}

TEST_F(EngineTest, HidingAnObjectEndsItsSequencesAndStartingOnAHiddenOneIsRefused) {
  std::vector<std::uint64_t> marks;
  auto& o = world().Create("o");
  auto& s = o.Add<Sequencer>();
  s.marks = &marks;
  engine->StartCoroutine(s, s.WaitThenMark(0.1));
  o.SetActive(false);
  // This sequence is asked for while the object is hidden; the one before was ended by the hiding.
  // Showing the object again must revive neither, and 10 frames would be enough for a 6-frame wait
  // to leave its mark.
  engine->StartCoroutine(s, s.WaitThenMark(0.1));
  o.SetActive(true);
  Frames(10);
  EXPECT_TRUE(marks.empty());
}

TEST_F(EngineTest, TweensReachTheirEndValueExactlyAndCallTheEndOnce) {
  struct Case {
    float from, to, duration;
    eng::Ease ease;
  };
  const Case cases[] = {{1.2f, 1.5f, 0.2f, eng::Ease::OutCubic}, {1.5f, 1.2f, 0.075f, eng::Ease::Linear},
                        {3.0f, 2.7f, 0.1f, eng::Ease::InOutQuad}, {0, 1, 0, eng::Ease::OutQuad}};
  for (const Case& c : cases) {
    Open();
    auto& owner = world().Create("o").Add<Probe>();
    std::vector<float> values;
    int ends = 0;
    engine->Tween(owner, {.from = c.from, .to = c.to, .duration = c.duration, .ease = c.ease,
                          .onUpdate = [&](float v) { values.push_back(v); }, .onComplete = [&] { ++ends; }});
    Frames(30);
    ASSERT_FALSE(values.empty());
    // Compared without tolerance: the last call has to pass the target itself, since from + (to -
    // from) may round to a neighbouring float.
    EXPECT_EQ(values.back(), c.to);
    EXPECT_EQ(ends, 1);
    // 0.2 s gives 12 calls; 0.075 s gives 4.5, rounded up to 5. The 1e-3 absorbs float error, so a
    // product a hair above a whole number does not count as one more frame. A duration of zero
    // still makes one call, with the end value.
    int frames = c.duration <= 0 ? 1 : int(std::ceil(c.duration * 60 - 1e-3));
    EXPECT_EQ(int(values.size()), frames) << c.from << " to " << c.to;
  }
}

TEST_F(EngineTest, TweenOfADestroyedOwnerStopsCallingBack) {
  auto& owner = world().Create("o").Add<Probe>();
  int calls = 0;
  engine->Tween(owner, {.from = 0, .to = 1, .duration = 1, .onUpdate = [&](float) { ++calls; }});
  Frames(3);
  world().Destroy(owner.objectId());
  Frames(10);
  // Destroy is asked for after frame 3 and the object is removed at the end of frame 4, yet frame
  // 4 adds no call: the tween stops at the request.
  EXPECT_EQ(calls, 3);
}

TEST_F(EngineTest, SettingsAreSavedAtSceneChangesSoARestartKeepsThem) {
  engine->settings().SetFloat("MusicVolume", 0.0f);
  engine->LoadScene("Empty");
  Frames(1);
  // No explicit save and no clean quit: the scene change wrote it.
  auto* store = &engine->settings();
  (void)store;
  // A second store over the same data, read while the first engine is still running, so a save at
  // shutdown cannot account for the value. The 0.5 default would show up if a stored 0 were taken
  // for a missing key.
  eng::SettingsStore reread(engine->data(), log);
  EXPECT_EQ(reread.GetFloat("MusicVolume", 0.5f), 0.0f);
  Open();
  EXPECT_EQ(engine->settings().GetFloat("MusicVolume", 0.5f), 0.0f);
  EXPECT_EQ(engine->settings().GetFloat("SoundVolume", 0.5f), 0.5f) << "absent key gives the default";
}

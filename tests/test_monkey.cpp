// The random-input run: it stops at the first broken invariant and names the
// event, it is the same run for the same seed and size, and the game's own run
// ends with its summary line.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>

#include "app/MonkeyChecks.h"
#include "common/TracingGameImageID.h"
#include "common/TracingProgress.h"
#include "engine/FileFaults.h"
#include "engine/Monkey.h"
#include "tests/GameHarness.h"
#include "tracing/StrokeGuide.h"
#include "tracing/StrokeModels.h"
#include "tracing/TracingGuide.h"

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> Files(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::ifstream in(e.path(), std::ios::binary);
    out[e.path().filename().string()] = std::string((std::istreambuf_iterator<char>(in)), {});
  }
  return out;
}

struct GameRun {
  int exitCode = -1;
  std::string lastLine;
};

GameRun RunMonkeyGame(const fs::path& data, int seed, int events, const char* size) {
  const std::string cmd = std::string(CC_GAME_EXE) + " --headless --size " + size + " --seed " + std::to_string(seed) +
                          " --monkey " + std::to_string(events) + " --data-dir " + data.string() + " 2>/dev/null";
  GameRun r;
  std::FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf;
  while (std::fgets(buf.data(), int(buf.size()), p)) r.lastLine = buf.data();
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace

TEST(Monkey, StopsAtTheFirstBrokenInvariantAndNamesTheEvent) {
  GameHarness h;
  h.Load("MenuScreen");
  int gestures = 0;
  eng::MonkeyRules rules = GameMonkeyRules();
  rules.check = [&](eng::Engine&) { return ++gestures == 7 ? std::string("the sky fell") : std::string(); };
  eng::MonkeyResult r = eng::Monkey(5, 100, rules).Run(h.e());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.events, 7);
  EXPECT_EQ(r.failure, "event 7: the sky fell");
}

TEST(Monkey, NeverPressesBackInTheMainMenuAndKeepsEveryInvariant) {
  GameHarness h(GameHarness::Options{.width = 480, .height = 320});
  h.Load("MenuScreen");
  eng::MonkeyResult r = eng::Monkey(11, 400, GameMonkeyRules()).Run(h.e());
  EXPECT_TRUE(r.ok) << r.failure;
  EXPECT_FALSE(h.e().quitRequested());
  EXPECT_EQ(r.events, 400);
  EXPECT_GT(r.scenes.size(), 2u) << eng::Monkey::Summary(r);
}

TEST(Monkey, TheSameSeedAndSizeGiveTheSameRunAndTheSameFiles) {
  TestDir scratch;
  GameRun first = RunMonkeyGame(scratch.path() / "a", 3, 300, "480x320");
  GameRun second = RunMonkeyGame(scratch.path() / "b", 3, 300, "480x320");
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(first.lastLine.rfind("monkey: 300 events, ", 0), 0u) << first.lastLine;
  EXPECT_NE(first.lastLine.find(" frames, scenes visited: SplashScreen MenuScreen"), std::string::npos) << first.lastLine;
  EXPECT_EQ(first.lastLine, second.lastLine);
  EXPECT_EQ(Files(scratch.path() / "a"), Files(scratch.path() / "b"));
}

TEST(Monkey, ARecordedRunReplaysToTheSameDataFiles) {
  TestDir scratch;
  const fs::path rec = scratch.path() / "run.play";
  const std::string game = CC_GAME_EXE;
  const std::string common = " --headless --size 480x320 --seed 1 --data-dir ";
  ASSERT_EQ(std::system((game + common + (scratch.path() / "a").string() + " --monkey 300 --record " + rec.string() +
                         " >/dev/null 2>&1").c_str()), 0);
  ASSERT_EQ(std::system((game + common + (scratch.path() / "b").string() + " --play " + rec.string() +
                         " >/dev/null 2>&1").c_str()), 0);
  EXPECT_FALSE(Files(scratch.path() / "a").empty());
  EXPECT_EQ(Files(scratch.path() / "a"), Files(scratch.path() / "b"));
}

// The drawing invariant notices a stroke file that does not hold what is on screen.
TEST(Monkey, TheDrawingCheckSeesFilesThatDisagreeWithTheScreen) {
  struct Case {
    const char* scene;
    const char* key;
    const char* file;
  } cases[] = {{"TracingGame", "TracingingGameImageId", "LineDataYAA"},
               {"PaintingGame", "PaintingGameImageId", "LineColorapple"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    GameHarness h;
    h.e().settings().SetInt(c.key, c.scene == std::string("TracingGame") ? 0 : 2);
    h.Load(c.scene);
    h.Frames(2);
    const eng::MonkeyRules rules = GameMonkeyRules();
    EXPECT_EQ(rules.check(h.e()), "");
    h.Drag(h.PointIn("DrawArea", 0.3f, 0.5f), h.PointIn("DrawArea", 0.7f, 0.5f));
    EXPECT_EQ(rules.check(h.e()), "");
    ASSERT_TRUE(h.e().data().Remove(c.file));
    EXPECT_NE(rules.check(h.e()).find(std::string(c.file) + " does not hold the 1 strokes drawn"), std::string::npos);
  }
}

// The way-out check opens the picture just left again and compares its snapshot
// with the page drawn from the files: a snapshot that is missing, older than the
// page or without a stroke only memory holds is caught; the scene the way out
// led to comes back.
TEST(Monkey, TheSnapshotCheckSeesASnapshotThatIsNotThePageLeft) {
  struct Case {
    const char* what;
    bool failSave;                                // the last stroke is kept in memory only
    std::function<void(eng::DataDir&, const std::vector<std::uint8_t>& older)> tamper;
    const char* said;
  };
  const Case cases[] = {
      {"as written", false, [](eng::DataDir&, const auto&) {}, ""},
      {"a stroke in memory only, as written", true, [](eng::DataDir&, const auto&) {}, ""},
      {"missing", false, [](eng::DataDir& d, const auto&) { ASSERT_TRUE(d.Remove("apple.png")); },
       "painting: no snapshot of \"apple\" after leaving it"},
      {"older than the page", false, [](eng::DataDir& d, const auto& older) { ASSERT_TRUE(d.WriteAtomic("apple.png", older)); },
       "painting: the snapshot of \"apple\" is not the page left ("},
      {"without the stroke in memory only", true,
       [](eng::DataDir& d, const auto& older) { ASSERT_TRUE(d.WriteAtomic("apple.png", older)); },
       "painting: the snapshot of \"apple\" is not the page left ("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness h;
    h.e().settings().SetInt("PaintingGameImageId", 2);
    h.Load("PaintingGame");
    h.Frames(2);
    auto stroke = [&](float fy) { h.Drag(h.PointIn("DrawArea", 0.3f, fy), h.PointIn("DrawArea", 0.7f, fy)); };
    stroke(0.3f);
    h.Back();
    const std::vector<std::uint8_t> older = *h.e().data().ReadAll("apple.png");
    h.Load("PaintingGame");
    h.Frames(2);
    if (c.failSave)  // the stroke files only: the snapshot is written
      h.e().data().SetFaultHook([](eng::FileStep step, std::string_view name) {
        return step == eng::FileStep::BeforeWrite && name.rfind("Line", 0) == 0 ? ENOSPC : 0;
      });
    stroke(0.6f);
    h.Back();
    ASSERT_EQ(h.e().data().HasUnsaved(), c.failSave);
    ASSERT_EQ(h.e().currentScene(), "PaintingGameMenu");
    c.tamper(h.e().data(), older);
    const std::string said = GameMonkeyRules().checkWayOut(h.e(), "PaintingGame");
    EXPECT_EQ(said.substr(0, std::string(c.said).size()), c.said) << said;
    EXPECT_EQ(*c.said == 0, said.empty()) << said;
    EXPECT_EQ(h.e().currentScene(), "PaintingGameMenu");
  }
}

// A run that ends in a picture sends the game to the background, which writes its
// snapshot, and compares it in the same way; the picture stays on screen.
TEST(Monkey, TheEndCheckWritesAndComparesTheSnapshotOfThePictureOnScreen) {
  GameHarness h;
  h.e().settings().SetInt("PaintingGameImageId", 2);
  h.Load("PaintingGame");
  h.Frames(2);
  h.Drag(h.PointIn("DrawArea", 0.3f, 0.5f), h.PointIn("DrawArea", 0.7f, 0.5f));
  EXPECT_FALSE(h.e().data().Exists("apple.png"));
  EXPECT_EQ(GameMonkeyRules().checkEnd(h.e()), "");
  EXPECT_TRUE(h.e().data().Exists("apple.png"));
  EXPECT_EQ(h.e().currentScene(), "PaintingGame");
}

// The checks see a fill or a star the data folder does not hold (on disk or kept
// in memory while the disk refuses it), and, at the end of a run, a kept write
// that the disk does not take once it takes writes again.
TEST(Monkey, TheChecksSeeFillsStarsAndKeptWritesThatAreNotStored) {
  {
    SCOPED_TRACE("a fill");
    GameHarness h;
    h.e().settings().SetInt("PaintingGameImageId", -1);  // the empty page fills as one sheet
    h.Load("PaintingGame");
    h.Frames(2);
    h.e().data().SetFaultHook([](eng::FileStep step, std::string_view) {
      return step == eng::FileStep::BeforeWrite ? ENOSPC : 0;
    });
    h.TapObject("FillButton");
    h.Tap(h.PointIn("DrawArea", 0.4f, 0.4f));
    ASSERT_TRUE(h.e().data().IsUnsaved("FillData"));
    EXPECT_EQ(GameMonkeyRules().check(h.e()), "") << "a fill kept in memory counts";
    h.e().data().SetFaultHook({});
    ASSERT_TRUE(h.e().data().RetryUnsaved());
    EXPECT_EQ(GameMonkeyRules().check(h.e()), "");
    ASSERT_TRUE(h.e().data().Remove("FillData"));
    EXPECT_EQ(GameMonkeyRules().check(h.e()), "painting: FillData does not hold the 1 fills made");
    // A kept write with something in its way: the disk never takes it.
    h.e().data().SetFaultHook([](eng::FileStep, std::string_view) { return ENOSPC; });
    ASSERT_FALSE(h.e().data().WriteOrKeep("Kept", std::vector<std::uint8_t>{1}));
    ASSERT_TRUE(fs::create_directory(h.dataDir() / "Kept"));
    eng::MonkeyRules rules = GameMonkeyRules();
    rules.check = nullptr;
    rules.checkEnd = nullptr;
    eng::MonkeyResult r = eng::Monkey(2, 1, rules).Run(h.e());
    EXPECT_NE(r.failure.find("is not stored once the disk takes writes"), std::string::npos) << r.failure;
  }
  {
    SCOPED_TRACE("a star");
    GameHarness h;
    h.e().settings().SetInt("TracingingGameImageId", TGID_O);
    h.Load("TracingGame");
    h.Frames(2);
    const eng::RectF letter = h.Rect("AlphabetLetter");
    for (auto stroke : guide::ModelFor(u'O')->strokes) {
      auto at = [&](guide::ModelPoint p) { return guide::FromPicture(guide::PictureSquare(letter), p); };
      h.Down(at(stroke[0]));
      for (guide::ModelPoint p : stroke) h.Move(at(p));
      h.Up(at(stroke.back()));
    }
    h.Frames(1);
    ASSERT_TRUE(h.Get<guide::TracingGuide>("TracingGuide")->tracedThisVisit());
    EXPECT_EQ(GameMonkeyRules().check(h.e()), "");
    ASSERT_TRUE(h.e().data().Remove(tracing_progress::kFileName));
    EXPECT_EQ(GameMonkeyRules().check(h.e()), "tracing: the star of the character just traced is not kept");
  }
}

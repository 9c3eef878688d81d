// The game killed (SIGKILL) at every step of a stroke save: each stroke file is
// the old one or the new one, no temporary file outlives the next start, and at
// most the stroke being saved is lost.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/DataDir.h"
#include "engine/FileFaults.h"
#include "engine/FloatListCodec.h"
#include "engine/Log.h"
#include "engine/Png.h"
#include "painting/FillFile.h"
#include "tests/TestDirs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kStrokes = 3;

std::string Scenario() {
  std::string s = "wait 0.5\nexpect-scene TracingGame\n";
  for (int i = 0; i < kStrokes; ++i)
    s += "drag-in DrawArea 0.3 " + std::to_string(0.3 + 0.2 * i) + " 0.7 " + std::to_string(0.3 + 0.2 * i) +
         " 0.2\nwait 0.1\n";
  return s;
}

struct Run {
  bool killed = false;
  int exitCode = -1;
};

Run RunGame(const fs::path& data, const fs::path& play, const std::string& fault,
            const std::string& scene = "TracingGame") {
  std::string cmd = "CC_FILE_FAULT='" + fault + "' " + CC_GAME_EXE + " --headless --seed 1 --data-dir " +
                    data.string() + " --scene " + scene + " --play " + play.string() + " 2>/dev/null";
  int status = std::system(cmd.c_str());
  Run r;
  // system() runs a shell: a child killed by a signal shows as 128 + signal.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.killed = (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) || r.exitCode == 128 + SIGKILL;
  return r;
}

// Strokes in a file, or -1 when it does not decode.
int StrokesIn(eng::DataDir& dir, const std::string& name) {
  auto bytes = dir.ReadAll(name);
  if (!bytes) return 0;
  auto lists = eng::DecodeFloatLists(*bytes);
  return lists ? int(lists->size()) : -1;
}

bool HasTemporaries(const fs::path& data) {
  for (const auto& e : fs::directory_iterator(data))
    if (e.path().filename().string().ends_with(".tmp")) return true;
  return false;
}

}  // namespace

// Kills the game at every step of the saves of `file` that write strokes `nths`.
void KillAtEveryStepOf(const std::string& file, std::initializer_list<int> nths) {
  TestDir scratch;
  fs::create_directories(scratch.path());
  const fs::path play = scratch.path() / "strokes.play";
  std::ofstream(play) << Scenario();
  const std::string files[] = {"LineDataXAA", "LineDataYAA", "LineColorAA"};
  const eng::FileStep steps[] = {eng::FileStep::BeforeWrite, eng::FileStep::AfterWrite, eng::FileStep::BeforeRename,
                                 eng::FileStep::AfterRename};
  for (eng::FileStep step : steps)
    for (int nth : nths) {
      const std::string fault = std::string(eng::FileStepName(step)) + " " + file + " " + std::to_string(nth) + " kill";
      SCOPED_TRACE(fault);
      const fs::path data = scratch.path() / "data";
      fs::remove_all(data);
      fs::create_directories(data);
      std::ofstream(data / "settings.txt") << "i TracingingGameImageId 0\n";
      ASSERT_TRUE(RunGame(data, play, fault).killed);

      eng::Log log;
      log.SetEcho(false);
      eng::DataDir dir(data, log);  // the next start
      EXPECT_FALSE(HasTemporaries(data));
      // Stroke `nth` was being saved: each file holds the strokes before it, or it too.
      const int x = StrokesIn(dir, files[0]), y = StrokesIn(dir, files[1]), c = StrokesIn(dir, files[2]);
      for (int n : {x, y, c}) {
        EXPECT_GE(n, nth - 1);
        EXPECT_LE(n, nth);
      }
      EXPECT_GE(x, y);  // written in this order
      EXPECT_GE(y, c);
    }
}

TEST(CrashSaves, AKillDuringTheXFileSaveLosesAtMostThatStroke) { KillAtEveryStepOf("LineDataXAA", {1, 2}); }
TEST(CrashSaves, AKillDuringTheYFileSaveLosesAtMostThatStroke) { KillAtEveryStepOf("LineDataYAA", {2}); }
TEST(CrashSaves, AKillDuringTheColourFileSaveLosesAtMostThatStroke) { KillAtEveryStepOf("LineColorAA", {2}); }

// After any kill the next run shows the strokes all three files agree on and
// saves every stroke drawn from then on.
TEST(CrashSaves, TheRunAfterAKillShowsTheSavedStrokesAndSavesNewOnes) {
  TestDir scratch;
  fs::create_directories(scratch.path());
  const fs::path play = scratch.path() / "strokes.play";
  std::ofstream(play) << Scenario();
  const fs::path data = scratch.path() / "data";
  fs::create_directories(data);
  std::ofstream(data / "settings.txt") << "i TracingingGameImageId 0\n";
  ASSERT_TRUE(RunGame(data, play, "after-rename LineDataYAA 2 kill").killed);  // x and y hold 2, colour 1
  const fs::path more = scratch.path() / "more.play";
  std::ofstream(more) << Scenario() << "expect-object ALine\n";
  EXPECT_EQ(RunGame(data, more, "").exitCode, 0);
  eng::Log log;
  log.SetEcho(false);
  eng::DataDir dir(data, log);
  for (const char* f : {"LineDataXAA", "LineDataYAA", "LineColorAA"}) EXPECT_EQ(StrokesIn(dir, f), 1 + kStrokes) << f;
}

// The painting snapshot (and its thumbnail) killed at every step of its save: the
// old picture or the new one, never a torn file, and the strokes are all kept.
TEST(CrashSaves, AKillDuringASnapshotSaveLeavesTheOldOrTheNewPicture) {
  TestDir scratch;
  fs::create_directories(scratch.path());
  const fs::path play = scratch.path() / "paint.play";
  std::ofstream(play) << "wait 0.5\nexpect-scene PaintingGame\ndrag-in DrawArea 0.3 0.5 0.7 0.5 0.2\nwait 0.1\n"
                         "tap-in BackButton 0.5 0.5\nwait 1\nexpect-scene PaintingGameMenu\n";
  const eng::FileStep steps[] = {eng::FileStep::BeforeWrite, eng::FileStep::AfterWrite, eng::FileStep::BeforeRename,
                                 eng::FileStep::AfterRename};
  for (const char* file : {"apple.png", "apple.thumb"})
    for (eng::FileStep step : steps) {
      const std::string fault = std::string(eng::FileStepName(step)) + " " + file + " 1 kill";
      SCOPED_TRACE(fault);
      const fs::path data = scratch.path() / "data";
      fs::remove_all(data);
      fs::create_directories(data);
      std::ofstream(data / "settings.txt") << "i PaintingGameImageId 2\n";
      ASSERT_EQ(RunGame(data, play, "", "PaintingGame").exitCode, 0);  // the old picture
      eng::Log log;
      log.SetEcho(false);
      const auto oldPng = eng::DataDir(data, log).ReadAll("apple.png");
      const auto oldThumb = eng::DataDir(data, log).ReadAll("apple.thumb");
      ASSERT_TRUE(oldPng && oldThumb);
      ASSERT_TRUE(RunGame(data, play, fault, "PaintingGame").killed);

      eng::DataDir dir(data, log);  // the next start
      EXPECT_FALSE(HasTemporaries(data));
      const auto png = dir.ReadAll("apple.png");
      ASSERT_TRUE(png);
      EXPECT_TRUE(*png == *oldPng || eng::DecodePng(*png)) << "a torn snapshot";
      const auto thumb = dir.ReadAll("apple.thumb");
      ASSERT_TRUE(thumb);
      EXPECT_TRUE(*thumb == *oldThumb || *png != *oldPng) << "a new thumbnail beside the old picture";
      EXPECT_EQ(StrokesIn(dir, "LineDataXapple"), 2);  // both strokes were saved before the way out
      EXPECT_EQ(StrokesIn(dir, "LineColorapple"), 2);
    }
}

// The fill file killed at every step of the save of the second fill: the file
// holds the first fill or both, never a torn file, and the next run shows it.
TEST(CrashSaves, AKillDuringAFillSaveLeavesTheOldOrTheNewFills) {
  TestDir scratch;
  fs::create_directories(scratch.path());
  const fs::path play = scratch.path() / "fill.play";
  std::ofstream(play) << "wait 0.5\nexpect-scene PaintingGame\ntap-in FillButton 0.5 0.5\n"
                         "tap-in DrawArea 0.5 0.3\ntap-in Brush6 0.5 0.5\ntap-in DrawArea 0.05 0.95\nwait 0.1\n";
  const eng::FileStep steps[] = {eng::FileStep::BeforeWrite, eng::FileStep::AfterWrite, eng::FileStep::BeforeRename,
                                 eng::FileStep::AfterRename};
  for (eng::FileStep step : steps) {
    const std::string fault = std::string(eng::FileStepName(step)) + " FillDataapple 2 kill";
    SCOPED_TRACE(fault);
    const fs::path data = scratch.path() / "data";
    fs::remove_all(data);
    fs::create_directories(data);
    std::ofstream(data / "settings.txt") << "i PaintingGameImageId 2\n";
    ASSERT_TRUE(RunGame(data, play, fault, "PaintingGame").killed);
    eng::Log log;
    log.SetEcho(false);
    eng::DataDir dir(data, log);
    EXPECT_FALSE(HasTemporaries(data));
    const auto bytes = dir.ReadAll("FillDataapple");
    ASSERT_TRUE(bytes);
    const auto fills = painting::DecodeFills(*bytes);
    ASSERT_TRUE(fills) << "a torn fill file";
    EXPECT_EQ(fills->problem, "");
    const size_t n = fills->fills.size();
    EXPECT_TRUE(n == 1 || (n == 2 && step == eng::FileStep::AfterRename)) << n;
  }
}

// Determinism you can hash: a fixed scenario with a fixed seed ends in the same
// scene state on every run and machine, and a session recorded at the input
// queue replays to that same state and the same files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/Player.h"
#include "engine/StateHash.h"
#include "tests/GameHarness.h"

namespace {

// Splash, main menu, the tracing menu, the letter C, two strokes in two pencils,
// a drag of the carousel on the way back, and the back key up to the main menu.
constexpr const char* kScenario = R"(
wait 3
tap-in TracingButton 0.5 0.5
wait 1.5
drag-in AlphabetsScrollArea 0.6 0.5 0.4 0.5 0.3
wait 1
tap-in carousel_003 0.5 0.5
wait 1.5
expect-scene TracingGame
drag-in DrawArea 0.3 0.4 0.7 0.6 0.4
wait 0.5
tap-in Pencil5 0.5 0.5
drag-in DrawArea 0.2 0.7 0.8 0.3 0.3
wait 2.5
back
wait 1
back
wait 1
expect-scene MenuScreen
)";

// Recorded once from this scenario; a change here means the game no longer plays
// the same way for the same input.
constexpr std::uint64_t kExpectedHash = 0x6bf6cffe0c348a3b;

GameHarness::Options Seeded() {
  GameHarness::Options o;
  o.seed = 7;
  return o;
}

std::map<std::string, std::string> Files(const std::filesystem::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    out[entry.path().filename().string()] = bytes.str();
  }
  return out;
}

std::uint64_t PlayFromSplash(GameHarness& h, const std::string& script) {
  h.Load(kSplashSceneName);
  EXPECT_EQ(h.Play(script), "");
  return eng::HashSceneState(h.e());
}

}  // namespace

TEST(Determinism, AFixedScenarioAndSeedEndInTheSameStateEveryRun) {
  GameHarness first(Seeded()), second(Seeded());
  std::uint64_t a = PlayFromSplash(first, kScenario);
  std::uint64_t b = PlayFromSplash(second, kScenario);
  EXPECT_EQ(a, b) << "two runs in one process";
  EXPECT_EQ(a, kExpectedHash) << std::hex << "state hash 0x" << a;
  EXPECT_EQ(Files(first.dataDir()), Files(second.dataDir()));
}

TEST(Determinism, ARecordedSessionReplaysToTheSameStateAndFiles) {
  GameHarness played(Seeded());
  // Beside the data folder, named for this process: test runs of other checkouts share the folder.
  auto recording = played.dataDir().parent_path() / ("cc-recorded-session-" + std::to_string(::getpid()) + ".play");
  {
    eng::InputRecorder recorder(recording.string(), {"a test session"});
    ASSERT_TRUE(recorder.ok());
    played.e().input().SetObserver([&](const auto& events) { recorder.Frame(events); });
    PlayFromSplash(played, kScenario);
    played.e().input().SetObserver(nullptr);
  }
  std::ifstream in(recording);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("push down"), std::string::npos) << text.str();

  GameHarness replayed(Seeded());
  EXPECT_EQ(PlayFromSplash(replayed, text.str()), eng::HashSceneState(played.e()));
  EXPECT_EQ(replayed.e().frameCount(), played.e().frameCount());
  auto files = Files(played.dataDir());
  EXPECT_FALSE(files.empty()) << "the strokes were saved";
  EXPECT_EQ(Files(replayed.dataDir()), files) << "byte for byte the same data files";
  std::filesystem::remove(recording);
}

// The game's own --record, driven by real (here: scripted) input, replays with --play.
TEST(Determinism, TheGamesRecordingReplaysToTheSameHash) {
  auto dir = std::filesystem::temp_directory_path() / ("cc-record-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "scenario.play") << kScenario << "hash " << (dir / "played.hash").string() << "\n";
  auto run = [&](const std::string& data, const std::string& args) {
    std::string cmd = std::string(CC_GAME_EXE) + " --headless --seed 7 --data-dir " + (dir / data).string() + " " +
                      args + " 2>>" + (dir / "err.txt").string();
    return WEXITSTATUS(std::system(cmd.c_str()));
  };
  ASSERT_EQ(run("a", "--play " + (dir / "scenario.play").string() + " --record " + (dir / "rec.play").string()), 0);
  std::ofstream(dir / "rec.play", std::ios::app) << "hash " << (dir / "replayed.hash").string() << "\n";
  ASSERT_EQ(run("b", "--play " + (dir / "rec.play").string()), 0);
  auto read = [&](const char* name) {
    std::ifstream f(dir / name);
    std::string s;
    f >> s;
    return s;
  };
  EXPECT_FALSE(read("played.hash").empty());
  EXPECT_EQ(read("replayed.hash"), read("played.hash"));
  EXPECT_EQ(Files(dir / "b"), Files(dir / "a"));
  std::filesystem::remove_all(dir);
}

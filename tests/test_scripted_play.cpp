// Scripted play: the scenario language, and the game's executable running one
// headless as a developer would from the command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/Player.h"
#include "engine/Png.h"
#include "common/Enums.h"
#include "tests/GameHarness.h"

namespace {

// The name is fixed rather than unique, so a file left by an earlier run is found again under it;
// callers overwrite or remove theirs first.
std::filesystem::path TempFile(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("cc-play-" + name);
}

// Returns the game's own exit code. The script goes through a file, and extra is appended as it
// stands, so it may hold several arguments. Clearing the data folder before and after keeps saved
// settings of one run out of the next.
int RunGame(const std::string& script, const std::string& name, std::string extra = "") {
  auto play = TempFile(name + ".play");
  // The unnamed stream closes at the end of this statement, so the script is wholly on disk before
  // the game starts.
  std::ofstream(play) << script;
  auto data = TempFile(name + "-data");
  std::filesystem::remove_all(data);
  std::string cmd = std::string(CC_GAME_EXE) + " --headless --seed 3 --data-dir " + data.string() + " --play " +
                    play.string() + " " + extra + " 2>" + TempFile(name + ".err").string();
  int status = std::system(cmd.c_str());
  std::filesystem::remove_all(data);
  // std::system gives a wait status, not the exit code itself; WEXITSTATUS takes the code out of
  // it.
  return WEXITSTATUS(status);
}

}  // namespace

TEST(PlayerTest, MalformedLinesAreRejectedWithTheirLineNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"wait", "line 1: wait takes 1 arguments"},
      {"# fine\n\njump 1 2", "line 3: unknown command \"jump\""},
      {"tap 10 x", "line 1: \"x\" is not a number"},
      {"drag 1 2 3 4", "line 1: drag takes 5 arguments"},
      {"tap-in Button 0.5", "line 1: tap-in takes 3 arguments"},
      {"frames -2", "line 1: frames takes a whole number of frames from 0 to 10000000"},
      {"frames 99999999999", "line 1: frames takes a whole number of frames from 0 to 10000000"},
      {"frames 2.5", "line 1: frames takes a whole number of frames from 0 to 10000000"},
      {"wait 100000000", "line 1: wait takes a time from 0 to 166666 seconds"},
      {"wait -1", "line 1: wait takes a time from 0 to 166666 seconds"},
      {"drag 0 0 100 100 100000000", "line 1: drag takes a time from 0 to 166666 seconds"},
      {"drag-in DrawArea 0 0 1 1 1e30", "line 1: drag-in takes a time from 0 to 166666 seconds"},
      {"tap 1e9 0", "line 1: tap takes numbers from -1000000 to 1000000"},
      {"wait nan", "line 1: \"nan\" is not a number"},
      {"push jump 1 2", "line 1: push takes down, move, up, back or mute"},
      {"push down 1", "line 1: push takes 3 arguments"},
  };
  for (auto [text, message] : cases) {
    std::string error;
    EXPECT_FALSE(eng::Player::Parse(text, &error)) << text;
    EXPECT_EQ(error, message);
  }
  // The accepted forms: a comment after a command, an indented line and a newline at the end.
  std::string error;
  EXPECT_TRUE(eng::Player::Parse("wait 1 # comment\n  tap 1 2\ndrag-in DrawArea 0 0 1 1 0.5\n", &error)) << error;
}

// Play returns an empty string on success, otherwise the first failure with its line. The three
// scenarios share one harness, so the later two start in the menu that the first one reached.
TEST(PlayerTest, ScenarioChecksTheSceneAndObjectsAndReportsTheFailingLine) {
  GameHarness h;
  h.Load(kSplashSceneName);
  EXPECT_EQ(h.Play("wait 3\nexpect-scene MenuScreen\nexpect-no-object NoSuchThing\n"), "");
  EXPECT_EQ(h.Play("# a comment\nexpect-scene PaintingGame\n"),
            "line 2: expected scene \"PaintingGame\" but the scene is \"MenuScreen\"");
  EXPECT_EQ(h.Play("tap-in NoSuchButton 0.5 0.5"), "line 1: no active object named \"NoSuchButton\"");
}

TEST(PlayerTest, WaitAndTapUseAFixedNumberOfFrames) {
  GameHarness h;
  h.Load("MatchingGame");
  // Counted from after the load, so only the scenario's own frames are in the difference.
  auto start = h.e().frameCount();
  EXPECT_EQ(h.Play("wait 0.5\nframes 3\ntap 10 10\ndrag 0 0 100 100 0.25\nback\n"), "");
  // At 60 frames a second the wait takes 30 frames. The tap takes 2, the drag 0.25 * 60 = 15 and 2
  // more, and back 1, which makes 53 with the 3 asked for.
  EXPECT_EQ(h.e().frameCount() - start, 30u + 3 + 2 + (15 + 2) + 1);
}

TEST(GameExecutableTest, HeadlessPlayReachesTheMenuAndTakesANonBlankScreenshot) {
  auto shot = TempFile("menu.png");
  // Without this a picture from an earlier run could pass for the one this run should write.
  std::filesystem::remove(shot);
  EXPECT_EQ(RunGame("wait 3\nexpect-scene MenuScreen\nscreenshot " + shot.string() + "\n", "menu"), 0);
  std::ifstream in(shot, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  auto img = eng::DecodePng(bytes);
  ASSERT_TRUE(img);
  // No --size is given, so this is also the check of the default window size.
  EXPECT_EQ(img->width, 1280);
  EXPECT_EQ(img->height, 720);
  // Counts samples that differ from the top left pixel, not the number of colours. A step of 7
  // takes 183 * 103 = 18849 samples, of which more than 100 must differ.
  size_t distinct = 0;
  std::uint32_t firstPixel = img->Pixel(0, 0);
  for (int y = 0; y < img->height; y += 7)
    for (int x = 0; x < img->width; x += 7) distinct += img->Pixel(x, y) != firstPixel;
  EXPECT_GT(distinct, 100u) << "the menu is not one flat colour";
}

// 0 means the scenario ran to its end, 1 that it failed or the game ended with commands left, and
// 2 that the script or the command line could not be read.
TEST(GameExecutableTest, ExitCodesSayWhatHappened) {
  EXPECT_EQ(RunGame("frames 2\n", "ok"), 0);
  EXPECT_EQ(RunGame("frames 2\nexpect-scene MenuScreen\n", "fail"), 1);
  EXPECT_EQ(RunGame("frames two\n", "bad"), 2);
  EXPECT_EQ(RunGame("frames 1\n", "size", "--size 480x320"), 0);
  EXPECT_EQ(RunGame("frames 1\n", "badsize", "--size 480"), 2);
  // The back key in the main menu ends the game; the scenario is complete.
  EXPECT_EQ(RunGame("back\n", "quit", "--scene MenuScreen"), 0);
  // Here the game ends at the first line while five frames are still to be played, so the same key
  // that gave 0 above gives 1.
  EXPECT_EQ(RunGame("back\nframes 5\n", "quit-early", "--scene MenuScreen"), 1);
}

TEST(PlayerTest, TheDumpSaysWhatEachLabelReadsAndWhichPictureEachImageShows) {
  GameHarness h;
  h.Load("MatchingGame");
  h.Wait(4);  // every card dealt, face down
  const std::string dump = eng::DumpScene(h.e());
  // The search text stops inside the path, so whichever picture begins with Face will match.
  EXPECT_NE(dump.find("\"texture\": \"MatchingGameImages/Face"), std::string::npos) << "a face-down card";
  h.Load("TracingGame");
  h.Frames(2);
  const std::string tracing = eng::DumpScene(h.e());
  // This test sets no TracingingGameImageId, and the scene is then expected to show A.
  EXPECT_NE(tracing.find("\"text\": \"A A\""), std::string::npos) << "the tracing label of A";
}

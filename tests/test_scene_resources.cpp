// Scenes load only what they show: the tracing scene decodes the one letter
// picture it shows, at the size it shows it, and lets go of it on the way home.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "common/SettingsKeys.h"
#include "common/TracingGameImageID.h"
#include "tests/GameHarness.h"

namespace {

int ResidentLetterPictures(GameHarness& h) {
  int n = 0;
  for (char c = 'A'; c <= 'Z'; ++c) {
    n += h.e().resources().IsResident(std::string("TracingLetters/upper_") + c);
    n += h.e().resources().IsResident(std::string("TracingLetters/lower_") + char(c + 32));
  }
  for (int d = 1; d <= 10; ++d) n += h.e().resources().IsResident("TracingLetters/digit_" + std::to_string(d));
  return n;
}

TEST(SceneResources, TheTracingSceneDecodesOnlyTheLetterItShowsAndReleasesItAtHome) {
  GameHarness h;
  if (!h.e().resources().Exists("TracingLetters/upper_C")) GTEST_SKIP() << "no letter pictures in the assets";
  h.e().settings().SetInt(keys::TracingingGameImageId, TGID_C);
  h.Load("TracingGame");
  h.Frames(3);
  EXPECT_EQ(ResidentLetterPictures(h), 1);
  EXPECT_TRUE(h.e().resources().IsResident("TracingLetters/upper_C"));
  // Shown about 485 pixels tall on this screen, so well under the 800 it is stored at.
  EXPECT_LT(h.e().resources().ResidentBytes(), std::size_t(40) << 20);
  h.TapObject("NextButton");
  h.Frames(2);
  EXPECT_TRUE(h.e().resources().IsResident("TracingLetters/upper_D"));
  h.Load("MenuScreen");
  h.Frames(2);
  EXPECT_EQ(ResidentLetterPictures(h), 0) << "the tracing scene's pictures go with it";
}

TEST(SceneResources, TheTracingMenuDecodesNoPictureOfTheHiddenSide) {
  GameHarness h;
  h.Load("TracingGameMenu");
  h.Frames(3);
  int digits = 0;
  int letters = 0;
  for (int id = TGID_A; id <= TGID_10; ++id)
    (id >= TGID_1 ? digits : letters) +=
        h.e().resources().IsResident("TracingMenuImages/" + tracing_items::ImageNameFor(id));
  EXPECT_EQ(digits, 0);
  EXPECT_GT(letters, 0) << "the letters on screen are drawn";
  EXPECT_LT(letters, 26) << "the ones beyond the screen's edge are not";
}

// The tracing scene's warm-up names what the scene draws first at the sizes it
// draws them, so the menu's tap decodes exactly what the first frame then takes.
TEST(SceneResources, TheTracingMenuTapDecodesAheadWhatTheScenesFirstFrameShowsAtItsSize) {
  GameHarness h;
  if (!h.e().resources().Exists("TracingLetters/upper_C")) GTEST_SKIP() << "no letter pictures in the assets";
  h.Load("TracingGameMenu");
  h.Frames(3);
  h.TapObject("carousel_003");
  const char* const shown[] = {"TracingLetters/upper_C", "ui/backgrounds/tracing", "ui/icons/home", "ui/icons/sound"};
  std::map<std::string, std::pair<int, int>> ahead;
  for (const char* path : shown) {
    ahead[path] = h.e().resources().DecodedSize(path);
    EXPECT_GT(ahead[path].first, 0) << path << " is decoded ahead from the tap";
  }
  h.Wait(1.1);
  ASSERT_EQ(h.e().currentScene(), "TracingGame");
  h.Frames(1);
  for (const char* path : shown) EXPECT_EQ(h.e().resources().DecodedSize(path), ahead[path]) << path;
  h.Load("MenuScreen");
  h.Frames(2);
  EXPECT_EQ(ResidentLetterPictures(h), 0);
}

}  // namespace

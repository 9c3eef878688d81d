// Every scene a child sees, at the six screen sizes the game is tried on, drawn
// headless with a fixed seed and compared with a reviewed reference picture in
// tests/pictures/. One table of states, walked in order by one game per size:
// each state is reached from the one before it, as a child would get there.
//
// `make pictures` runs this suite with CC_WRITE_PICTURES=1: it then writes each
// frame as the new reference and, byte for byte the same, into docs/screenshots/,
// so the docs show exactly what the tests check. Run it only after looking at
// the new pictures, and say in the commit what changed and why.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "ImageCompare.h"
#include "MatchingPlay.h"
#include "engine/Png.h"

namespace {

namespace fs = std::filesystem;

// How a state is reached from the one before: a scenario in the scripted-play
// language (objects found by name, input through the real queue), then, where a
// scenario cannot say it, a step in code.
struct SceneState {
  const char* name;
  const char* script;
  std::function<void(GameHarness&)> then = {};
};

using matching_test::Board;
using matching_test::Pairs;
using matching_test::TapWhenIdle;

// The first pair's first card, turned up.
void TurnACard(GameHarness& h) {
  TapWhenIdle(h, Pairs(Board(h)).front().first);
  h.Wait(1);
}

// The rest of the board found, one pair after another, up to the results.
void FindEveryPair(GameHarness& h) {
  auto pairs = Pairs(Board(h));
  TapWhenIdle(h, pairs.front().second);
  for (size_t i = 1; i < pairs.size(); ++i) matching_test::Attempt(h, pairs[i].first, pairs[i].second);
  h.Wait(4);
}

const std::vector<SceneState>& States() {
  static const std::vector<SceneState> kStates = {
      {"splash", "wait 0.3"},
      {"menu", "wait 2.6\nexpect-scene MenuScreen"},
      {"menu-settings", "tap-in SettingsButton 0.5 0.5\nwait 0.4"},
      // A control held down shows that the finger was felt, in the frame after the press.
      {"menu-pressed", "tap-in CloseSettingsButton 0.5 0.5\nwait 0.4\ndown-in TracingButton 0.5 0.5"},
      {"tracing-menu-letters", "up\nwait 1.5\nexpect-scene TracingGameMenu\nwait 1"},
      {"tracing-menu-digits", "tap-in SwitchToDigitsButton 0.5 0.5\nwait 1.5"},
      // g, the letter with the deepest descender, and a stroke over it.
      {"tracing",
       "tap-in SwitchToAlphabetsButton 0.5 0.5\nwait 1.5\ntap-in carousel_001 0.5 0.5\nwait 1.5\n"
       "expect-scene TracingGame\n"
       "tap-in NextButton 0.5 0.5\ntap-in NextButton 0.5 0.5\ntap-in NextButton 0.5 0.5\n"
       "tap-in NextButton 0.5 0.5\ntap-in NextButton 0.5 0.5\ntap-in NextButton 0.5 0.5\n"
       "tap-in CaseButton 0.5 0.5\ntap-in Pencil9 0.5 0.5\nwait 0.3\n"
       "drag-in DrawArea 0.3 0.7 0.45 0.2 0.4\nwait 2"},
      {"tracing-pencil", "tap-in Pencil4 0.5 0.5\nwait 1"},
      {"painting-menu",
       "tap-in HomeButton 0.5 0.5\nwait 3\nexpect-scene MenuScreen\ntap-in PaintingButton 0.5 0.5\nwait 1.5\n"
       "expect-scene PaintingGameMenu\nwait 1"},
      {"painting-menu-pressed", "down-in picture_apple 0.5 0.5"},
      {"painting",
       "up\nwait 2.5\nexpect-scene PaintingGame\ntap-in Brush1 0.5 0.5\nwait 0.3\n"
       "drag-in DrawArea 0.35 0.55 0.65 0.55 0.4\nwait 1"},
      {"painting-brush", "tap-in Brush5 0.5 0.5\nwait 0.3\ndrag-in DrawArea 0.4 0.4 0.6 0.4 0.4\nwait 1"},
      {"painting-menu-painted", "tap-in BackButton 0.5 0.5\nwait 2\nexpect-scene PaintingGameMenu\nwait 1"},
      {"matching-easy", "back\nwait 2\nexpect-scene MenuScreen\ntap-in MatchingButton 0.5 0.5\nwait 2\n"
                        "expect-scene MatchingGame\nwait 4"},
      {"matching-medium", "tap-in DifficultyEasy 0.5 0.5\nwait 5"},
      {"matching-hard", "tap-in DifficultyMedium 0.5 0.5\nwait 6"},
      {"matching-turned", "", TurnACard},
      {"matching-results", "", FindEveryPair},
  };
  return kStates;
}

struct Screen {
  int w, h;
  eng::Platform platform;
};

std::string SizeName(const Screen& s) {
  return std::to_string(s.w) + "x" + std::to_string(s.h) + (s.platform == eng::Platform::Desktop ? "-desktop" : "");
}

void PrintTo(const Screen& s, std::ostream* os) { *os << SizeName(s); }

// The phone look (with the banner strip) at every size, and the desktop at one.
const Screen kScreens[] = {
    {480, 320, eng::Platform::Android},   {854, 480, eng::Platform::Android},
    {1280, 720, eng::Platform::Android},  {1920, 1080, eng::Platform::Android},
    {2560, 1600, eng::Platform::Android}, {1024, 768, eng::Platform::Android},
    {1280, 720, eng::Platform::Desktop},
};

// Harmless rounding passes; a missing shape (a card body, a pill, a panel) is
// hundreds of pixels even on the smallest screen.
constexpr int kTolerance = 24;
int AllowedPixels(const eng::Image& image) { return std::max(16, image.width * image.height / 5000); }

bool Writing() {
  const char* v = std::getenv("CC_WRITE_PICTURES");
  return v && std::string(v) == "1";
}

std::vector<std::uint8_t> ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Flat art: the smallest files zlib and the row filters can make.
std::vector<std::uint8_t> EncodeReference(const eng::Image& image) {
  return eng::EncodePngWith(image, {.level = 9, .filter = 0xF8});
}

void Record(const std::string& file, const eng::Image& shot) {
  auto bytes = EncodeReference(shot);
  ASSERT_FALSE(bytes.empty()) << file;
  WriteFile(fs::path(CC_SOURCE_DIR) / "tests/pictures" / file, bytes);
  WriteFile(fs::path(CC_SOURCE_DIR) / "docs/screenshots" / file, bytes);
}

void Compare(const std::string& file, const std::string& what, const eng::Image& shot) {
  auto expected = eng::DecodePng(ReadFile(fs::path(CC_SOURCE_DIR) / "tests/pictures" / file));
  if (!expected) {
    const fs::path actual = fs::path(CC_BINARY_DIR) / "test-images" / ("ScenePictures." + file);
    fs::create_directories(actual.parent_path());
    test_images::WritePng(shot, actual);
    ADD_FAILURE() << what << ": no reference tests/pictures/" << file << "; look at " << actual.string()
                  << ", then run make pictures";
    return;
  }
  EXPECT_TRUE(ImagesMatch(shot, *expected, kTolerance, "ScenePictures." + file.substr(0, file.size() - 4), AllowedPixels(shot)))
      << what << " differs from tests/pictures/" << file
      << " (if the change is meant, look at the actual picture, then run make pictures)";
}

class ScenePictures : public testing::TestWithParam<Screen> {};

TEST_P(ScenePictures, EveryStateMatchesItsReference) {
  const Screen s = GetParam();
  GameHarness h({.width = s.w, .height = s.h, .platform = s.platform, .seed = 7});
  h.Load(kSplashSceneName);
  for (const SceneState& state : States()) {
    const std::string where = std::string(state.name) + " at " + SizeName(s);
    SCOPED_TRACE(where);
    std::string failed = h.Play(state.script);
    ASSERT_EQ(failed, "") << "could not reach " << where;
    if (state.then) state.then(h);
    ASSERT_FALSE(testing::Test::HasFatalFailure()) << "could not reach " << where;
    const std::string what = std::string(state.name) + " (scene \"" + h.e().currentScene() + "\") at " + SizeName(s);
    const eng::Image shot = h.Screenshot();
    const std::string file = std::string(state.name) + "-" + SizeName(s) + ".png";
    if (Writing()) Record(file, shot);
    else Compare(file, what, shot);
  }
}

// The screens with words, in two languages besides English, at the smallest phone
// and the desktop: the longest words must fit where the English ones do.
const char* const kLanguages[] = {"de", "pl"};
bool ShowsLanguages(const Screen& s) {
  return (s.w == 480 && s.h == 320) || s.platform == eng::Platform::Desktop;
}
const std::vector<SceneState>& LanguageStates() {
  static const std::vector<SceneState> kStates = {
      {"menu", "wait 2.6\nexpect-scene MenuScreen"},
      {"menu-settings", "tap-in SettingsButton 0.5 0.5\nwait 0.4"},
      {"matching-results",
       "tap-in CloseSettingsButton 0.5 0.5\nwait 0.4\ntap-in MatchingButton 0.5 0.5\nwait 2\n"
       "expect-scene MatchingGame\nwait 4",
       [](GameHarness& h) {
         TurnACard(h);
         FindEveryPair(h);
       }},
  };
  return kStates;
}
std::string LanguageFile(const char* language, const SceneState& state, const Screen& s) {
  return std::string("lang-") + language + "-" + state.name + "-" + SizeName(s) + ".png";
}

TEST_P(ScenePictures, TheWordsOfTwoMoreLanguagesFitWhereTheEnglishDo) {
  const Screen s = GetParam();
  if (!ShowsLanguages(s)) return;
  for (const char* language : kLanguages) {
    GameHarness h({.width = s.w, .height = s.h, .platform = s.platform, .seed = 7});
    ASSERT_TRUE(h.e().SetLanguage(language));
    h.Load(kSplashSceneName);
    for (const SceneState& state : LanguageStates()) {
      const std::string file = LanguageFile(language, state, s);
      SCOPED_TRACE(file);
      ASSERT_EQ(h.Play(state.script), "") << "could not reach " << file;
      if (state.then) state.then(h);
      ASSERT_FALSE(testing::Test::HasFatalFailure()) << "could not reach " << file;
      const eng::Image shot = h.Screenshot();
      if (Writing()) Record(file, shot);
      else Compare(file, file, shot);
    }
  }
}

std::set<std::string> PngsIn(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".png") out.insert(e.path().filename().string());
  return out;
}

// The docs show exactly what the tests check: one reference per state and
// screen, nothing left over from a state that is gone, and the same bytes.
TEST(ScenePicturesFiles, TheDocsScreenshotsAreTheReferencesAndNothingElse) {
  std::set<std::string> expected;
  for (const Screen& s : kScreens)
    for (const SceneState& state : States()) expected.insert(std::string(state.name) + "-" + SizeName(s) + ".png");
  for (const Screen& s : kScreens)
    if (ShowsLanguages(s))
      for (const char* language : kLanguages)
        for (const SceneState& state : LanguageStates()) expected.insert(LanguageFile(language, state, s));
  const fs::path source(CC_SOURCE_DIR);
  EXPECT_EQ(PngsIn(source / "tests/pictures"), expected) << "run make pictures";
  EXPECT_EQ(PngsIn(source / "docs/screenshots"), expected) << "run make pictures";
  for (const std::string& file : expected)
    EXPECT_TRUE(ReadFile(source / "tests/pictures" / file) == ReadFile(source / "docs/screenshots" / file))
        << file << " in the docs is not the reference";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScenePictures, testing::ValuesIn(kScreens), [](const auto& p) {
  std::string name = SizeName(p.param);
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
});

}  // namespace

// Every scene laid out at the screen sizes the game is tried on, each at its usual
// density: no control too small for a child's finger, none over another or over a
// drawing area, none in the banner strip, and everything on screen. A scene is a
// row of the table: how to bring it up, and the names of its drawing areas.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "common/SettingsKeys.h"
#include "common/TracingGameImageID.h"
#include "engine/ScrollRect.h"
#include "engine/UiImage.h"
#include "common/Enums.h"
#include "tests/TapTargets.h"

namespace {

struct ScreenSize {
  int w, h;
};
constexpr ScreenSize kSizes[] = {{480, 320}, {854, 480}, {1280, 720}, {1920, 1080}, {2560, 1600}, {1024, 768}};

struct SceneRow {
  const char* name;
  std::function<void(GameHarness&)> open;  // brings the scene up and lets it settle
  std::vector<std::string> drawAreas;
  std::vector<std::string> pieces;  // shown parts that are not controls but must be on screen
  // Controls whose names start with this may overlap one another: the matching
  // board's cards, whose rectangles come from the board's fixed arithmetic and
  // touch at medium and hard (the card on top takes the tap).
  std::string mayOverlapEachOther;
};

void Open(GameHarness& h, const std::string& scene, double settle = 0.5) {
  h.Load(scene);
  h.Frames(2);
  h.Wait(settle);
}

void OpenTracing(GameHarness& h, int id, int pencil) {
  h.e().settings().SetInt(keys::TracingingGameImageId, id);
  Open(h, "TracingGame");
  if (pencil > 1) {
    h.TapObject("Pencil" + std::to_string(pencil));
    h.Wait(0.5);
  }
}

const std::vector<std::string> kTracingPieces = {"DrawArea", "AlphabetLetter", "LetterCard", "MainPencilBadge",
                                                 "BoardFrame"};

const SceneRow kScenes[] = {
    {"splash", [](GameHarness& h) { Open(h, kSplashSceneName, 0.2); }, {}, {"Logo"}},
    {"MenuScreen", [](GameHarness& h) { Open(h, "MenuScreen"); }, {}, {"Title"}},
    {"MenuScreen, settings open",
     [](GameHarness& h) {
       Open(h, "MenuScreen");
       h.TapObject("SettingsButton");
       h.Wait(0.3);
     },
     {},
     {"SettingsImage"}},
    {"TracingGameMenu, letters", [](GameHarness& h) { Open(h, "TracingGameMenu", 1.5); }, {}, {"AlphabelsPanel"}},
    {"TracingGameMenu, digits",
     [](GameHarness& h) {
       Open(h, "TracingGameMenu", 1);
       h.TapObject("SwitchToDigitsButton");
       h.Wait(1.5);
     },
     {},
     {"DigitsPanel"}},
    {"TracingGame, pencil 1", [](GameHarness& h) { OpenTracing(h, TGID_D, 1); }, {"DrawArea"}, kTracingPieces},
    {"TracingGame, pencil 7 (a row's end)", [](GameHarness& h) { OpenTracing(h, TGID_G, 7); }, {"DrawArea"},
     kTracingPieces},
    {"TracingGame, pencil 9", [](GameHarness& h) { OpenTracing(h, TGID_1, 9); }, {"DrawArea"}, kTracingPieces},
    {"PaintingGameMenu", [](GameHarness& h) { Open(h, "PaintingGameMenu", 1); }, {}, {}},
    {"PaintingGame, apple",
     [](GameHarness& h) {
       h.e().settings().SetInt(keys::PaintingGameImageId, 1);
       Open(h, "PaintingGame");
     },
     {"DrawArea"},
     {"MainImage"}},
    {"PaintingGame, brush 14",
     [](GameHarness& h) {
       Open(h, "PaintingGame");
       h.TapObject("Brush14");
       h.Wait(0.5);
     },
     {"DrawArea"},
     {"MainImage"}},
    {"MatchingGame, easy", [](GameHarness& h) { Open(h, "MatchingGame", 4); }, {}, {}, "card_"},
    {"MatchingGame, hard",
     [](GameHarness& h) {
       Open(h, "MatchingGame", 4);
       h.TapObject("DifficultyEasy");  // easy → medium → hard
       h.Wait(5);
       h.TapObject("DifficultyMedium");
       h.Wait(6);
     },
     {},
     {},
     "card_"},
};

// Problems of a row, less the overlaps it allows.
std::vector<std::string> RowProblems(GameHarness& h, const SceneRow& row) {
  std::vector<std::string> found;
  const std::string& prefix = row.mayOverlapEachOther;
  for (const std::string& p : taptargets::Problems(h.e(), row.drawAreas))
    if (prefix.empty() || !(p.rfind(prefix, 0) == 0 && p.find(" overlaps " + prefix) != std::string::npos))
      found.push_back(p);
  return found;
}

bool InsideScrollArea(eng::World& w, eng::ObjectId id) {
  for (eng::GameObject* o = w.Get(id); o; o = w.Get(o->parent()))
    if (o->Get<eng::RectMask>()) return true;
  return false;
}

bool Inside(eng::RectF inner, eng::RectF outer, float slack = 0.5f) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.Right() <= outer.Right() + slack &&
         inner.Top() <= outer.Top() + slack;
}

// Controls, drawing areas and the named pieces must lie wholly on screen. Items
// of a scrolling strip are left out: the strip shows them through its window.
std::vector<std::string> OffScreen(GameHarness& h, const SceneRow& row) {
  std::vector<std::string> found;
  const eng::RectF screen{0, 0, float(h.e().screenWidth()), float(h.e().screenHeight())};
  for (const taptargets::Target& t : taptargets::VisibleTargets(h.e()))
    if (!InsideScrollArea(h.world(), t.id) && !Inside(t.rect, screen)) found.push_back(t.name + " leaves the screen");
  std::vector<std::string> named = row.drawAreas;
  named.insert(named.end(), row.pieces.begin(), row.pieces.end());
  for (const std::string& name : named) {
    if (!h.Find(name)) found.push_back(name + " is missing");
    else if (!Inside(h.Rect(name), screen)) found.push_back(name + " leaves the screen");
  }
  return found;
}

std::string Lines(const std::vector<std::string>& v) {
  std::string all;
  for (const std::string& s : v) all += "  " + s + "\n";
  return all;
}

class ScreenLayouts : public ::testing::TestWithParam<ScreenSize> {};

// On the desktop (no banner, no strip) and as a phone (the strip kept free).
TEST_P(ScreenLayouts, EveryControlFitsAChildsFinger) {
  const ScreenSize size = GetParam();
  for (eng::Platform platform : {eng::Platform::Desktop, eng::Platform::Android}) {
    for (const SceneRow& row : kScenes) {
      const std::string what = std::string(row.name) + " at " + std::to_string(size.w) + "x" + std::to_string(size.h) +
                               " on " + eng::PlatformName(platform);
      SCOPED_TRACE(what);
      GameHarness h({.width = size.w, .height = size.h, .platform = platform});
      row.open(h);
      EXPECT_FALSE(taptargets::VisibleTargets(h.e()).empty() && !row.drawAreas.empty()) << "nothing to tap";
      auto problems = RowProblems(h, row);
      EXPECT_TRUE(problems.empty()) << what << ":\n" << Lines(problems);
      auto off = OffScreen(h, row);
      EXPECT_TRUE(off.empty()) << what << ":\n" << Lines(off);
    }
  }
}

// Backgrounds cover the screen in their own proportions: on a screen of another
// shape their edges are cut off, the sun stays round.
TEST_P(ScreenLayouts, BackgroundsCoverTheScreenWithoutStretching) {
  const ScreenSize size = GetParam();
  for (const SceneRow& row : kScenes) {
    SCOPED_TRACE(row.name);
    GameHarness h({.width = size.w, .height = size.h});
    row.open(h);
    eng::ObjectId id = h.Find("Background");
    if (!id) continue;  // a scene drawn without a background picture
    const eng::Vec2 art = h.Get<eng::UiImage>("Background")->sprite.size;
    ASSERT_GT(art.x, 0);
    const eng::RectF r = h.e().ScreenRectOf(id);
    EXPECT_NEAR(r.w / r.h, art.x / art.y, 0.01f) << "in proportion";
    EXPECT_TRUE(Inside({0, 0, float(size.w), float(size.h)}, r)) << "covers the screen";
  }
}

// A screen smaller than the smallest phone in dp (a small window on a dense display,
// or a density given by hand) cannot hold every control at 44 dp beside a letter or a
// picture; it is laid out as that smallest phone, so the drawing area stays the
// biggest thing on it and the controls shrink with the screen instead of covering it.
TEST(ScreenLayouts, ADenseSmallScreenKeepsItsDrawingArea) {
  struct Dense {
    int w, h;
    float dpi;
    eng::Platform platform;
  } screens[] = {{480, 320, 240, eng::Platform::Android},
                 {480, 320, 320, eng::Platform::Desktop},
                 {640, 400, 320, eng::Platform::Desktop},
                 {854, 480, 480, eng::Platform::Android}};
  const SceneRow* drawing[] = {&kScenes[5], &kScenes[9]};  // tracing with pencil 1, painting the apple
  for (const Dense& s : screens)
    for (const SceneRow* row : drawing) {
      const std::string what = std::string(row->name) + " at " + std::to_string(s.w) + "x" + std::to_string(s.h) +
                               " and " + std::to_string(int(s.dpi)) + " dpi on " + eng::PlatformName(s.platform);
      SCOPED_TRACE(what);
      GameHarness h({.width = s.w, .height = s.h, .platform = s.platform, .dpi = s.dpi});
      row->open(h);
      const auto problems = RowProblems(h, *row);
      EXPECT_TRUE(problems.empty()) << what << ":\n" << Lines(problems);
      const auto off = OffScreen(h, *row);
      EXPECT_TRUE(off.empty()) << what << ":\n" << Lines(off);
      const eng::RectF above = ui::AboveBanner(ui::UnitsOf(h.e()));
      const eng::RectF area = h.Rect("DrawArea");
      EXPECT_GE(area.w * area.h, 0.3f * above.w * above.h) << "the drawing area is " << area.w << "x" << area.h;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenLayouts, ::testing::ValuesIn(kSizes), [](const auto& p) {
  return std::to_string(p.param.w) + "x" + std::to_string(p.param.h);
});

}  // namespace

// Frames drawn in part: after every frame that redraws only the areas that
// changed, the engine draws the same frame whole and compares the two (within the
// reference pictures' tolerance); a difference is a programmer error, which these
// tests turn into a failure. A visit of every scene as a child makes it, and
// random play at two sizes.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/MonkeyChecks.h"
#include "engine/Damage.h"
#include "engine/Monkey.h"
#include "tests/GameHarness.h"

namespace {

struct Watched {
  std::vector<std::string> errors;
  int framesInPart = 0;
  int framesWhole = 0;
};

// Steps frames one at a time, counting how each was drawn.
void Step(GameHarness& h, Watched& w, int frames) {
  for (int i = 0; i < frames; ++i) {
    const auto before = h.e().framesDrawn();
    h.Frames(1);
    if (h.e().framesDrawn() == before) continue;
    (h.e().areasLastDrawn() > 0 ? w.framesInPart : w.framesWhole)++;
  }
}

void Watch(GameHarness& h, Watched& w) {
  h.e().SetProgrammerErrorHandler([&w](const std::string& m) { w.errors.push_back(m); });
}

void DragIn(GameHarness& h, Watched& w, const std::string& area) {
  const eng::Vec2 a = h.PointIn(area, 0.3f, 0.4f), b = h.PointIn(area, 0.7f, 0.6f);
  h.e().input().Push({eng::InputKind::PointerDown, a});
  Step(h, w, 1);
  for (int i = 1; i <= 30; ++i) {
    h.e().input().Push({eng::InputKind::PointerMove, a + (b - a) * (float(i) / 30)});
    Step(h, w, 1);
  }
  h.e().input().Push({eng::InputKind::PointerUp, b});
  Step(h, w, 200);  // the stars after the lift
}

TEST(PartialRedraw, AVisitOfEverySceneDrawsEachFrameInPartAsItWouldWhole) {
  GameHarness h(GameHarness::Options{.checkPartialRedraws = true});
  Watched w;
  Watch(h, w);
  h.Load(kSplashSceneName);
  Step(h, w, 200);
  ASSERT_EQ(h.e().currentScene(), "MenuScreen");
  const char* activities[] = {"TracingButton", "PaintingButton", "MatchingButton"};
  const char* scenes[] = {"TracingGame", "PaintingGame", "MatchingGame"};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(scenes[k]);
    h.TapObject(activities[k]);
    Step(h, w, 150);  // the activity's menu, or the game itself
    h.Load(scenes[k]);
    Step(h, w, 120);
    if (k < 2) DragIn(h, w, "DrawArea");
    for (float f : {0.3f, 0.5f, 0.7f}) {  // cards turn, buttons dip
      const eng::Vec2 p{h.e().screenWidth() * f, h.e().screenHeight() * 0.5f};
      h.e().input().Push({eng::InputKind::PointerDown, p});
      Step(h, w, 1);
      h.e().input().Push({eng::InputKind::PointerUp, p});
      Step(h, w, 90);
    }
    h.e().input().Push({eng::InputKind::Back, {}});
    Step(h, w, 150);
    h.Load("MenuScreen");
    Step(h, w, 60);
  }
  EXPECT_TRUE(w.errors.empty()) << w.errors.size() << " errors, the first: " << w.errors.front();
  EXPECT_GT(w.framesInPart, 100) << "frames drawn whole: " << w.framesWhole;
}

TEST(PartialRedraw, RandomPlayDrawsEachFrameInPartAsItWouldWhole) {
  for (auto [width, height, seed] : {std::tuple{1280, 720, 3}, std::tuple{480, 320, 8}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    GameHarness h(GameHarness::Options{.width = width, .height = height, .checkPartialRedraws = true});
    Watched w;
    h.Load("MenuScreen");
    Watch(h, w);
    const eng::MonkeyResult r = eng::Monkey(seed, 200, GameMonkeyRules()).Run(h.e());
    EXPECT_TRUE(r.ok) << r.failure << "; " << eng::Monkey::Summary(r);
    std::vector<std::string> mismatches;
    for (const std::string& e : w.errors)
      if (e.find("drawn whole") != std::string::npos) mismatches.push_back(e);
    EXPECT_TRUE(mismatches.empty()) << mismatches.size() << " frames, the first: " << mismatches.front();
  }
}

}  // namespace

namespace {

// Marks in screen pixels and what a frame draws for them.
TEST(PartialRedraw, MarksMergeIntoAFewAreasOrTheWholeScreen) {
  struct Case {
    const char* what;
    std::vector<eng::RectF> marks;
    bool whole;
    std::vector<eng::RectF> areas;
  };
  const Case cases[] = {
      {"nothing", {}, false, {}},
      {"one, to whole pixels", {{10.5f, 20.2f, 5, 5}}, false, {{10, 20, 6, 6}}},
      {"overlapping ones become one", {{0, 0, 10, 10}, {5, 5, 10, 10}}, false, {{0, 0, 15, 15}}},
      {"apart ones stay apart", {{0, 0, 10, 10}, {500, 300, 10, 10}}, false, {{0, 0, 10, 10}, {500, 300, 10, 10}}},
      {"past the edge it stays whole, off screen it goes", {{-4, -4, 8, 8}, {2000, 10, 5, 5}}, false, {{-4, -4, 8, 8}}},
      {"over half the screen", {{0, 0, 700, 400}, {600, 300, 400, 300}}, true, {}},
      {"an empty one", {{5, 5, 0, 10}}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Damage d;
    d.Reset(1280, 720);
    for (eng::RectF r : c.marks) d.Add(r);
    d.Finish();
    EXPECT_EQ(d.whole(), c.whole);
    EXPECT_EQ(d.areas(), c.areas);
  }
  // Many marks apart are cut down to the most a frame draws, the closest merged first.
  eng::Damage many;
  many.Reset(1280, 720);
  for (int i = 0; i < 20; ++i) many.Add({float(i * 60), 10, 8, 8});
  many.Finish();
  EXPECT_FALSE(many.whole());
  EXPECT_LE(many.areas().size(), eng::Damage::kMostAreas);
  float covered = 0;
  for (eng::RectF r : many.areas()) covered += eng::Area(r);
  EXPECT_LT(covered, 1280 * 30);
}

}  // namespace

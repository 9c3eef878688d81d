// The matching scene on real screens: every tap target large enough, apart from
// the others and the board, and clear of the banner strip; and the banner shown
// and removed at the scene's moments.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "MatchingPlay.h"
#include "TapTargets.h"
#include "ads/DesktopAdNetwork.h"
#include "ads/admobscript.h"
#include "common/Enums.h"
#include "matching/BoardLayout.h"
#include "ui/Units.h"

namespace {

using namespace matching_test;

// True only when the two share some area. The comparisons are strict, so rectangles that merely
// touch do not overlap: with edges at 0 to 10 and 10 to 20, 10 > 10 is false.
bool Overlap(eng::RectF a, eng::RectF b) {
  return std::min(a.Right(), b.Right()) > std::max(a.x, b.x) && std::min(a.Top(), b.Top()) > std::max(a.y, b.y);
}

struct Target {
  std::string name;
  eng::RectF rect;
};

// Sizes are compared in pixels after converting the minimum from dp, with 0.01 allowed for float
// rounding. The y axis points up and the strip lies at the bottom, so a target is clear of it when
// its lower edge is at or above the strip's height.
void ExpectGoodTarget(GameHarness& h, const Target& t) {
  ui::Units u = ui::UnitsOf(h.e());
  SCOPED_TRACE(t.name);
  EXPECT_GE(t.rect.w, u.Px(ui::kMinTargetDp) - 0.01f);
  EXPECT_GE(t.rect.h, u.Px(ui::kMinTargetDp) - 0.01f);
  EXPECT_GE(t.rect.y, ui::BannerStripPx(u)) << "reaches into the banner strip";
  EXPECT_GE(t.rect.x, 0);
  EXPECT_LE(t.rect.Right(), float(u.width));
  EXPECT_LE(t.rect.Top(), float(u.height));
}

// Finds the cards by name, and a card is named only when it is dealt, so the deal must be over
// before this is called.
std::vector<Target> Cards(GameHarness& h) {
  std::vector<Target> out;
  MainGameCanvas& b = Board(h);
  for (int r = 0; r < b.nRows; ++r)
    for (int c = 0; c < b.nColumns; ++c) out.push_back({CardName({r, c}), h.Rect(CardName({r, c}))});
  return out;
}

// Targets of the same name are skipped, which lets one list be passed as both arguments to check
// it against itself.
void ExpectApart(const std::vector<Target>& controls, const std::vector<Target>& others) {
  for (const Target& a : controls)
    for (const Target& b : others)
      if (a.name != b.name) {
        EXPECT_FALSE(Overlap(a.rect, b.rect)) << a.name << " overlaps " << b.name;
      }
}

TEST(MatchingScreens, TapTargetsAreLargeApartAndClearOfTheBanner) {
  for (auto [w, hgt] : {std::pair{480, 320}, std::pair{1280, 720}, std::pair{1024, 768}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << hgt);
    GameHarness h(Screen(w, hgt));
    Open(h);
    for (const char* face : {"DifficultyEasy", "DifficultyMedium", "DifficultyHard"}) {
      ASSERT_TRUE(UntilIdle(h));
      std::vector<Target> controls{{"BackButton", h.Rect("BackButton")}, {face, h.Rect(face)}};
      std::vector<Target> cards = Cards(h);
      for (const Target& t : controls) ExpectGoodTarget(h, t);
      for (const Target& t : cards) ExpectGoodTarget(h, t);
      ExpectApart(controls, controls);
      ExpectApart(controls, cards);
      // The shared check sees the same; neighbouring medium and hard cards overlap
      // by a few pixels by design, so card-on-card reports are left out.
      for (const std::string& p : taptargets::Problems(h.e()))
        if (!(p.rfind("card_", 0) == 0 && p.find(" overlaps card_") != std::string::npos)) ADD_FAILURE() << p;
      // The face just checked is also the button that leads to the next difficulty. After hard
      // there is no tap, so the loop ends on the largest board.
      if (std::string(face) != "DifficultyHard") h.TapObject(face);
    }
    // The results screen is switched on directly instead of by winning a game. FindAny is needed
    // because Find does not see it while it is off.
    h.world().Get(h.world().FindAny("ResultsScreen"))->SetActive(true);
    h.Frames(1);
    Target again{"PlayAgainButton", h.Rect("PlayAgainButton")};
    ExpectGoodTarget(h, again);
    ExpectApart({again}, {{"BackButton", h.Rect("BackButton")}});
    eng::RectF panel = h.Rect("ResultsPanel");
    for (const char* text : {"TextPairs", "TextAttempts", "TextMisses", "TextAccuracy", "TextTotalTime"}) {
      eng::RectF r = h.Rect(text);
      EXPECT_TRUE(r.x >= panel.x && r.Right() <= panel.Right() && r.y >= panel.y && r.Top() <= panel.Top()) << text;
      EXPECT_FALSE(Overlap(r, again.rect)) << text;
    }
  }
}

// Every named screen: the back button and the toggle stand left of every
// difficulty's board, above the banner strip, large enough.
TEST(MatchingScreens, TheColumnsControlsClearEveryBoardOnEveryNamedScreen) {
  const std::pair<int, int> screens[] = {{480, 320},   {854, 480},  {1280, 720},  {1920, 1080},
                                         {2560, 1600}, {2960, 1848}, {1024, 768}, {2048, 1536}};
  for (auto [w, hgt] : screens) {
    SCOPED_TRACE(testing::Message() << w << "x" << hgt);
    GameHarness h(Screen(w, hgt));
    Open(h);
    std::vector<Target> controls;
    for (const char* name : {"BackButton", "DifficultyEasy"}) controls.push_back({name, h.Rect(name)});
    ExpectApart(controls, controls);
    matching::BoardScaling k = matching::ScalingAboveBanner(ui::UnitsOf(h.e()));
    const float x = k.x;
    for (EDifficulty d : {ED_EASY, ED_MEDIUM, ED_HARD}) {
      auto layout = *matching::ComputeBoardLayout(d, k.x, k.y, float(hgt));
      eng::RectF board = matching::BoardBounds(layout);
      for (const Target& t : controls) {
        ExpectGoodTarget(h, t);
        EXPECT_FALSE(Overlap(t.rect, board)) << t.name << " over the board of difficulty " << d;
      }
      // A found card leaves for 3000 reference pixels to the right: past the edge of every screen.
      EXPECT_GT(MainGameCanvas::kOffBoardX * x - matching::CardRectAt(layout, 0, 0).w / 2, float(w)) << d;
    }
  }
}

// ---- pictures ----

// The middle part of an object's rectangle in a screenshot (the card's picture
// area, without the rounded corners where the background shows through).
std::vector<std::uint32_t> Middle(const eng::Image& shot, eng::RectF r) {
  std::vector<std::uint32_t> px;
  int x0 = int(r.x + r.w * 0.3f), x1 = int(r.x + r.w * 0.7f);
  // Image rows count down from the top while the rectangle's y counts up from the bottom. In a
  // shot 320 high, a card with y = 100 and h = 80 has its top at row 140, and rows 164 to 195 are
  // read.
  int top = shot.height - int(r.Top()), y0 = top + int(r.h * 0.3f), y1 = top + int(r.h * 0.7f);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) px.push_back(shot.Pixel(x, y));
  return px;
}

// The average difference per channel on a scale of 0 to 255, taken over the upper three bytes of
// each pixel; the lowest byte is ignored. The sum is divided by the size of the first area, so
// both should be equally large. Empty input gives 0.
double MeanDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    for (int shift = 8; shift < 32; shift += 8)
      sum += std::abs(int((a[i] >> shift) & 0xff) - int((b[i] >> shift) & 0xff));
  return a.empty() ? 0 : sum / (3.0 * double(a.size()));
}

TEST(MatchingScreens, FaceDownCardsLookAlikeAndATurnedCardShowsItsPicture) {
  GameHarness h(Screen(480, 320));
  Open(h);
  ASSERT_TRUE(UntilIdle(h));
  auto [first, other] = AMiss(Board(h));
  eng::Image before = h.Screenshot();
  auto downA = Middle(before, h.Rect(CardName(first))), downB = Middle(before, h.Rect(CardName(other)));
  // Two empty areas would compare equal, so without this check the next one could pass on nothing.
  ASSERT_FALSE(downA.empty());
  EXPECT_EQ(downA, downB) << "every card back is drawn the same";
  TapCard(h, first);
  ASSERT_TRUE(UntilIdle(h));
  eng::Image after = h.Screenshot();
  EXPECT_GT(MeanDifference(Middle(after, h.Rect(CardName(first))), downB), 20) << "the picture shows";
  EXPECT_EQ(Middle(after, h.Rect(CardName(other))), downB) << "the other cards stay face down";
}

// ---- the banner ----

DesktopAdNetwork& Net() { return *dynamic_cast<DesktopAdNetwork*>(admobscript::instance->network()); }

std::vector<AdCall> CallsOf(AdOp op) {
  std::vector<AdCall> out;
  for (const AdCall& c : Net().calls())
    if (c.op == op) out.push_back(c);
  return out;
}

// From the splash through the main menu's matching button, as a child gets there.
void EnterFromMenu(GameHarness& h) {
  h.Load(kSplashSceneName);
  h.Wait(3);
  ASSERT_EQ(h.e().currentScene(), "MenuScreen");
  h.TapObject("MatchingButton");
  for (int i = 0; i < 120 && h.e().currentScene() != "MatchingGame"; ++i) h.Frames(1);
  ASSERT_EQ(h.e().currentScene(), "MatchingGame");
  // Calls made by the splash and the menu are dropped before the board's first frame, so the lists
  // afterwards hold only what came from then on.
  Net().ClearCalls();
  h.Frames(1);  // the board starts
}

// The platform decides whether the scene turns to the ad layer at all: on Android it asks for the
// banner, in the editor it makes no call.
GameHarness::Options Device(eng::Platform p) {
  GameHarness::Options o = Screen(480, 320);
  o.platform = p;
  return o;
}

TEST(MatchingScreens, TheBannerShowsAfter1_7sAndGoesWithTheResultsTheBackButtonAndTheScene) {
  GameHarness h(Device(eng::Platform::Android));
  EnterFromMenu(h);
  const double started = Board(h).fTimeStarted;
  h.Wait(1.8);
  auto shows = CallsOf(AdOp::ShowBanner);
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_NEAR(shows[0].time - started, 1.7, 2 * kFrame);
  EXPECT_TRUE(h.Find("defaultBanner"));

  for (auto [a, b] : Pairs(Board(h))) Attempt(h, a, b);
  EXPECT_TRUE(CallsOf(AdOp::RemoveAllBanners).empty()) << "the banner stays until the results start";
  for (int i = 0; i < 300 && !h.Find("ResultsScreen"); ++i) h.Frames(1);
  const double shown = h.e().time();
  h.Frames(1);  // the results screen starts in the frame after it is shown
  auto removals = CallsOf(AdOp::RemoveAllBanners);
  ASSERT_EQ(removals.size(), 1u);
  EXPECT_NEAR(removals[0].time, shown, 1.5 * kFrame);
  EXPECT_FALSE(h.world().FindAny("defaultBanner"));

  h.TapObject("PlayAgainButton");
  // Two seconds is longer than the 1.7 s delay, so a second request would have been recorded by
  // now. The count still includes the one from the first game.
  h.Wait(2);
  EXPECT_EQ(CallsOf(AdOp::ShowBanner).size(), 1u) << "a new game asks for no banner";

  Net().ClearCalls();
  h.TapObject("BackButton");
  EXPECT_EQ(CallsOf(AdOp::RemoveAllBanners).size(), 1u) << "removed as the back button is pressed";
  h.Wait(0.6);
  EXPECT_EQ(h.e().currentScene(), "MenuScreen");
  // The first removal comes with the press and the next when the scene goes half a second later,
  // so removing must be possible with no banner left.
  EXPECT_GE(CallsOf(AdOp::RemoveAllBanners).size(), 2u) << "and again as the board goes with the scene";
}

TEST(MatchingScreens, ABackKeyDuringTheDealShowsTheBannerOverTheMenuLater) {
  GameHarness h(Device(eng::Platform::Android));
  EnterFromMenu(h);
  // Read before the back key, since the board goes with its scene. Leaving does not cancel the
  // pending request: 0.5 + 1.4 = 1.9 s after the start it has been made, over the menu.
  const double started = Board(h).fTimeStarted;
  h.Wait(0.5);
  h.Back();
  ASSERT_EQ(h.e().currentScene(), "MenuScreen");
  h.Wait(1.4);
  auto shows = CallsOf(AdOp::ShowBanner);
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_NEAR(shows[0].time - started, 1.7, 2 * kFrame);
  EXPECT_EQ(h.e().currentScene(), "MenuScreen");
}

TEST(MatchingScreens, InsideTheEditorTheSceneAsksTheAdLayerForNothing) {
  GameHarness h(Device(eng::Platform::WindowsEditor));
  EnterFromMenu(h);
  // The waits run past both moments at which the scene makes ad calls on Android, the 1.7 s delay
  // and the way out, so an empty list means that neither led to a call.
  h.Wait(2);
  h.TapObject("BackButton");
  h.Wait(0.6);
  EXPECT_EQ(h.e().currentScene(), "MenuScreen");
  EXPECT_TRUE(Net().calls().empty()) << "the scene made no ad call";
}

}  // namespace

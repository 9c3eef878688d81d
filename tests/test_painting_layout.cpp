// Both painting scenes as laid out for small fingers on the named screens, and
// the whole activity played from the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/StateHash.h"
#include "TapTargets.h"
#include "common/Enums.h"
#include "common/PaintingGameImageID.h"
#include "common/SettingsKeys.h"
#include "engine/LineRenderer.h"
#include "menus/PaintingGameMenuPanelScript.h"
#include "strokes/DrawLine.h"
#include "painting/PaintingLayout.h"
#include "ui/Units.h"

namespace {

struct Screen {
  int w, h;
};
constexpr Screen kScreens[] = {{480, 320}, {1280, 720}, {1024, 768}};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.w << "x" << s.h; }

// The scene as built, at the six sizes on the desktop and as a phone: with a brush
// raised at a column's end or in its middle, every control fits a finger; the brush
// cells stay put and only their pots grow and step aside, each pot at least half as
// wide as its cell, clear of every other pot and control, the badge, the picture,
// the strip and the screen's edge.
class PaintingOnScreen : public ::testing::TestWithParam<Screen> {};

TEST_P(PaintingOnScreen, TargetsAreLargeApartAndAboveTheBannerWithAnyBrushRaised) {
  const Screen s = GetParam();
  for (eng::Platform platform : {eng::Platform::Desktop, eng::Platform::Android}) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " on " << eng::PlatformName(platform));
    GameHarness h({.width = s.w, .height = s.h, .platform = platform});
    h.e().settings().SetInt(keys::PaintingGameImageId, PGID_2);
    h.Load("PaintingGame");
    const ui::Units u = ui::UnitsOf(h.e());
    const float strip = ui::BannerStripPx(u);
    const eng::RectF screen{0, 0, float(s.w), float(s.h)};
    auto brush = [](int n) { return "Brush" + std::to_string(n); };
    h.Wait(0.5);
    std::vector<eng::RectF> cells;
    for (int n = 1; n <= 14; ++n) cells.push_back(h.Rect(brush(n)));
    std::vector<eng::RectF> others;
    for (const taptargets::Target& t : taptargets::VisibleTargets(h.e()))
      if (t.name.rfind("Brush", 0) != 0) others.push_back(t.rect);
    for (const char* piece : {"DrawArea", "MainBrushBadge"}) others.push_back(h.Rect(piece));
    // Brush 1 raised as the scene opens, then the ends and the middles of the columns.
    for (int chosen : {1, 5, 6, 7, 8, 14}) {
      SCOPED_TRACE("brush " + std::to_string(chosen));
      if (chosen != 1) h.TapObject(brush(chosen));
      h.Wait(0.4);  // the one before lowered, this one raised
      ASSERT_FLOAT_EQ(h.Object(brush(chosen) + "Picture")->localScale().x, 1.5f);
      EXPECT_EQ(taptargets::VisibleTargets(h.e()).size(), 22u) << "eight buttons and fourteen brushes";
      EXPECT_EQ(taptargets::Problems(h.e(), {"DrawArea"}), std::vector<std::string>{});
      for (int n = 1; n <= 14; ++n) {
        const eng::RectF pot = h.Rect(brush(n) + "Picture");
        EXPECT_EQ(h.Rect(brush(n)), cells[size_t(n - 1)]) << brush(n) << " moved";
        EXPECT_GE(pot.w, 0.5f * cells[size_t(n - 1)].w - 0.5f) << brush(n) << " is a thin pot in its cell";
        EXPECT_GE(pot.y, strip - 0.5f) << brush(n) << " in the strip";
        EXPECT_TRUE(pot.x >= -0.5f && pot.Right() <= screen.w + 0.5f && pot.Top() <= screen.h + 0.5f)
            << brush(n) << " off the screen";
        for (const eng::RectF& o : others) EXPECT_FALSE(taptargets::Overlap(pot, o)) << brush(n) << " over a control";
        for (int j = n + 1; j <= 14; ++j)
          EXPECT_FALSE(taptargets::Overlap(pot, h.Rect(brush(j) + "Picture"))) << brush(n) << " touches " << brush(j);
      }
    }
    const eng::RectF area = h.Rect("DrawArea");
    EXPECT_GE(area.y, strip);
    EXPECT_EQ(h.Rect("MainImage"), area);
  }
}

constexpr Screen kSixSizes[] = {{480, 320}, {854, 480}, {1280, 720}, {1920, 1080}, {2560, 1600}, {1024, 768}};
INSTANTIATE_TEST_SUITE_P(Sizes, PaintingOnScreen, ::testing::ValuesIn(kSixSizes),
                         [](const auto& p) { return std::to_string(p.param.w) + "x" + std::to_string(p.param.h); });

// The layout itself at the six sizes, on the desktop and as a phone: eight button
// places (undo, redo and fill among them, before their buttons exist) and fourteen
// brush cells, each 44 dp or more, apart from one another and from the picture,
// above the strip and on screen; every pot, raised or stepped aside, clear of every
// other pot, every button, the badge, the picture, the strip and the screen's edge;
// reset kept away from redraw, undo beside redo; the picture at least half the
// screen above the strip (0.4 at 480 x 320, 0.48 at 854 x 480 on a phone, where the
// banner takes its share and the paper its border); and lowered pots of 44 dp or more
// wherever an arrangement leaves the picture enough room for them.
TEST(PaintingLayout, EightButtonPlacesAndABigPictureAtEverySize) {
  // The least share on the desktop and on a phone, and where the pots are big.
  struct Size {
    int w, h;
    float desktop, phone;
    bool bigPotsDesktop, bigPotsPhone;
  };
  const Size sizes[] = {{480, 320, 0.4f, 0.4f, false, false},  {854, 480, 0.5f, 0.48f, false, false},
                        {1280, 720, 0.5f, 0.5f, true, false},  {1920, 1080, 0.5f, 0.5f, true, false},
                        {2560, 1600, 0.5f, 0.5f, true, true},  {1024, 768, 0.5f, 0.5f, true, true}};
  namespace pl = painting_layout;
  for (const Size& s : sizes)
    for (bool phone : {false, true}) {
      SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << (phone ? " on a phone" : " on the desktop"));
      const ui::Units u{eng::DefaultDpiForSize(s.w, s.h), s.w, s.h, phone};
      const pl::Layout l = pl::Compute(u);
      const float strip = ui::BannerStripPx(u), minPx = u.Px(ui::kMinTargetDp) - 0.5f;
      const eng::RectF screen{0, 0, float(s.w), float(s.h)};
      auto fits = [&](eng::RectF r) {
        return r.x >= -0.5f && r.y >= strip - 0.5f && r.Right() <= screen.w + 0.5f && r.Top() <= screen.h + 0.5f;
      };
      std::vector<eng::RectF> controls(l.buttons.begin(), l.buttons.end());
      controls.insert(controls.end(), l.brushCells.begin(), l.brushCells.end());
      for (size_t i = 0; i < controls.size(); ++i) {
        const eng::RectF b = controls[i];
        EXPECT_GE(std::min(b.w, b.h), minPx) << "control " << i;
        EXPECT_TRUE(fits(b)) << "control " << i;
        EXPECT_FALSE(taptargets::Overlap(b, l.picture)) << "control " << i;
        EXPECT_FALSE(taptargets::Overlap(b, l.badge)) << "control " << i;
        for (size_t j = i + 1; j < controls.size(); ++j)
          EXPECT_FALSE(taptargets::Overlap(b, controls[j])) << "controls " << i << " and " << j;
      }
      // Each brush raised in turn, its neighbours stepped aside (0.3 world units).
      const float step = pl::kBrushStepAside * l.picture.h / pl::kPictureWorld.y;
      auto pot = [&](int k, float scale, float dy) {
        const eng::RectF c = l.brushCells[size_t(k)];
        const float side = l.brushSide * scale;
        return eng::RectF{c.x + (c.w - side) / 2, c.y + (c.h - side) / 2 + dy, side, side};
      };
      for (int k = 0; k < 14; ++k)
        EXPECT_GE(l.brushSide * pl::kLoweredScale, 0.5f * l.brushCells[size_t(k)].w - 0.5f)
            << "a thin pot in brush " << k + 1;
      if (phone ? s.bigPotsPhone : s.bigPotsDesktop) {
        EXPECT_GE(l.brushSide * pl::kLoweredScale, u.Px(44) - 0.5f) << "a pot too small to aim at easily";
      }
      for (int raised = 0; raised < 14; ++raised) {
        std::vector<eng::RectF> pots;
        for (int k = 0; k < 14; ++k)
          pots.push_back(k == raised       ? pot(k, pl::kRaisedScale, 0)
                         : k == raised - 1 ? pot(k, pl::kLoweredScale, step)
                         : k == raised + 1 ? pot(k, pl::kLoweredScale, -step)
                                           : pot(k, pl::kLoweredScale, 0));
        for (int k = 0; k < 14; ++k) {
          const eng::RectF r = pots[size_t(k)];
          EXPECT_TRUE(fits(r)) << "brush " << raised + 1 << " raised: pot " << k + 1;
          EXPECT_FALSE(taptargets::Overlap(r, l.picture)) << "brush " << raised + 1 << " raised: pot " << k + 1;
          EXPECT_FALSE(taptargets::Overlap(r, l.badge)) << "brush " << raised + 1 << " raised: pot " << k + 1;
          for (const eng::RectF& b : l.buttons)
            EXPECT_FALSE(taptargets::Overlap(r, b)) << "brush " << raised + 1 << " raised: pot " << k + 1;
          for (int j = k + 1; j < 14; ++j)
            EXPECT_FALSE(taptargets::Overlap(r, pots[size_t(j)]))
                << "brush " << raised + 1 << " raised: pots " << k + 1 << " and " << j + 1;
        }
      }
      const eng::RectF reset = l.buttons[pl::kReset], redraw = l.buttons[pl::kRedraw];
      const float dx = std::max({0.f, reset.x - redraw.Right(), redraw.x - reset.Right()});
      const float dy = std::max({0.f, reset.y - redraw.Top(), redraw.y - reset.Top()});
      EXPECT_GE(std::hypot(dx, dy), reset.w) << "a whole button's room between reset and redraw";
      // Undo and redo next to each other, in one column or one row, nothing between them.
      const eng::RectF undo = l.buttons[pl::kUndo], redo = l.buttons[pl::kRedo];
      const bool column = std::abs(undo.x - redo.x) < 1, row = std::abs(undo.y - redo.y) < 1;
      EXPECT_TRUE(column ? redo.y < undo.y : row && redo.x > undo.x) << "redo after undo, in its column or row";
      std::vector<eng::RectF> others(l.buttons.begin(), l.buttons.end());
      others.push_back(l.badge);
      for (const eng::RectF& o : others) {
        const bool between = column ? std::abs(o.x - undo.x) < 1 && o.y < undo.y - 1 && o.y > redo.y + 1
                                    : std::abs(o.y - undo.y) < 1 && o.x > undo.x + 1 && o.x < redo.x - 1;
        EXPECT_FALSE(between) << "a button between undo and redo";
      }
      const float share = l.picture.w * l.picture.h / (screen.w * (screen.h - strip));
      std::printf("  %dx%d %s: the picture is %.3f of the screen above the strip, a lowered pot %.1f dp\n", s.w,
                  s.h, phone ? "phone" : "desktop", share, u.Dp(l.brushSide * pl::kLoweredScale));
      EXPECT_GE(share, phone ? s.phone : s.desktop);
      EXPECT_NEAR(l.picture.w / l.picture.h, pl::kPictureWorld.x / pl::kPictureWorld.y, 1e-3f);
    }
}

TEST(PaintingLayout, PictureMenuTargetsAreLargeApartAndAboveTheBanner) {
  for (Screen s : kScreens) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    GameHarness h({.width = s.w, .height = s.h});
    h.Load("PaintingGameMenu");
    h.Frames(2);
    EXPECT_GE(taptargets::VisibleTargets(h.e()).size(), 5u);
    EXPECT_EQ(taptargets::Problems(h.e()), std::vector<std::string>{});
    // The scroll area clips the cells and stays clear of the back button, so no cell ever passes under it.
    EXPECT_FALSE(taptargets::Overlap(h.Rect("PaintingScrollArea"), h.Rect("BackButton")));
  }
}

TEST(PaintingActivity, FromTheMainMenuToAPaintedThumbnailAndBack) {
  GameHarness h;
  h.Load(kSplashSceneName);
  const std::string error = h.Play(R"(
    wait 3
    expect-scene MenuScreen
    tap-in PaintingButton 0.5 0.5
    wait 1
    expect-scene PaintingGameMenu
    tap-in picture_apple 0.5 0.5
    wait 1.6
    expect-scene PaintingGame
    drag-in DrawArea 0.3 0.3 0.7 0.4 0.2
    tap-in Brush9 0.5 0.5
    drag-in DrawArea 0.3 0.7 0.7 0.6 0.2
    tap-in BackButton 0.5 0.5
    frames 2
    expect-scene PaintingGameMenu
  )");
  ASSERT_EQ(error, "");
  auto& grid = *h.Get<PaintingGameMenuPanelScript>("PaintingGameMenuPanel");
  EXPECT_TRUE(grid.ShowsSnapshot(h.Find("picture_apple")));
  EXPECT_FALSE(grid.ShowsSnapshot(h.Find("picture_airplane")));

  // A new run opens apple with the same two strokes.
  h.Restart();
  h.Load("PaintingGameMenu");
  h.Frames(2);
  h.TapObject("picture_apple");
  h.Wait(1.6);
  ASSERT_EQ(h.e().currentScene(), "PaintingGame");
  int strokes = 0;
  for (eng::ObjectId id : h.world().Snapshot())
    if (auto* dl = h.world().GetComponent<DrawLine>(id); dl && !h.world().Get(id)->isTemplate()) ++strokes;
  EXPECT_EQ(strokes, 2);
}

// The same fingers and seed give the same scene state and, to the byte, the same
// stroke files and snapshot.
TEST(PaintingActivity, AFixedVisitWithAFixedSeedEndsTheSameEveryRun) {
  constexpr const char* kVisit = R"(
    frames 2
    tap-in picture_airplane 0.5 0.5
    wait 1.6
    drag-in DrawArea 0.2 0.3 0.8 0.6 0.3
    tap-in Brush12 0.5 0.5
    drag-in DrawArea 0.3 0.8 0.6 0.2 0.2
    wait 0.3
    tap-in BackButton 0.5 0.5
    frames 30
  )";
  std::uint64_t hashes[2];
  std::map<std::string, std::optional<std::vector<std::uint8_t>>> files[2];
  for (int run = 0; run < 2; ++run) {
    GameHarness h({.seed = 7});
    h.Load("PaintingGameMenu");
    ASSERT_EQ(h.Play(kVisit), "");
    hashes[run] = eng::HashSceneState(h.e());
    for (const char* f : {"airplane.png", "airplane.thumb", "LineDataXairplane", "LineDataYairplane", "LineColorairplane"})
      files[run][f] = h.e().data().ReadAll(f);
  }
  EXPECT_EQ(hashes[0], hashes[1]);
  EXPECT_TRUE(files[0]["airplane.png"].has_value());
  EXPECT_EQ(files[0], files[1]);
}

}  // namespace

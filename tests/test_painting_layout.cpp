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

TEST(PaintingLayout, PaintingSceneTargetsAreLargeApartAndAboveTheBanner) {
  for (Screen s : kScreens) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    GameHarness h({.width = s.w, .height = s.h});
    h.e().settings().SetInt(keys::PaintingGameImageId, PGID_2);
    h.Load("PaintingGame");
    // Brush 1 is raised with its neighbour stepped aside, then brush 7 in the middle of a column.
    for (const char* brush : {"", "Brush7"}) {
      if (*brush) h.TapObject(brush);
      h.Wait(0.5);
      EXPECT_EQ(taptargets::VisibleTargets(h.e()).size(), 22u) << "eight buttons and fourteen brushes";
      EXPECT_EQ(taptargets::Problems(h.e(), {"DrawArea"}), std::vector<std::string>{});
      const eng::RectF area = h.Rect("DrawArea");
      EXPECT_GE(area.y, ui::BannerStripPx(ui::UnitsOf(h.e())));
      EXPECT_EQ(h.Rect("MainImage"), area);
    }
  }
}

// The layout itself at the six sizes, on the desktop and as a phone: eight button
// places (undo, redo and fill among them, before their buttons exist), each 44 dp
// or more, apart from one another, from every brush at its raised size and from
// the picture, above the strip and on screen; reset kept away from redraw; and the
// picture at least half the screen above the strip (0.4 at 480 x 320).
TEST(PaintingLayout, EightButtonPlacesAndABigPictureAtEverySize) {
  // The least share on the desktop and on a phone. At 854 x 480 a phone's strip
  // leaves 569 x 288 dp: a picture of half of that (331 x 248 dp) leaves under 44 dp
  // above or below it and 229 dp beside it, where three brush columns of five and one
  // button column of six make 21 places for 14 brushes and 8 buttons.
  struct Size {
    int w, h;
    float desktop, phone;
  };
  const Size sizes[] = {{480, 320, 0.4f, 0.4f}, {854, 480, 0.5f, 0.435f}, {1280, 720, 0.5f, 0.5f},
                        {1920, 1080, 0.5f, 0.5f}, {2560, 1600, 0.5f, 0.5f}, {1024, 768, 0.5f, 0.5f}};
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
      std::vector<eng::RectF> brushes;
      const float raised = l.brushSide * pl::kRaisedScale;
      for (eng::Vec2 c : l.brushCentres) brushes.push_back({c.x - raised / 2, c.y - raised / 2, raised, raised});
      for (int i = 0; i < pl::kButtonCount; ++i) {
        const eng::RectF b = l.buttons[size_t(i)];
        EXPECT_GE(std::min(b.w, b.h), minPx) << "button " << i;
        EXPECT_TRUE(fits(b)) << "button " << i;
        EXPECT_FALSE(taptargets::Overlap(b, l.picture)) << "button " << i;
        EXPECT_FALSE(taptargets::Overlap(b, l.badge)) << "button " << i;
        for (int j = i + 1; j < pl::kButtonCount; ++j)
          EXPECT_FALSE(taptargets::Overlap(b, l.buttons[size_t(j)])) << "buttons " << i << " and " << j;
        for (const eng::RectF& r : brushes) EXPECT_FALSE(taptargets::Overlap(b, r)) << "button " << i;
      }
      for (const eng::RectF& r : brushes) {
        EXPECT_TRUE(fits(r));
        EXPECT_FALSE(taptargets::Overlap(r, l.picture));
        EXPECT_GE(l.brushSide * pl::kLoweredScale, minPx);
      }
      const eng::RectF reset = l.buttons[pl::kReset], redraw = l.buttons[pl::kRedraw];
      const float dx = std::max({0.f, reset.x - redraw.Right(), redraw.x - reset.Right()});
      const float dy = std::max({0.f, reset.y - redraw.Top(), redraw.y - reset.Top()});
      EXPECT_GE(std::hypot(dx, dy), reset.w) << "a whole button's room between reset and redraw";
      const float share = l.picture.w * l.picture.h / (screen.w * (screen.h - strip));
      std::printf("  %dx%d %s: the picture is %.3f of the screen above the strip\n", s.w, s.h,
                  phone ? "phone" : "desktop", share);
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

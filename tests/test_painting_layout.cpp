// Both painting scenes as laid out for small fingers on the named screens, and
// the whole activity played from the main menu.
#include <gtest/gtest.h>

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

// Both painting scenes as laid out for small fingers on the named screens, and
// the whole activity played from the main menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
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

bool Overlap(eng::RectF a, eng::RectF b) {
  return a.x < b.Right() && b.x < a.Right() && a.y < b.Top() && b.y < a.Top();
}

eng::RectF Intersect(eng::RectF a, eng::RectF b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Top(), b.Top());
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Every target at least 44 dp a side, none over another or the drawing area,
// none in the banner strip.
void CheckTargets(GameHarness& h, const std::vector<std::pair<std::string, eng::RectF>>& targets,
                  eng::RectF drawArea) {
  const ui::Units u = ui::UnitsOf(h.e());
  const float strip = ui::BannerStripPx(u), least = u.Px(ui::kMinTargetDp) - 0.5f;
  for (size_t i = 0; i < targets.size(); ++i) {
    const auto& [name, r] = targets[i];
    EXPECT_GE(r.w, least) << name;
    EXPECT_GE(r.h, least) << name;
    EXPECT_GE(r.y, strip - 0.5f) << name << " reaches into the banner strip";
    EXPECT_LE(r.Top(), float(u.height) + 0.5f) << name;
    EXPECT_FALSE(Overlap(r, drawArea)) << name << " over the drawing area";
    for (size_t j = i + 1; j < targets.size(); ++j)
      EXPECT_FALSE(Overlap(r, targets[j].second)) << name << " over " << targets[j].first;
  }
}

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
      std::vector<std::pair<std::string, eng::RectF>> targets;
      for (const char* b : {"BackButton", "HomeButton", "ResetButton", "RedrawButton", "SoundButton"})
        targets.push_back({b, h.Rect(b)});
      for (int n = 1; n <= 14; ++n) targets.push_back({"Brush" + std::to_string(n), h.Rect("Brush" + std::to_string(n))});
      const eng::RectF area = h.Rect("DrawArea");
      CheckTargets(h, targets, area);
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
    // The cells as the scroll area shows them.
    const eng::RectF area = h.Rect("PaintingScrollArea");
    std::vector<std::pair<std::string, eng::RectF>> targets{{"BackButton", h.Rect("BackButton")}};
    auto& grid = *h.Get<PaintingGameMenuPanelScript>("PaintingGameMenuPanel");
    for (const auto& row : grid.aMenuButtons)
      for (eng::ObjectId cell : row) {
        eng::RectF shown = Intersect(h.e().ScreenRectOf(cell), area);
        if (shown.w >= ui::UnitsOf(h.e()).Px(ui::kMinTargetDp)) targets.push_back({h.world().Get(cell)->name(), shown});
      }
    EXPECT_GE(targets.size(), 5u);
    CheckTargets(h, targets, {});
    EXPECT_FALSE(Overlap(area, h.Rect("BackButton"))) << "cells never pass under the back button";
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

}  // namespace

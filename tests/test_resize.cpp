// A window made larger, smaller or fullscreen: the scene is built again for the
// pixels the window now has, and the child carries on where they were. Runs on
// the window backend (SDL's dummy video driver in tests).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "app/GameScenes.h"
#include "common/MyGlobals.h"
#include "common/SettingsKeys.h"
#include "common/PaintingGameImageID.h"
#include "common/TracingGameImageID.h"
#include "engine/Engine.h"
#include "engine/FloatListCodec.h"
#include "engine/ImageOps.h"
#include "strokes/StrokeFiles.h"
#include "tests/TapTargets.h"
#include "tests/TestDirs.h"
#include "tests/TracingFit.h"
#include "tracing/DrawManager.h"
#include "tracing/StrokeGuide.h"
#include "tracing/StrokeModels.h"
#include "tracing/TracingGuide.h"
#include "ui/Snapshot.h"

namespace {

// Opens the real game scenes in a window, changes its size in mid-scene and checks what survives.
// The fixture gives each test its own data directory, log and engine; a test loads a scene, runs
// frames, pushes pointer input, then calls Resize and runs two frames before looking again.
// Objects and components are looked up anew after a resize, because the scene has been rebuilt and
// earlier pointers belong to the old one. The last test does without the fixture, as it needs a
// headless engine.
class Resizing : public ::testing::Test {
 protected:
  void SetUp() override {
    MyGlobals::ResetForNewProcess();
    log.SetEcho(false);
    log.SetCapture(true);
    eng::EngineDesc d{.width = 1280, .height = 720, .headless = false, .vsync = false, .dataDir = dir.path()};
    engine = eng::Engine::Create(d, log);
    // Without a window there is nothing to test, so the test is skipped rather than failed.
    if (!engine) GTEST_SKIP() << "no window can be opened here";
    RegisterGameScenes(*engine);
  }
  // Uses a fixed step, so a test advances by the same time on a fast or slow machine: two frames
  // are 1/30 of a second.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60.0f);
  }
  void Tap(const std::string& name) {
    eng::RectF r = engine->ScreenRectOf(engine->world().Find(name));
    // A failed assertion returns from Tap only; the calling test records the failure and carries
    // on.
    ASSERT_GT(r.w, 0) << name;
    eng::Vec2 p{r.x + r.w / 2, r.y + r.h / 2};
    engine->input().Push({eng::InputKind::PointerDown, p});
    // Press and release are handled in separate frames, as a real tap would be.
    Frames(1);
    engine->input().Push({eng::InputKind::PointerUp, p});
    Frames(1);
  }
  void ExpectFitsTheScreen(const std::vector<std::string>& areas = {}) {
    // Joins the problems into one message, so a single failure lists them all.
    std::string all;
    for (const std::string& p : taptargets::Problems(*engine, areas)) all += p + "\n";
    EXPECT_TRUE(all.empty()) << all;
  }

  // Members are destroyed in reverse order: the engine goes first, while its log and data
  // directory still exist.
  TestDir dir{"cc-resize"};
  eng::Log log;
  std::unique_ptr<eng::Engine> engine;
};

TEST_F(Resizing, TheTracingSceneIsLaidOutAgainAndKeepsTheCharacter) {
  // The stored choice stays at D while the taps move on to lower-case e. The two differ on
  // purpose, which tells a kept character from one read from the settings again.
  engine->settings().SetInt(keys::TracingingGameImageId, TGID_D);
  engine->LoadSceneNow("TracingGame");
  Frames(2);
  Tap("NextButton");
  Tap("CaseButton");
  auto* dm = engine->world().GetComponent<DrawManager>(engine->world().Find("DrawManager"));
  ASSERT_EQ(dm->CurrentCharacter, u'e');
  for (auto [w, h] : {std::pair{1024, 768}, {480, 320}, {1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    ASSERT_TRUE(engine->Resize(w, h, eng::DefaultDpiForSize(w, h)));
    Frames(2);
    EXPECT_EQ(engine->screenWidth(), w);
    EXPECT_EQ(engine->renderer().Width(), w);
    // The pointer from before the resize is replaced, not reused, since the component has been
    // built again.
    dm = engine->world().GetComponent<DrawManager>(engine->world().Find("DrawManager"));
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(dm->CurrentCharacter, u'e');
    EXPECT_EQ(dm->currentCharacterIndex(), TGID_E);
    eng::RectF area = engine->ScreenRectOf(engine->world().Find("DrawArea"));
    EXPECT_LE(area.Right(), float(w));
    EXPECT_LE(area.Top(), float(h));
    ExpectFitsTheScreen({"DrawArea"});
  }
  // Any other scene load starts afresh: the menu's choice again.
  engine->LoadSceneNow("TracingGame");
  Frames(2);
  dm = engine->world().GetComponent<DrawManager>(engine->world().Find("DrawManager"));
  EXPECT_EQ(dm->CurrentCharacter, u'D');
}

// A new window size is not a new visit of the character: what was drawn in it still
// counts, and the celebration is not played again.
TEST_F(Resizing, TheTracingGuideKeepsTheVisit) {
  engine->settings().SetInt(keys::TracingingGameImageId, TGID_L);
  engine->LoadSceneNow("TracingGame");
  Frames(2);
  ASSERT_TRUE(engine->world().Find("ShowMe"));
  ASSERT_TRUE(engine->Resize(1024, 768, 160));
  Frames(2);
  EXPECT_TRUE(engine->world().Find("ShowMe")) << "a demonstration playing goes on in the new layout";
  auto trace = [&] {
    // Worked out afresh on each call, because the letter sits elsewhere after a resize and the
    // second trace must follow it.
    const eng::RectF square = guide::PictureSquare(engine->ScreenRectOf(engine->world().Find("AlphabetLetter")));
    auto stroke = guide::ModelFor(u'L')->strokes[0];
    std::vector<eng::InputEvent> events{{eng::InputKind::PointerDown, guide::FromPicture(square, stroke[0])}};
    // The first move repeats the point of the press, so the whole model stroke is passed through
    // as moves.
    for (guide::ModelPoint p : stroke) events.push_back({eng::InputKind::PointerMove, guide::FromPicture(square, p)});
    events.push_back({eng::InputKind::PointerUp, guide::FromPicture(square, stroke.back())});
    // Each event gets its own frame, and one more follows the release before the result is looked
    // for.
    for (const eng::InputEvent& ev : events) {
      engine->input().Push(ev);
      Frames(1);
    }
    Frames(1);
  };
  trace();
  ASSERT_TRUE(engine->world().Find("Celebration"));
  ASSERT_TRUE(engine->Resize(1280, 720, 320));
  Frames(2);
  EXPECT_FALSE(engine->world().Find("Celebration")) << "not celebrated again";
  EXPECT_FALSE(engine->world().Find("ShowMe"));
  auto* guide = engine->world().GetComponent<guide::TracingGuide>(engine->world().Find("TracingGuide"));
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(guide->tracedThisVisit());
  // Tracing succeeds a second time in the new layout, so a missing celebration comes from the
  // remembered visit.
  trace();
  EXPECT_FALSE(engine->world().Find("Celebration")) << "once per visit";
}

// A stroke drawn over A's left leg stays on that part of the letter as the window
// changes size and density under it.
TEST_F(Resizing, AStrokeStaysOnItsLetter) {
  engine->settings().SetInt(keys::TracingingGameImageId, TGID_A);
  engine->LoadSceneNow("TracingGame");
  Frames(2);
  const eng::RectF letter = engine->ScreenRectOf(engine->world().Find("AlphabetLetter"));
  // Turns fractions of the letter's rectangle into screen positions, with (0, 0) at its lower left
  // corner.
  auto at = [&](float fx, float fy) { return eng::Vec2{letter.x + fx * letter.w, letter.y + fy * letter.h}; };
  engine->input().Push({eng::InputKind::PointerDown, at(0.27f, 0.2f)});
  Frames(1);
  for (int i = 1; i <= 10; ++i) {
    // Ten equal steps end at 0.27 + 0.18 = 0.45 and 0.2 + 0.55 = 0.75, the point where the pointer
    // is released.
    engine->input().Push({eng::InputKind::PointerMove, at(0.27f + 0.018f * float(i), 0.2f + 0.055f * float(i))});
    Frames(1);
  }
  engine->input().Push({eng::InputKind::PointerUp, at(0.45f, 0.75f)});
  Frames(2);
  const auto drawn = tracingfit::StrokesOnLetter(*engine);
  ASSERT_EQ(drawn.size(), 1u);
  // Each size is compared with the stroke as first drawn, not with the previous size, so small
  // shifts that add up over several resizes are caught. The last step returns to the starting
  // size.
  for (auto [w, h, dpi] : {std::tuple{1024, 768, 160.f}, {480, 320, 160.f}, {1920, 1080, 480.f}, {1280, 720, 160.f}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " at " + std::to_string(int(dpi)) + " dpi");
    ASSERT_TRUE(engine->Resize(w, h, dpi));
    Frames(2);
    const auto now = tracingfit::StrokesOnLetter(*engine);
    ASSERT_EQ(now.size(), 1u);
    ASSERT_EQ(now[0].size(), drawn[0].size());
    for (size_t i = 0; i < now[0].size(); ++i)
      EXPECT_LE(std::hypot(now[0][i].x - drawn[0][i].x, now[0][i].y - drawn[0][i].y), 0.04f) << "point " << i;
  }
}

TEST_F(Resizing, AnOpenSettingsPaneStaysOpen) {
  engine->LoadSceneNow("MenuScreen");
  Frames(2);
  Tap("SettingsButton");
  ASSERT_TRUE(engine->world().Find("SettingsImage"));
  // The pane was opened by a tap after the scene loaded, so the rebuilt scene has to open it again
  // by itself.
  ASSERT_TRUE(engine->Resize(854, 480, 240));
  Frames(2);
  EXPECT_TRUE(engine->world().Find("SettingsImage"));
  EXPECT_FALSE(engine->world().Find("TracingButton")) << "the menu buttons stay hidden under the pane";
  ExpectFitsTheScreen();
}

// A window dragged through hundreds of sizes keeps what one size needs: the
// renderer holds no more textures and render targets than after the first size,
// and makes its targets in a few sizes only (an OpenGL renderer keeps memory for
// every size of target it ever made). A painted page, with strokes in its cached
// layers, is drawn and read back at every size.
TEST_F(Resizing, HundredsOfSizesKeepWhatOneSizeNeeds) {
  eng::FloatLists x, y, c;
  for (int i = 0; i < 40; ++i) {
    x.push_back({-6.f, 0.f, 6.f}), y.push_back({-4.f + 0.2f * float(i), 1.f, -4.f + 0.2f * float(i)});
    c.push_back({0.8f, 0.2f, 0.3f});
  }
  strokes::SaveStrokes(engine->data(), painting_items::ImageNameFor(PGID_1), {x, y, c});
  engine->settings().SetInt(keys::PaintingGameImageId, PGID_1);
  engine->LoadSceneNow("PaintingGame");
  auto drawAndRead = [&] {
    for (int i = 0; i < 2; ++i) {
      engine->RequestScreenshot([](const eng::Image&) {});
      Frames(1);
    }
  };
  drawAndRead();
  const eng::RendererCounts first = engine->renderer().Counts();
  ASSERT_GE(first.targets, 1) << "the page's strokes are drawn through a cached layer";
  eng::RendererCounts most{};
  std::set<std::pair<int, int>> sizes;
  for (std::uint32_t k = 1; sizes.size() < 200; ++k) {
    const int w = 480 + int(k * 7919 % 1441), h = 320 + int(k * 104729 % 881);
    if (!sizes.insert({w, h}).second) continue;
    ASSERT_TRUE(engine->Resize(w, h, 0)) << w << "x" << h;
    drawAndRead();
    const eng::RendererCounts now = engine->renderer().Counts();
    most = {std::max(most.textures, now.textures), std::max(most.targets, now.targets), now.targetSizes};
  }
  EXPECT_EQ(engine->currentScene(), "PaintingGame");
  EXPECT_LE(most.textures, first.textures + 2);
  EXPECT_LE(most.targets, first.targets + 1);
  EXPECT_LE(most.targetSizes, 16) << "render targets made in " << most.targetSizes << " sizes";
}

// Given a size the window has not got, the screen is drawn at its own pixels and
// shown scaled: the page drawn whole for its snapshot and the page as shown read
// back alike, at the screen's size, as on any screen.
TEST_F(Resizing, InAWindowOfOtherPixelsTheSnapshotIsThePageShown) {
  eng::FloatLists x, y, c;
  for (int i = 0; i < 30; ++i) {
    x.push_back({-5.f, 0.f, 5.f}), y.push_back({-3.f + 0.2f * float(i), 2.f, -3.f + 0.2f * float(i)});
    c.push_back({0.2f, 0.6f, 0.3f});
  }
  strokes::SaveStrokes(engine->data(), painting_items::ImageNameFor(PGID_1), {x, y, c});
  engine->settings().SetInt(keys::PaintingGameImageId, PGID_1);
  engine->LoadSceneNow("PaintingGame");
  ASSERT_TRUE(engine->Resize(1111, 622, 0));
  for (int i = 0; i < 600 && (i < 30 || engine->linesStillToDraw()); ++i) Frames(1);
  const eng::Image whole = engine->DrawWholeFrame();
  eng::Image shown;
  engine->RequestScreenshot([&](const eng::Image& frame) { shown = frame; });
  Frames(1);
  ASSERT_EQ(whole.width, 1111);
  ASSERT_EQ(whole.height, 622);
  ASSERT_EQ(shown.width, 1111);
  const eng::RectF page = engine->ScreenRectOf(engine->world().Find("MainImage"));
  EXPECT_EQ(ui::SnapshotDifference(eng::CropScreenRect(whole, page), eng::CropScreenRect(shown, page)), "");
}

// Headless runs resize too (the monkey does), within the surface the offscreen
// renderer made; beyond it the screen keeps its size and says so.
TEST(ResizingOffscreen, TheOffscreenRendererResizesWithinItsSurface) {
  eng::Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  TestDir dir{"cc-resize"};
  auto e = eng::Engine::Create({.width = 640, .height = 360, .headless = true, .dataDir = dir.path()}, log);
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->Resize(800, 600, 160));
  EXPECT_EQ(e->renderer().Width(), 800);
  // The picture read back has the new height, not that of the larger surface behind it.
  EXPECT_EQ(e->renderer().ReadPixels().height, 600);
  // A refused resize keeps the last accepted size, 800x600, rather than going back to the 640x360
  // the engine started with.
  EXPECT_FALSE(e->Resize(8000, 600, 160));
  EXPECT_EQ(e->screenWidth(), 800);
  EXPECT_TRUE(log.Contains("Resize: the screen cannot take 8000x600; staying at 800x600"));
}

}  // namespace

// The picture menu: the grid's arithmetic on several screens, thumbnails of
// painted pictures, the scroll filter, the stored choice and the ways out.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "GameHarness.h"
#include "common/MyGlobals.h"
#include "common/PaintingGameImageID.h"
#include "common/SettingsKeys.h"
#include "engine/Button.h"
#include "engine/FileFaults.h"
#include "engine/ScrollRect.h"
#include "engine/UiImage.h"
#include "menus/GameControllerPaint.h"
#include "menus/PaintingGameImageButtonScript.h"
#include "menus/PaintingGameMenuPanelScript.h"
#include "menus/PaintingGameMenuScript.h"
#include "ui/Snapshot.h"

namespace {

using eng::Vec2;

class PaintingMenu : public ::testing::Test {
 protected:
  explicit PaintingMenu(GameHarness::Options o = {}) : h(o) {}
  void Open() {
    h.Load("PaintingGameMenu");
    h.Frames(2);
  }
  PaintingGameMenuPanelScript& Grid() { return *h.Get<PaintingGameMenuPanelScript>("PaintingGameMenuPanel"); }
  eng::GameObject& Picture(const std::string& cell) {
    return *h.world().Get(h.Get<PaintingGameImageButtonScript>(cell)->Image);
  }
  bool Logged(const std::string& line) {
    for (const std::string& l : h.log.Lines())
      if (l == line) return true;
    return false;
  }
  // A painted picture as the painting scene leaves it.
  void PaintSnapshot(const std::string& name) {
    eng::Image frame{64, 48, std::vector<std::uint8_t>(64 * 48 * 4, 200)};
    ui::SaveSnapshot(h.e().data(), h.log, name, frame, {0, 0, 64, 48}, {400, 300});
    ASSERT_TRUE(h.e().data().Occupied(ui::SnapshotFileName(name)));  // on disk, or kept when it refuses
  }
  int PaintMusic() { return h.e().settings().GetInt(keys::PaintMusic, -100); }
  GameHarness h;
};

TEST(PaintingMenuGrid, CellsStandWhereTheArithmeticPutsThem) {
  struct Case {
    int w, h;
    int cellW, cellH, xPad, yPad, hSpace, vSpace;
    float column0, step, row0, row1;
  };
  const Case cases[] = {
      {1920, 1080, 460, 390, 270, 110, 40, 20, 730, 500, 775, 365},
      {1280, 720, 306, 260, 180, 73, 26, 13, 486, 332, 517, 244},
      {2560, 1600, 613, 577, 360, 162, 53, 29, 973, 666, 1150, 544},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    GameHarness h({.width = c.w, .height = c.h});
    h.Load("PaintingGameMenu");
    h.Frames(1);
    auto& g = *h.Get<PaintingGameMenuPanelScript>("PaintingGameMenuPanel");
    EXPECT_EQ(g.nButtonWidthScaled, c.cellW);
    EXPECT_EQ(g.nButtonHeightScaled, c.cellH);
    EXPECT_EQ(g.nXPadding, c.xPad);
    EXPECT_EQ(g.nYPadding, c.yPad);
    EXPECT_EQ(g.nHorizontalSpacing, c.hSpace);
    EXPECT_EQ(g.nVerticalSpacing, c.vSpace);
    EXPECT_EQ(g.CellPosition(0, 0).x, c.column0);
    EXPECT_EQ(g.CellPosition(0, 26).x - g.CellPosition(0, 25).x, c.step);
    EXPECT_EQ(g.CellPosition(0, 3).y, c.row0);
    EXPECT_EQ(g.CellPosition(1, 3).y, c.row1);
    // On screen: rows where the arithmetic puts them, columns a step apart, cells of the scaled size.
    eng::RectF a = h.Rect("picture_airplane"), b = h.Rect("picture_apple"), low = h.Rect("picture_newspaper");
    EXPECT_NEAR(a.y + a.h / 2, c.row0, 1);
    EXPECT_NEAR(low.y + low.h / 2, c.row1, 1);
    EXPECT_NEAR(b.x - a.x, c.step, 1);
    EXPECT_NEAR(a.w, c.cellW, 1);
    EXPECT_NEAR(a.h, c.cellH, 1);
  }
}

TEST_F(PaintingMenu, TheGridFillsTheCarouselsRowBeforeItStartsAndColumnOneIsCentred) {
  Open();
  for (int c = 0; c < 27; ++c)
    EXPECT_EQ(MyGlobals::ButtonsArray[size_t(c)], Grid().aMenuButtons[0][size_t(c)]) << c;
  auto* carousel = h.Get<GameControllerPaint>("GameControllerPaint");
  ASSERT_TRUE(carousel->enabled);
  EXPECT_EQ(carousel->bttnDistance, 498) << "332 pixels on the 1920-wide canvas";
  eng::RectF centred = h.Rect("picture_airplane");
  EXPECT_NEAR(centred.x + centred.w / 2, h.e().screenWidth() / 2.f, 2);
  EXPECT_EQ(h.Object("picture_MoreToCome")->Get<PaintingGameImageButtonScript>()->ImageId, PGID_MORE_TO_COME);
  EXPECT_EQ(h.Get<PaintingGameImageButtonScript>("picture_None")->ImageId, PGID_EMPTY);
  EXPECT_EQ(h.Get<PaintingGameImageButtonScript>("picture_newspaper")->ImageId, PGID_27);
}

TEST_F(PaintingMenu, PaintedPicturesShowTheirSnapshotAtThePaintedSize) {
  PaintSnapshot("clock");
  PaintSnapshot("bumblebee");
  PaintSnapshot("zipper");  // far off screen: read on the worker
  for (const char* damaged : {"apple.png", "yoyo.png"})
    h.e().data().WriteAtomic(damaged, std::vector<std::uint8_t>{'n', 'o', 'p', 'e'});
  Open();
  auto& g = Grid();
  EXPECT_TRUE(g.ShowsSnapshot(h.Find("picture_bumblebee"))) << "cells on screen, even in part, show theirs at once";
  h.Wait(0.5);
  struct Case {
    const char* cell;
    bool painted;
    Vec2 size;
  };
  const Case cases[] = {
      {"picture_clock", true, {450, 300}},
      {"picture_bumblebee", true, {470, 350}},  // no painted size of its own: 100 wider
      {"picture_apple", false, {300, 300}},     // a damaged file: the plain picture
      {"picture_crown", false, {300, 270}},
      {"picture_zipper", true, {470, 350}},    // within half a second
      {"picture_yoyo", false, {400, 300}},
      {"picture_van", false, {400, 250}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(g.ShowsSnapshot(h.Find(c.cell)), c.painted);
    EXPECT_EQ(Picture(c.cell).RectSize(), c.size);
    EXPECT_NE(Picture(c.cell).Get<eng::UiRawImage>()->texture, 0u);
  }
  EXPECT_TRUE(Logged("Snapshot of apple is not a usable PNG; the plain picture is shown"));
  EXPECT_TRUE(Logged("Snapshot of yoyo is not a usable PNG; the plain picture is shown"));
  // The thumbnail is held at no more than its size on screen.
  auto* raw = Picture("picture_clock").Get<eng::UiRawImage>();
  eng::Vec2 held = h.e().renderer().TextureSize(raw->texture);
  EXPECT_LE(held.x, 450 * g.fButtonWidthMultiplier + 1);
  EXPECT_LE(held.y, 300 * g.fButtonHeightMultiplier + 1);
}

// While the disk refuses every write, the snapshots of pictures just left are in
// the game's memory only: the grid shows them all the same, on screen and off it.
TEST_F(PaintingMenu, SnapshotsTheDiskRefusedAreShownFromMemory) {
  h.e().data().SetFaultHook([](eng::FileStep step, std::string_view) {
    return step == eng::FileStep::BeforeWrite ? ENOSPC : 0;
  });
  PaintSnapshot("bumblebee");
  PaintSnapshot("clock");
  PaintSnapshot("zipper");  // far off screen, where the worker reads the others
  ASSERT_FALSE(std::filesystem::exists(h.dataDir() / "clock.png"));
  Open();
  EXPECT_TRUE(Grid().ShowsSnapshot(h.Find("picture_bumblebee"))) << "on screen: at once";
  h.Wait(0.5);
  EXPECT_TRUE(Grid().ShowsSnapshot(h.Find("picture_clock")));
  EXPECT_TRUE(Grid().ShowsSnapshot(h.Find("picture_zipper")));
  EXPECT_EQ(Picture("picture_zipper").RectSize(), Vec2(470, 350));
}

TEST_F(PaintingMenu, ChoosingAPictureStoresItAndOpensThePaintingSceneAfterOneAndAHalfSeconds) {
  Open();
  h.TapObject("picture_apple");
  EXPECT_EQ(h.e().settings().GetInt(keys::PaintingGameImageId, -5), PGID_2);
  eng::SettingsStore onDisk(h.e().data(), h.log);
  EXPECT_EQ(onDisk.GetInt(keys::PaintingGameImageId, -5), PGID_2) << "flushed to disk at once";
  EXPECT_TRUE(Logged("OnPaintingGameMenuButtonClicked"));
  EXPECT_TRUE(Logged("PGID_2is image idddddddddddd"));
  h.Wait(0.95);
  EXPECT_FALSE(h.Object("Loading"));
  h.Wait(0.1);
  EXPECT_TRUE(h.Object("Loading"));
  EXPECT_TRUE(Logged("PaintingGameImageID DisplayLevel"));
  h.Wait(0.35);
  EXPECT_EQ(h.e().currentScene(), "PaintingGameMenu");
  h.Wait(0.15);
  EXPECT_EQ(h.e().currentScene(), "PaintingGame");
  EXPECT_TRUE(Logged("XXXXXXXX = apple"));
}

// The tap shows at once and through the second before the overlay: the chosen
// cell stays dipped; a second choice takes it over; a scroll chooses nothing.
TEST_F(PaintingMenu, TheChosenCellStaysDippedUntilItsSceneOpens) {
  Open();
  auto held = [&](const char* cell) { return h.Get<eng::Button>(cell)->ShowsPressed(); };
  h.Drag(h.PointIn("picture_apple", 0.2f, 0.5f), h.PointIn("picture_apple", 0.8f, 0.5f), 4);
  h.Wait(1);
  EXPECT_FALSE(held("picture_apple")) << "a scroll is no choice";
  h.TapObject("picture_apple");
  h.Wait(0.9);
  EXPECT_TRUE(held("picture_apple"));
  h.TapObject("picture_airplane");
  EXPECT_TRUE(held("picture_airplane"));
  EXPECT_FALSE(held("picture_apple"));
  EXPECT_FALSE(held("picture_None"));
}

TEST_F(PaintingMenu, EachTapRemembersThePicturesSound) {
  struct Case {
    const char* cell;
    int stored;          // PaintMusic afterwards (-100: unchanged from before)
    int imageId;         // "PaintingGameImageId" afterwards (-5: no choice stored)
    const char* finalLog;
  };
  const Case cases[] = {
      {"picture_donut", 6, PGID_7, nullptr},
      {"picture_lock", 22, PGID_23, "23 is finallllllll"},
      {"picture_MoreToCome", -100, -5, nullptr},
      {"picture_None", -100, -1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    h.Restart();
    h.e().settings().DeleteAll();
    Open();
    // Scroll the cell's column under the finger; within its bounds the strip stays where it is put.
    auto* carousel = h.Get<GameControllerPaint>("GameControllerPaint");
    int column = int(h.Get<PaintingGameImageButtonScript>(c.cell)->ImageId) % 27;
    eng::GameObject* strip = h.Object("PaintingStrip");
    strip->SetAnchoredPosition({float(390 - column * carousel->bttnDistance), strip->AnchoredPosition().y});
    h.Frames(2);
    h.TapObject(c.cell);
    EXPECT_EQ(PaintMusic(), c.stored);
    EXPECT_EQ(h.e().settings().GetInt(keys::PaintingGameImageId, -5), c.imageId);
    if (c.finalLog) {
      EXPECT_TRUE(Logged(c.finalLog));
    }
  }
}

TEST_F(PaintingMenu, TheBackKeyAndTheBackButtonReturnToTheMainMenu) {
  const std::pair<std::function<void()>, const char*> ways[] = {
      {[this] { h.Back(); }, "PaintingGameImageID KeyCode.Escape"},
      {[this] { h.TapObject("BackButton"); }, "PaintingGameImageID OnBackButtonClicked"},
  };
  for (const auto& [leave, line] : ways) {
    SCOPED_TRACE(line);
    h.Restart();
    Open();
    leave();
    EXPECT_TRUE(Logged(line));
    EXPECT_TRUE(h.Object("Loading")) << "the overlay shows during the wait";
    h.Wait(0.5);
    EXPECT_EQ(h.e().currentScene(), "MenuScreen");
  }
}

TEST_F(PaintingMenu, ASecondButtonPathOpensThePictureStoredLast) {
  Open();
  auto* menu = h.Get<PaintingGameMenuScript>("PaintingGameMenuScript");
  menu->OnImageButtonClicked(h.Find("Background"));
  EXPECT_TRUE(Logged("ImageID not set for PaintingGameImageButton"));
  menu->OnImageButtonClicked(h.Find("picture_zipper"));  // 52 is outside 0 to 50
  h.Wait(0.6);
  EXPECT_EQ(h.e().currentScene(), "PaintingGameMenu");
  menu->OnImageButtonClicked(h.Find("picture_apple"));
  h.Wait(0.6);
  EXPECT_EQ(h.e().currentScene(), "PaintingGame");
}

// A small phone, where 1 % of the width is less than the distance a press may
// move before it becomes a scroll: the grid's own filter decides.
class PaintingMenuSmall : public PaintingMenu {
 protected:
  PaintingMenuSmall() : PaintingMenu({.width = 480, .height = 320}) {}
};

TEST_F(PaintingMenuSmall, ASidewaysSlipIsAScrollAndAVerticalOneATap) {
  struct Case {
    Vec2 slip;
    bool opens;
  };
  for (const Case& c : {Case{{8, 0}, false}, Case{{0, 8}, true}, Case{{4, 3}, true}}) {
    SCOPED_TRACE(testing::Message() << c.slip.x << "," << c.slip.y);
    h.Restart();
    Open();
    Vec2 p = h.PointIn("picture_airplane");
    h.Down(p);
    h.Move(p + c.slip);
    h.Up(p + c.slip);
    EXPECT_EQ(h.e().settings().GetInt(keys::PaintingGameImageId, -5), c.opens ? PGID_1 : -5);
    EXPECT_EQ(PaintMusic(), 0) << "remembered even when the tap was a scroll";
  }
}

}  // namespace

namespace {

// The strip can be scrolled right to the end of the grid; let go, it settles
// on column 24, the last one ever centred, as far over as the last column needs
// to show whole.
TEST_F(PaintingMenu, ScrollingToTheEndSettlesOnTheLastCentredColumn) {
  Open();
  auto* carousel = h.Get<GameControllerPaint>("GameControllerPaint");
  EXPECT_EQ(carousel->rightOffset, 400 - int(h.world().Get(MyGlobals::ButtonsArray[26])->AnchoredPosition().x));
  for (int i = 0; i < 10; ++i) h.Drag(h.PointIn("PaintingScrollArea", 0.95f, 0.5f), h.PointIn("PaintingScrollArea", 0.05f, 0.5f), 6);
  h.Wait(3);
  EXPECT_EQ(carousel->minButtonNum, 24);
  const eng::RectF last = h.e().ScreenRectOf(MyGlobals::ButtonsArray[26]);
  EXPECT_NEAR(last.Right(), h.Rect("PaintingScrollArea").Right(), 2);
}

}  // namespace

namespace {

// A line picture lives at the size its cell draws it, however large its file:
// the warm-up names the pictures on screen at exactly that size, and scrolling
// the whole grid through decodes none of them larger (a picture stretched to a
// narrow cell keeps its proportions, at the scale of its longer side).
TEST(PaintingMenuPictures, EachIsDecodedAtTheSizeItsCellDrawsItAndTheWarmUpNamesThatSize) {
  for (Vec2 screen : {Vec2{1280, 720}, Vec2{854, 480}, Vec2{2560, 1600}}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    GameHarness h({.width = int(screen.x), .height = int(screen.y), .drawEveryFrame = true});
    const std::vector<eng::WarmUpPicture> ahead = PaintingGameMenuPanelScript::WarmUp(h.e());
    ASSERT_GE(ahead.size(), 6u) << "the columns on screen, both rows";
    h.Load("PaintingGameMenu");
    h.Frames(2);
    const std::string folder = "PaintingGameMenuButtonImages/";
    for (const eng::WarmUpPicture& p : ahead) {
      const std::string name = p.path.substr(folder.size());
      auto* cell = h.Get<PaintingGameImageButtonScript>("picture_" + name);
      ASSERT_TRUE(cell) << name;
      const eng::RectF drawn = h.e().ScreenRectOf(cell->Image);
      EXPECT_NEAR(drawn.w, p.drawn.x, 0.01f) << name;
      EXPECT_NEAR(drawn.h, p.drawn.y, 0.01f) << name;
      EXPECT_NE(h.e().resources().DecodedSize(p.path), (std::pair{0, 0})) << name << " is on screen";
    }
    for (int i = 0; i < 12; ++i)
      h.Drag(h.PointIn("PaintingScrollArea", 0.95f, 0.5f), h.PointIn("PaintingScrollArea", 0.05f, 0.5f), 6);
    h.Wait(3);
    for (int id = PGID_EMPTY; id <= PGID_MORE_TO_COME; ++id) {
      const std::string name = painting_items::ImageNameFor(id);
      auto* cell = h.Get<PaintingGameImageButtonScript>("picture_" + name);
      ASSERT_TRUE(cell) << name;
      const eng::RectF drawn = h.e().ScreenRectOf(cell->Image);
      const auto [w, h2] = h.e().resources().DecodedSize(folder + name);
      EXPECT_GT(w, 0) << name << " decoded ahead or on screen";
      const float longer = std::max(drawn.w, drawn.h);
      EXPECT_LE(w, int(std::ceil(longer)) + 1) << name;
      EXPECT_LE(h2, int(std::ceil(longer)) + 1) << name;
      EXPECT_LT(w, 1024) << name;
    }
  }
}

}  // namespace

namespace {

// The tap on a picture starts decoding it at the size the painting scene shows
// it, so that scene's first frame takes it ready.
TEST(PaintingMenuPictures, TheChosenPictureIsDecodedAheadAtTheSizeThePaintingSceneShowsIt) {
  GameHarness h({.drawEveryFrame = true});
  h.Load("PaintingGameMenu");
  h.Frames(2);
  const std::size_t before = h.e().resources().ResidentBytes();
  h.TapObject("picture_apple");
  const std::size_t ahead = h.e().resources().ResidentBytes() - before;  // the prefetch, counted as it starts
  h.Wait(2);
  ASSERT_EQ(h.e().currentScene(), "PaintingGame");
  auto* picture = h.world().GetComponent<eng::UiImage>(h.world().Find("ImgMain"));
  ASSERT_TRUE(picture);
  const eng::RectF shown = picture->SpriteRect(h.e().ScreenRectOf(h.world().Find("ImgMain")));
  const std::pair<int, int> size{int(std::ceil(shown.w - 0.01f)), int(std::ceil(shown.h - 0.01f))};
  EXPECT_EQ(h.e().resources().DecodedSize("PaintingGameMenuButtonImages/apple"), size);
  EXPECT_EQ(ahead, std::size_t(size.first) * std::size_t(size.second) * 4) << "started at the size shown";
}

}  // namespace

// On every screen the first column shows whole inside the scroll area when the
// menu opens and when the strip comes back to its start after a scroll.
TEST(PaintingMenuScreens, TheFirstColumnIsNeverCutAtTheLeft) {
  struct Screen {
    int w, h;
  };
  for (Screen s : {Screen{480, 320}, {854, 480}, {1280, 720}, {1920, 1080}, {2560, 1600}, {1024, 768}}) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    GameHarness h({.width = s.w, .height = s.h, .platform = eng::Platform::Android});
    h.Load("PaintingGameMenu");
    h.Wait(1.5);
    const float left = h.Rect("PaintingScrollArea").x;
    for (const char* cell : {"picture_None", "picture_newspaper"}) EXPECT_GE(h.Rect(cell).x, left - 0.5f) << cell << " on opening";
    // Over to the right, then flung back past the start: the pull-back rests where column 0 is whole.
    for (int i = 0; i < 2; ++i)
      h.Drag(h.PointIn("PaintingScrollArea", 0.9f, 0.5f), h.PointIn("PaintingScrollArea", 0.1f, 0.5f), 6);
    h.Wait(3);
    for (int i = 0; i < 4; ++i)
      h.Drag(h.PointIn("PaintingScrollArea", 0.1f, 0.5f), h.PointIn("PaintingScrollArea", 0.9f, 0.5f), 6);
    h.Wait(3);
    EXPECT_GE(h.Rect("picture_None").x, left - 0.5f) << "after scrolling back";
    EXPECT_LE(h.Rect("picture_None").x, left + h.Rect("picture_None").w) << "the strip came back to its start";
  }
}

// Swiped past the end, the strip is pulled back to where the last column (the
// nest over "more to come") shows whole at the scroll area's right edge.
TEST(PaintingMenuScreens, TheGridScrollsToItsEnd) {
  struct Screen {
    int w, h;
  };
  for (Screen s : {Screen{480, 320}, {854, 480}, {1280, 720}, {1920, 1080}, {2560, 1600}, {1024, 768}}) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    GameHarness h({.width = s.w, .height = s.h, .platform = eng::Platform::Android});
    h.Load("PaintingGameMenu");
    h.Wait(1.5);
    for (int i = 0; i < 40; ++i)
      h.Drag(h.PointIn("PaintingScrollArea", 0.95f, 0.5f), h.PointIn("PaintingScrollArea", 0.05f, 0.5f), 3);
    h.Wait(3);
    const eng::RectF area = h.Rect("PaintingScrollArea");
    for (int column : {25, 26}) {
      const eng::RectF cell = h.e().ScreenRectOf(MyGlobals::ButtonsArray[size_t(column)]);
      EXPECT_LE(cell.Right(), area.Right() + 0.5f) << "column " << column << " cut at the right";
      EXPECT_GE(cell.x, area.x - 0.5f) << "column " << column;
    }
    const eng::RectF more = h.Rect("picture_MoreToCome");
    EXPECT_LE(more.Right(), area.Right() + 0.5f) << "more to come cut at the right";
    // And no further than that: the last column ends near the area's right edge.
    EXPECT_GE(h.e().ScreenRectOf(MyGlobals::ButtonsArray[26]).Right(), area.Right() - 2) << "the strip ran on past its end";
  }
}

// Undo, redo and the fill tool played as a child plays them: taps on the toolbar
// and on the picture, the files after each step, new runs, a new window size, the
// snapshot and the grid's thumbnail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "PaintingFixture.h"
#include "common/PaintingGameImageID.h"
#include "common/SettingsKeys.h"
#include "engine/FileFaults.h"
#include "engine/FloatListCodec.h"
#include "painting/FillFile.h"
#include "painting/FullPageCue.h"
#include "painting/PaintFillLayer.h"
#include "painting/PaintingGameDrawManager.h"
#include "painting/PaintingGameUICanvasScript.h"
#include "strokes/DrawLine.h"
#include "strokes/Palette.h"
#include "ui/Snapshot.h"
#include "tests/ImageCompare.h"
#include "tests/TapTargets.h"
#include "strokes/StrokeFiles.h"

namespace {

using eng::Vec2;

class PaintingTools : public PaintingFixture {
 protected:
  PaintFillLayer& Layer() { return *h.Get<PaintFillLayer>("FillLayer"); }
  const painting::RegionMap& Map() { return *Layer().map(); }
  size_t StrokesShown() { return Strokes().size(); }
  size_t FileStrokes() { return PaintingFixture::FileStrokes("LineDataXapple"); }
  size_t FileFills() {
    auto bytes = h.e().data().ReadAll(painting::FillFileName("apple"));
    auto d = bytes ? painting::DecodeFills(*bytes) : std::nullopt;
    return d ? d->fills.size() : 0;
  }
  // The screen point at the middle of a region-map pixel.
  Vec2 AtMap(int mx, int my) {
    eng::RectF r = h.Rect("DrawArea");
    return {r.x + (float(mx) + 0.5f) / float(Map().width) * r.w, r.y + r.h - (float(my) + 0.5f) / float(Map().height) * r.h};
  }
  // A map pixel of `region` (0: the line art) with the same all around it, so a
  // tap there lands in it on any screen.
  Vec2 Inside(std::uint32_t region) {
    const auto& m = Map();
    for (int y = 40; y < m.height - 40; y += 7)
      for (int x = 40; x < m.width - 40; x += 7) {
        bool all = true;
        for (int d = -4; d <= 4 && all; ++d)
          all = m.At(x + d, y) == region && m.At(x, y + d) == region && m.At(x + d, y + d) == region;
        if (all) return AtMap(x, y);
      }
    ADD_FAILURE() << "no room inside region " << region;
    return {};
  }
  std::uint32_t RegionAt(Vec2 screen) {
    eng::RectF r = h.Rect("DrawArea");
    return Map().At(int((screen.x - r.x) / r.w * float(Map().width)), int((r.y + r.h - screen.y) / r.h * float(Map().height)));
  }
  void Paint(float fy) { h.Drag(h.PointIn("DrawArea", 0.3f, fy), h.PointIn("DrawArea", 0.7f, fy), 8); }
  void FillWith(int brush, Vec2 at) {
    if (!Manager().FillChosen) h.TapObject("FillButton");
    h.TapObject("Brush" + std::to_string(brush));
    h.Tap(at);
  }
  void Undo() { h.TapObject("UndoButton"); }
  bool MarkShown() {
    auto* bar = h.Get<PaintingGameUICanvasScript>("PaintingGameUICanvas");
    eng::GameObject* mark = bar ? h.world().Get(bar->FillChosenMark) : nullptr;
    return mark && mark->activeSelf();
  }
  void Redo() { h.TapObject("RedoButton"); }
  // What the page holds, as the files and the screen tell it.
  std::string State() {
    return std::to_string(StrokesShown()) + " strokes shown, " + std::to_string(FileStrokes()) + " in files; " +
           std::to_string(Manager().DrawnFills.size()) + " fills, " + std::to_string(FileFills()) + " in the file";
  }
  std::uint32_t Rgba(int brush) {
    eng::Color c = strokes::kBrushColors[size_t(brush - 1)];
    auto b = [](float v) { return std::uint32_t(std::lround(v * 255)); };
    return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | 0xff;
  }
  std::uint32_t PixelAt(const eng::Image& shot, Vec2 p) { return shot.Pixel(int(p.x), shot.height - 1 - int(p.y)); }

  std::uint32_t apple = 0, paper = 0;  // the apple's body and the paper around it
  void FindRegions() {
    paper = Map().At(3, 3);
    apple = RegionAt(h.PointIn("DrawArea", 0.5f, 0.3f));
    ASSERT_NE(apple, 0u);
    ASSERT_NE(apple, paper);
  }
};

TEST_F(PaintingTools, UndoAndRedoTakeStrokesAndFillsBackInTheOrderPaintedAcrossAReopenAndAResize) {
  Open(PGID_2);
  FindRegions();
  Paint(0.3f);
  FillWith(3, Inside(apple));
  h.TapObject("FillButton");  // back to painting
  Paint(0.6f);
  FillWith(5, Inside(paper));
  EXPECT_EQ(State(), "2 strokes shown, 2 in files; 2 fills, 2 in the file");
  Undo();
  EXPECT_EQ(State(), "2 strokes shown, 2 in files; 1 fills, 1 in the file");
  EXPECT_EQ(Layer().Shown(paper), 0u);
  Reopen(PGID_2);  // a new run reads the order back from the files
  Redo();           // but what was undone before leaving does not come back
  EXPECT_EQ(State(), "2 strokes shown, 2 in files; 1 fills, 1 in the file");
  Undo();
  EXPECT_EQ(State(), "1 strokes shown, 1 in files; 1 fills, 1 in the file");
  Undo();
  EXPECT_EQ(State(), "1 strokes shown, 1 in files; 0 fills, 0 in the file");
  // Laid out again (the offscreen screen keeps its pixels; a new density relays it
  // out all the same): that is not leaving the picture.
  ASSERT_TRUE(h.e().Resize(h.e().screenWidth(), h.e().screenHeight(), 200));
  h.Frames(2);
  Redo();
  EXPECT_EQ(State(), "1 strokes shown, 1 in files; 1 fills, 1 in the file");
  EXPECT_EQ(Layer().Shown(apple), Rgba(3));
  for (int i = 0; i < 3; ++i) Undo();  // down to the empty page, and one more
  EXPECT_EQ(State(), "0 strokes shown, 0 in files; 0 fills, 0 in the file");
  Redo();
  Redo();
  EXPECT_EQ(State(), "1 strokes shown, 1 in files; 1 fills, 1 in the file");
  Paint(0.5f);  // a new stroke: nothing more to redo
  Redo();
  EXPECT_EQ(State(), "2 strokes shown, 2 in files; 1 fills, 1 in the file");
}

TEST_F(PaintingTools, ResetThenUndoGivesBackThePageExactlyPixelsAndFiles) {
  Open(PGID_2);
  FindRegions();
  Paint(0.3f);
  FillWith(9, Inside(apple));
  FillWith(2, Inside(paper));
  h.TapObject("FillButton");
  Paint(0.7f);
  h.Wait(2.5);  // the star effect gone
  const eng::Image before = h.Screenshot();
  std::vector<std::optional<std::vector<std::uint8_t>>> files;
  for (const char* f : {"LineDataXapple", "LineDataYapple", "LineColorapple", "FillDataapple"})
    files.push_back(h.e().data().ReadAll(f));
  h.TapObject("ResetButton");
  EXPECT_EQ(State(), "0 strokes shown, 0 in files; 0 fills, 0 in the file");
  EXPECT_FALSE(h.e().data().Exists("FillDataapple"));
  EXPECT_NE(h.Screenshot().rgba, before.rgba);
  Undo();
  h.Frames(2);
  EXPECT_EQ(h.Screenshot().rgba, before.rgba);
  size_t i = 0;
  for (const char* f : {"LineDataXapple", "LineDataYapple", "LineColorapple", "FillDataapple"})
    EXPECT_EQ(h.e().data().ReadAll(f), files[i++]) << f;
  Undo();  // and the page's own history goes on
  EXPECT_EQ(State(), "1 strokes shown, 1 in files; 2 fills, 2 in the file");
}

TEST_F(PaintingTools, ATapFillsItsRegionOnlyAndTheLineDragsAndTheSameColourDoNothing) {
  Open(PGID_2);
  FindRegions();
  h.TapObject("FillButton");
  EXPECT_TRUE(MarkShown());
  h.TapObject("Brush7");  // a colour keeps the tool
  EXPECT_TRUE(Manager().FillChosen);
  h.Tap(Inside(0));
  EXPECT_TRUE(Manager().DrawnFills.empty()) << "a tap on the line art";
  h.Drag(Inside(apple), Inside(apple) + Vec2{h.e().screenWidth() * 0.05f, 0}, 6);
  EXPECT_TRUE(Manager().DrawnFills.empty()) << "a press that slid away";
  EXPECT_EQ(StrokesShown(), 0u) << "draws nothing either";
  h.Tap(Inside(apple));
  ASSERT_EQ(Manager().DrawnFills.size(), 1u);
  h.Tap(Inside(apple));
  EXPECT_EQ(Manager().DrawnFills.size(), 1u) << "the region shows that colour already";
  h.Wait(2.5);
  const eng::Image shot = h.Screenshot();
  EXPECT_EQ(PixelAt(shot, Inside(apple)), Rgba(7));
  EXPECT_EQ(PixelAt(shot, Inside(paper)), 0xffffffffu) << "the paper around stays white";
  h.TapObject("FillButton");
  EXPECT_FALSE(MarkShown());
  Paint(0.3f);
  EXPECT_EQ(StrokesShown(), 1u);
}

TEST_F(PaintingTools, FillsComeBackInANewRunAndShowInTheSnapshotAndTheThumbnail) {
  Open(PGID_2);
  FindRegions();
  const Vec2 inApple = Inside(apple);
  const eng::RectF area = h.Rect("DrawArea");
  FillWith(5, inApple);
  FillWith(12, Inside(paper));
  Reopen(PGID_2);
  EXPECT_EQ(Layer().Shown(apple), Rgba(5));
  EXPECT_EQ(Layer().Shown(paper), Rgba(12));
  h.Wait(0.5);
  h.TapObject("BackButton");
  h.Frames(2);
  eng::Log log;
  log.SetEcho(false);
  auto snapshot = ui::LoadSnapshot(h.e().data(), log, "apple");
  ASSERT_TRUE(snapshot);
  const int sx = int(inApple.x - area.x), sy = int(area.y + area.h - inApple.y);
  EXPECT_EQ(snapshot->Pixel(sx, sy), Rgba(5));
  auto thumb = ui::LoadSnapshotThumbnail(h.e().data(), log, "apple", {200, 150});
  ASSERT_TRUE(thumb);
  // The grid shows it small: a good part of it is the apple's colour.
  int near = 0;
  for (int y = 0; y < thumb->height; ++y)
    for (int x = 0; x < thumb->width; ++x) {
      const std::uint32_t p = thumb->Pixel(x, y), want = Rgba(5);
      bool close = true;
      for (int shift : {24, 16, 8}) close &= std::abs(int((p >> shift) & 0xff) - int((want >> shift) & 0xff)) <= 8;
      near += close;
    }
  EXPECT_GT(near, thumb->width * thumb->height / 20);
}

TEST_F(PaintingTools, TheEmptyPageFillsAsOneSheet) {
  Open(-1);
  FillWith(4, h.PointIn("DrawArea", 0.2f, 0.2f));
  EXPECT_EQ(Layer().Shown(1), Rgba(4));
  EXPECT_TRUE(h.e().data().Exists("FillData"));
}

TEST_F(PaintingTools, AFillFileThatCannotBeReadOpensThePictureWithOneLine) {
  Open(PGID_2);
  ASSERT_TRUE(h.e().data().WriteAtomic("FillDataapple", std::vector<std::uint8_t>(40, 0xab)));
  Reopen(PGID_2);
  EXPECT_TRUE(Manager().DrawnFills.empty());
  int lines = 0;
  for (const std::string& l : h.log.Lines()) lines += l.find("FillDataapple cannot be used") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(h.e().data().Exists("FillDataapple.damaged"));
}

// While the disk refuses every write, a fill stays on the page across a way out
// and back, as the strokes do, and the first save point that gets through stores both.
TEST_F(PaintingTools, AFillTheDiskRefusesIsKeptShownAndStoredLater) {
  Open(PGID_2);
  FindRegions();
  bool full = true;
  h.e().data().SetFaultHook([&full](eng::FileStep step, std::string_view) {
    return full && step == eng::FileStep::BeforeWrite ? ENOSPC : 0;
  });
  Paint(0.3f);
  FillWith(5, Inside(apple));
  h.TapObject("BackButton");
  h.Frames(2);
  Open(PGID_2);
  EXPECT_EQ(Layer().Shown(apple), Rgba(5));
  EXPECT_EQ(StrokesShown(), 1u);
  EXPECT_FALSE(std::filesystem::exists(h.dataDir() / "FillDataapple"));
  full = false;
  h.TapObject("BackButton");
  h.Frames(2);
  EXPECT_FALSE(h.e().data().HasUnsaved());
  Reopen(PGID_2);
  EXPECT_EQ(Layer().Shown(apple), Rgba(5)) << "the fill came back in a new run";
  EXPECT_EQ(FileStrokes(), 1u);
}

// A fill file the game cannot use whole is kept aside, and what it showed is
// written back, so every later visit shows the same page; a region stored that
// is not its tap's is found again from the tap. Each copy kept aside keeps a name
// of its own.
TEST_F(PaintingTools, WhatAFillFileShowsOnTheFirstVisitItShowsOnTheNext) {
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&, std::uint32_t other)> spoil;
    size_t fills;  // what the page shows and the file holds afterwards
  } cases[] = {
      {"one stray byte at the end", [](std::vector<std::uint8_t>& b, std::uint32_t) { b.push_back(7); }, 1},
      {"a region that is not its tap's",
       [](std::vector<std::uint8_t>& b, std::uint32_t other) {
         for (int i = 0; i < 4; ++i) b[painting::kFillHeaderBytes + size_t(i)] = std::uint8_t(other >> (8 * i));
       }, 1},
      {"more fills than a picture may",
       [](std::vector<std::uint8_t>& b, std::uint32_t) {
         auto d = painting::DecodeFills(b);
         b = painting::EncodeFills(painting::Fills(painting::kMaxFills + 1, d->fills[0]), d->mapChecksum);
       }, painting::kMaxFills},
  };
  std::string aside = "FillDataapple.damaged";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.e().data().Remove("FillDataapple");
    Reopen(PGID_2);
    FindRegions();
    FillWith(5, Inside(apple));
    auto bytes = *h.e().data().ReadAll("FillDataapple");
    c.spoil(bytes, paper);
    ASSERT_TRUE(h.e().data().WriteAtomic("FillDataapple", bytes));
    for (int visit = 1; visit <= 2; ++visit) {
      SCOPED_TRACE(visit);
      Reopen(PGID_2);
      EXPECT_EQ(Layer().Shown(apple), Rgba(5));
      EXPECT_EQ(Layer().Shown(paper), 0u);
      EXPECT_EQ(Manager().DrawnFills.size(), c.fills);
      EXPECT_EQ(FileFills(), c.fills);
    }
    EXPECT_EQ(h.e().data().ReadAll(aside), bytes) << "the damaged original is kept";
    aside = "FillDataapple.damaged." + std::to_string(&c - cases + 2);
  }
  EXPECT_TRUE(h.e().data().Exists("FillDataapple.damaged")) << "never written over";
}

}  // namespace

namespace {

// More strokes than a frame adds to the stroke layer at once.
void StoreStrokes(eng::DataDir& dir, int n) {
  eng::FloatLists x, y, c;
  for (int i = 0; i < n; ++i) {
    std::vector<float> xs, ys;
    for (int j = 0; j < 100; ++j) xs.push_back(-11.f + float(i % 10) * 2.2f + float(j) * 0.02f), ys.push_back(-8.f + float(i / 10) * 2.f + float(j % 5) * 0.1f);
    x.push_back(xs), y.push_back(ys), c.push_back({float(i % 5) / 4.f, 0.4f, 0.7f});
  }
  dir.WriteAtomic("LineDataXapple", eng::EncodeFloatLists(x));
  dir.WriteAtomic("LineDataYapple", eng::EncodeFloatLists(y));
  dir.WriteAtomic("LineColorapple", eng::EncodeFloatLists(c));
}

// A page of more strokes than a frame draws into the stroke layer at once: after an
// undo every frame shows the page whole, with the stroke or without it.
TEST_F(PaintingTools, UndoOnAFullPageNeverShowsItHalfDrawn) {
  Open(PGID_2);
  StoreStrokes(h.e().data(), 80);
  Reopen(PGID_2);
  for (int i = 0; i < 600 && h.e().linesStillToDraw(); ++i) h.Frames(1);
  ASSERT_FALSE(h.e().linesStillToDraw());
  h.Wait(0.5);
  const eng::Image before = h.Screenshot();
  Undo();
  std::vector<eng::Image> frames{h.Screenshot()};
  for (int i = 0; i < 600 && h.e().linesStillToDraw(); ++i) frames.push_back(h.Screenshot());
  ASSERT_FALSE(h.e().linesStillToDraw());
  h.Wait(0.5);
  const eng::Image after = h.Screenshot();
  EXPECT_NE(after.rgba, before.rgba);
  for (size_t i = 0; i < frames.size(); ++i)
    // A page drawn live and one copied from its composed layer may differ by a
    // step of rounding at the strokes' soft edges.
    EXPECT_TRUE(ImagesMatch(frames[i], before, 2) || ImagesMatch(frames[i], after, 2)) << "frame " << i << " after the undo";
  Reopen(PGID_2);  // the same 79 strokes, drawn in from the files
  for (int i = 0; i < 600 && h.e().linesStillToDraw(); ++i) h.Frames(1);
  h.Wait(0.5);
  EXPECT_EQ(h.Screenshot().rgba, after.rgba);
}

}  // namespace

// A new window size builds the scene again; the brush the child chose stays chosen
// for strokes, fills, the star and the raised pot.
TEST_F(PaintingTools, TheChosenBrushSurvivesANewWindowSize) {
  Open(PGID_2);
  FindRegions();
  h.TapObject("Brush8");  // blue
  ASSERT_TRUE(h.e().Resize(1024, 600, 160));
  h.Frames(2);
  h.Wait(0.5);
  Paint(0.3f);
  auto colours = eng::DecodeFloatLists(*h.e().data().ReadAll("LineColorapple"));
  ASSERT_TRUE(colours && colours->size() == 1);
  const eng::Color blue = strokes::kBrushColors[7];
  EXPECT_EQ(colours->back(), (std::vector<float>{blue.r, blue.g, blue.b})) << "the stroke is blue, not brush 1's red";
  EXPECT_EQ(PaintingGameUICanvasScript::brushNo, 7);
  EXPECT_FLOAT_EQ(h.Object("Brush8Picture")->localScale().x, 1.5f);
  EXPECT_FLOAT_EQ(h.Object("Brush1Picture")->localScale().x, 1.2f);
  FindRegions();
  FillWith(8, Inside(apple));
  ASSERT_TRUE(h.e().Resize(1280, 720, 320));
  h.Frames(2);
  EXPECT_TRUE(Manager().FillChosen);
  h.Tap(Inside(paper));
  EXPECT_EQ(Layer().Shown(paper), Rgba(8)) << "the fill after the second resize is blue too";
}

namespace {

// A page that holds all a drawing may keeps what it has and answers the press:
// the full page's ring where the finger went down (or where a stroke ran out of
// points), and one log line a visit. Nothing is written that the next visit would
// refuse: the most fills a file holds stays the most.
class FullPage : public PaintingTools {
 protected:
  FullPageCue* Cue() { return h.world().GetComponent<FullPageCue>(h.world().FindAny("FullPageCue")); }
  bool CueAround(Vec2 p) {
    const eng::RectF r = h.Rect("FullPageCue");
    return Cue() && Cue()->Showing() && std::abs(r.x + r.w / 2 - p.x) < 1.5f && std::abs(r.y + r.h / 2 - p.y) < 1.5f;
  }
  size_t Said() {
    size_t n = 0;
    for (const std::string& l : h.log.Lines()) n += l.find("holds the most") != std::string::npos;
    return n;
  }
};

TEST_F(FullPage, StrokesAtTheLimitDrawNothingAndShowTheCueWhereTheChildPresses) {
  struct Case {
    const char* what;
    size_t strokes, pointsEach, pointsLeft;  // on the page before; points left in all
    size_t newPoints;                        // the first drag's stroke, then nothing
  };
  const size_t per = strokes::kMaxPoints / 50;
  const Case cases[] = {{"the most strokes", strokes::kMaxStrokes, 1, 0, 0},
                        {"ten points left", 50, per, 10, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.Restart();
    eng::FloatLists x(c.strokes), y(c.strokes), col(c.strokes, {0.2f, 0.4f, 0.6f});
    for (size_t i = 0; i < c.strokes; ++i)
      for (size_t j = 0; j < c.pointsEach; ++j) x[i].push_back(float(j) * 1e-4f), y[i].push_back(float(i) * 1e-3f);
    if (c.pointsLeft) x.back().resize(per - c.pointsLeft), y.back().resize(per - c.pointsLeft);
    ASSERT_TRUE(strokes::SaveStrokes(h.e().data(), "apple", {x, y, col}));
    Open(PGID_2);
    ASSERT_EQ(Manager().DrawnLinesXposition.size(), c.strokes);
    ASSERT_FALSE(Cue()->Showing());
    h.log.Clear();
    const Vec2 from = h.PointIn("DrawArea", 0.2f, 0.5f), to = h.PointIn("DrawArea", 0.8f, 0.5f);
    h.Drag(from, to, 30);
    const size_t after = c.strokes + (c.newPoints ? 1 : 0);
    ASSERT_EQ(Manager().DrawnLinesXposition.size(), after);
    if (c.newPoints) {
      EXPECT_EQ(Manager().DrawnLinesXposition.back().size(), c.newPoints) << "cut at the drawing's limit";
      EXPECT_TRUE(Cue()->Showing()) << "the cue where the stroke ran out";
      EXPECT_TRUE(taptargets::Overlap(h.Rect("FullPageCue"), h.Rect("DrawArea")));
    } else {
      EXPECT_TRUE(CueAround(from)) << "the cue where the finger went down";
    }
    EXPECT_EQ(Said(), 1u);
    h.Wait(1);
    EXPECT_FALSE(Cue()->Showing()) << "the ring is gone in a moment";
    const Vec2 again = h.PointIn("DrawArea", 0.6f, 0.3f);
    h.Drag(again, h.PointIn("DrawArea", 0.7f, 0.4f), 5);
    EXPECT_EQ(Manager().DrawnLinesXposition.size(), after) << "the next drag draws nothing";
    EXPECT_TRUE(CueAround(again));
    EXPECT_EQ(Said(), 1u) << "one line a visit";
    EXPECT_EQ(FileStrokes(), after);
  }
}

TEST_F(FullPage, FillsStopAtTheMostAFileHoldsAndTheNextVisitOpensThemAll) {
  Open(PGID_2);
  FindRegions();
  const eng::RectF r = h.Rect("MainImage");
  const Vec2 tap = Inside(apple);
  const auto mx = std::uint16_t((tap.x - r.x) / r.w * float(Map().width));
  const auto my = std::uint16_t((r.Top() - tap.y) / r.h * float(Map().height));
  painting::Fills fills;
  for (std::uint32_t i = 0; i + 1 < painting::kMaxFills; ++i)
    fills.push_back({apple, mx, my, i % 2 ? 1.f : 0.f, 0.5f, 0.f, 0});
  ASSERT_TRUE(painting::SaveFills(h.e().data(), "apple", fills, Map().checksum));
  Reopen(PGID_2);
  ASSERT_EQ(Manager().DrawnFills.size(), painting::kMaxFills - 1);
  h.log.Clear();
  FillWith(9, Inside(paper));  // the last one a page keeps
  EXPECT_EQ(Manager().DrawnFills.size(), painting::kMaxFills);
  EXPECT_EQ(Said(), 0u);
  const Vec2 next = Inside(apple);
  FillWith(5, next);
  EXPECT_EQ(Manager().DrawnFills.size(), painting::kMaxFills) << "no fill past the most";
  EXPECT_EQ(FileFills(), painting::kMaxFills);
  EXPECT_NE(Layer().Shown(apple), Rgba(5)) << "the region keeps its colour";
  EXPECT_TRUE(CueAround(next));
  EXPECT_EQ(Said(), 1u);
  Reopen(PGID_2);
  EXPECT_EQ(Manager().DrawnFills.size(), painting::kMaxFills) << "the next visit opens every fill";
  EXPECT_FALSE(h.e().data().Exists(painting::FillFileName("apple") + ".damaged"));
}

}  // namespace

// The painting scene played as a child plays it: strokes on the picture, the
// brushes, reset and redraw, the star effect, and new runs on the same data folder.
#include <cerrno>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "PaintingFixture.h"
#include "common/PaintingGameImageID.h"
#include "common/SettingsKeys.h"
#include "engine/AudioSource.h"
#include "engine/FloatListCodec.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/UiImage.h"
#include "painting/PaintingGameDrawManager.h"
#include "painting/PaintingGameUICanvasScript.h"
#include "strokes/DrawLine.h"
#include "strokes/Palette.h"

namespace {

using eng::Vec2;

// Helpers for tests that play the scene with taps and drags. Touch points are given as fractions
// of DrawArea, so a stroke lands on the same part of the picture whatever the screen size.
// Brushes, buttons and stars are looked up by name or tag when needed, so nothing here holds on to
// an object of a scene that has been reopened.
class PaintingPlay : public PaintingFixture {
 protected:
  PaintingGameUICanvasScript& Toolbar() { return *h.Get<PaintingGameUICanvasScript>("PaintingGameUICanvas"); }
  Vec2 In(float fx, float fy) { return h.PointIn("DrawArea", fx, fy); }
  // Draws one level stroke across the middle 40 % of the picture, from 0.3 to 0.7 of its width.
  // Tests pass different heights to keep their strokes apart.
  void Paint(float fy = 0.5f) { h.Drag(In(0.3f, fy), In(0.7f, fy), 8); }
  // Matches a whole log line exactly. Use LoggedPart when the message carries text around the part
  // that matters.
  bool Logged(const std::string& line) {
    for (const std::string& l : h.log.Lines())
      if (l == line) return true;
    return false;
  }
  bool LoggedPart(const std::string& part) {
    for (const std::string& l : h.log.Lines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  // Gives an id that tests false while no star effect is in the scene, so it serves both to fetch
  // the star and to check that it is gone.
  eng::ObjectId Stars() { return h.world().FindWithTag("ParticleSystem"); }
};

TEST_F(PaintingPlay, StrokesGoToThePicturesFilesAndComeBackInANewRun) {
  Open(PGID_2);
  EXPECT_TRUE(Logged("XXXXXXXX = apple"));
  Paint(0.4f);
  ASSERT_EQ(Strokes().size(), 1u);
  EXPECT_EQ(Strokes()[0]->gameObject().name(), "tempLine");
  EXPECT_TRUE(Logged("Touched Started") && Logged("Touched Ended.") && Logged("SavePointsListToFile"));
  h.TapObject("Brush8");
  Paint(0.6f);
  for (const char* f : {"LineDataXapple", "LineDataYapple", "LineColorapple"}) EXPECT_EQ(FileStrokes(f), 2u) << f;
  std::vector<std::vector<eng::Vec3>> drawn;
  // Copied by value before the new run, then compared for exact equality, so the files must give
  // back each coordinate without rounding.
  for (DrawLine* s : Strokes()) drawn.push_back(s->gameObject().Get<eng::LineRenderer>()->positions());

  Reopen(PGID_2);
  EXPECT_TRUE(Logged("LoadLineRenderersFromFile"));
  auto strokes = Strokes();
  ASSERT_EQ(strokes.size(), 2u);
  for (size_t i = 0; i < 2; ++i)
    EXPECT_EQ(strokes[i]->gameObject().Get<eng::LineRenderer>()->positions(), drawn[i]) << i;
  // Brush names count from 1 and the palette from 0, so Brush8 is entry 7.
  EXPECT_EQ(strokes[1]->gameObject().Get<eng::LineRenderer>()->startColor, strokes::kBrushColors[7]);
  // Two strokes were loaded and one is added. A count of 3 shows that saving in a new run keeps
  // the loaded strokes instead of writing only its own.
  Paint(0.2f);
  EXPECT_EQ(FileStrokes("LineDataXapple"), 3u);
}

TEST_F(PaintingPlay, TheEmptyPageKeepsItsStrokesInFilesWithoutSuffix) {
  // -1 is the id stored when the menu's picture_None cell is tapped.
  Open(-1);
  EXPECT_TRUE(Logged("YYYYYYYYY"));
  EXPECT_FALSE(h.Find("ImgMain")) << "no picture on the empty page";
  Paint();
  for (const char* f : {"LineDataX", "LineDataY", "LineColor"}) EXPECT_EQ(FileStrokes(f), 1u) << f;
  Reopen(-1);
  EXPECT_EQ(Strokes().size(), 1u);
}

TEST_F(PaintingPlay, ResetClearsScreenMemoryAndFilesAndRedrawShowsTheSameStrokes) {
  Open(PGID_4);
  Paint(0.3f);
  Paint(0.6f);
  // Taken before the redraw, which may replace the stroke objects; only the points are expected to
  // stay equal.
  auto before = Strokes()[1]->gameObject().Get<eng::LineRenderer>()->positions();
  h.TapObject("RedrawButton");
  h.Frames(1);
  ASSERT_EQ(Strokes().size(), 2u);
  EXPECT_EQ(Strokes()[1]->gameObject().Get<eng::LineRenderer>()->positions(), before);

  h.TapObject("ResetButton");
  h.Frames(1);
  EXPECT_TRUE(Strokes().empty());
  // The lists in memory must go together with the lines on screen, since a redraw can draw from
  // them and would bring the strokes back.
  EXPECT_TRUE(Manager().DrawnLinesXposition.empty());
  EXPECT_FALSE(h.e().data().Exists("LineDataXclock") || h.e().data().Exists("LineColorclock"));
  h.TapObject("ResetButton");  // nothing left: only the (absent) files are deleted
  h.Frames(1);
  Reopen(PGID_4);
  EXPECT_TRUE(Strokes().empty());
}

TEST_F(PaintingPlay, RedrawAfterAFailedSaveKeepsTheStrokesOnlyInMemory) {
  Open(PGID_2);
  // This stroke is saved before the fault begins, so the file holds one stroke while memory goes
  // on to hold two.
  Paint(0.3f);
  // The stroke files can no longer be written (the disk is full).
  h.e().data().SetFaultHook([](eng::FileStep step, std::string_view) { return step == eng::FileStep::BeforeWrite ? ENOSPC : 0; });
  Paint(0.6f);
  EXPECT_TRUE(LoggedPart("cannot write LineDataXapple"));
  h.TapObject("RedrawButton");
  h.Frames(1);
  // The file still has only the first stroke. Clearing the screen and reading the file back would
  // leave 1 here and lose the second.
  EXPECT_EQ(Strokes().size(), 2u) << "drawn again from memory";
  EXPECT_TRUE(LoggedPart("drawn again from memory"));
  EXPECT_EQ(Manager().DrawnLinesXposition.size(), 2u);
  // Once writing works again, the next redraw saves first and loses nothing.
  h.e().data().SetFaultHook({});
  // With the hook cleared, this redraw writes both strokes out, taking the file from one stroke to
  // two.
  h.TapObject("RedrawButton");
  h.Frames(1);
  EXPECT_EQ(Strokes().size(), 2u);
  EXPECT_EQ(FileStrokes("LineDataXapple"), 2u);
}

TEST_F(PaintingPlay, StarEffectWhereAStrokeEndsOnThePictureOnly) {
  Open(PGID_2);
  h.TapObject("Brush3");
  Paint();
  eng::ObjectId first = Stars();
  ASSERT_TRUE(first);
  auto* ps = h.world().GetComponent<eng::ParticleSystem>(first);
  EXPECT_EQ(ps->sortingLayerName, "Layer3");
  EXPECT_EQ(ps->sortingOrder, 10);
  EXPECT_EQ(ps->material.color, strokes::kBrushColors[2]);
  const float rate = ps->emissionRate;
  h.Frames(4);
  // The rate drops by 0.5 each frame and stops at zero, so four frames take 2 off it.
  EXPECT_FLOAT_EQ(ps->emissionRate, std::max(0.f, rate - 0.5f * 4));
  // Enough frames to reach zero and five more, to show that the rate does not turn negative. A
  // rate of 10 would give 20 + 5 = 25 frames.
  h.Frames(int(rate / 0.5f) + 5);
  EXPECT_EQ(ps->emissionRate, 0.f) << "held at zero";

  // A second star replaces the first at once and lives a full two seconds.
  h.Wait(0.5);
  Paint(0.7f);
  h.Frames(1);
  EXPECT_FALSE(h.world().Alive(first));
  eng::ObjectId second = Stars();
  ASSERT_TRUE(second);
  // The first star was already more than half a second old when it was replaced. If its removal
  // time carried over, the second would vanish before this 1.9-second check; the further 0.2
  // seconds then pass the two-second mark.
  h.Wait(1.9);
  EXPECT_TRUE(h.world().Alive(second));
  h.Wait(0.2);
  EXPECT_FALSE(Stars());
  EXPECT_FALSE(Manager().starShown());

  // Released outside the picture: kept and saved, no star.
  eng::RectF area = h.Rect("DrawArea");
  // Starts in the middle of the picture and lifts 5 pixels beyond its edge. The press decides
  // whether there is a stroke, the release whether there is a star.
  h.Drag(In(0.5f, 0.5f), {area.x + area.w / 2, area.y - 5}, 6);
  EXPECT_EQ(Strokes().size(), 3u);
  EXPECT_EQ(FileStrokes("LineDataXapple"), 3u);
  EXPECT_FALSE(Stars());
}

TEST_F(PaintingPlay, APressOutsideThePictureDrawsNothing) {
  Open(PGID_2);
  eng::RectF area = h.Rect("DrawArea");
  // The reverse case: the finger goes down 5 pixels left of the picture and ends in its middle,
  // yet no stroke begins on the way in.
  h.Drag({area.x - 5, area.y + area.h / 2}, In(0.5f, 0.5f));
  EXPECT_TRUE(Strokes().empty());
  EXPECT_FALSE(h.e().data().Exists("LineDataXapple"));
}

TEST_F(PaintingPlay, EachBrushSetsColourStarNumberAndLargeBrushByTheTable) {
  Open(PGID_2);
  h.Wait(0.3);
  EXPECT_FLOAT_EQ(h.Object("Brush1Picture")->localScale().x, 1.5f) << "brush 1's pot is raised when the scene opens";
  EXPECT_FLOAT_EQ(h.Object("Brush1")->localScale().x, 1.f) << "its tap cell stays put";
  auto& bar = Toolbar();
  // The large brush picture each brush shows; -1 keeps the one before.
  const int bigBrush[14] = {0, 1, -1, 2, -1, 3, -1, 4, -1, 5, -1, 6, 7, -1};
  // Carries the expected picture from one brush to the next, so the brushes must be tried in
  // order. Brush 2 sets picture 1, and brush 3, marked -1, must still show it.
  eng::Sprite big = bar.NewPaintBrushes[0];
  for (int n = 1; n <= 14; ++n) {
    SCOPED_TRACE(n);
    (bar.*PaintingGameUICanvasScript::BrushHandler(n))();
    const eng::Color c = strokes::kBrushColors[size_t(n - 1)];
    EXPECT_EQ(Manager().ColorSelected, (eng::Color{c.r, c.g, c.b, 1}));
    EXPECT_EQ(h.Get<eng::UiImage>("Star")->sprite, bar.Stars[size_t(n - 1)]);
    EXPECT_EQ(PaintingGameUICanvasScript::brushNo, n - 1);
    if (bigBrush[n - 1] >= 0) big = bar.NewPaintBrushes[size_t(bigBrush[n - 1])];
    EXPECT_EQ(h.Get<eng::UiImage>("MainBrush")->sprite, big);
  }
}

TEST_F(PaintingPlay, TheStoredColourIsTheOneChosenWhenTheFingerLifts) {
  Open(PGID_2);
  h.Down(In(0.3f, 0.5f));
  h.Move(In(0.4f, 0.5f));
  // Changed while the finger is down, with an alpha of 0.5. The file keeps only red, green and
  // blue, so the stroke comes back fully opaque.
  Manager().ChangeColor({0, 0, 1, 0.5f});
  h.Up(In(0.5f, 0.5f));
  EXPECT_EQ(Manager().DrawnLinesColor.back(), (std::vector<float>{0, 0, 1}));
  Reopen(PGID_2);
  EXPECT_EQ(Strokes()[0]->gameObject().Get<eng::LineRenderer>()->startColor, (eng::Color{0, 0, 1, 1}));
}

TEST_F(PaintingPlay, TheSoundButtonPlaysTheStoredPictureSoundAndNothingOutsideTheList) {
  Open(PGID_2);
  auto* audio = h.Get<eng::AudioSource>("SketchAudio");
  h.e().settings().SetInt(keys::PaintMusic, 6);
  h.e().settings().SetFloat(keys::SoundVolume, 0.25f);
  h.TapObject("SoundButton");
  EXPECT_EQ(audio->clip, Toolbar().clips[6]);
  EXPECT_FLOAT_EQ(audio->volume(), 0.25f) << "the effects volume of the settings pane";
  for (int bad : {52, -3}) {
    // Cleared first, because the earlier tap left clip 6 here and a refused sound could not be
    // told from one left over.
    audio->clip = 0;
    h.e().settings().SetInt(keys::PaintMusic, bad);
    h.TapObject("SoundButton");
    EXPECT_EQ(audio->clip, 0u) << bad;
    EXPECT_TRUE(LoggedPart("stored PaintMusic " + std::to_string(bad) + " is not a picture sound"));
  }
}

TEST_F(PaintingPlay, ThePictureCoversTheSameWorldRectangleOnEveryScreen) {
  for (auto [w, hgt] : {std::pair{480, 320}, {854, 480}, {1280, 720}, {1920, 1080}, {2560, 1600}, {1024, 768}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << hgt);
    GameHarness g({.width = w, .height = hgt});
    // Stored before the scene loads, as the scene picks its picture from this setting.
    g.e().settings().SetInt(keys::PaintingGameImageId, PGID_2);
    g.Load("PaintingGame");
    g.Frames(1);
    // Corner 0 is the lower left and corner 2 the upper right, giving a rectangle 24 by 18 units
    // centred on the origin.
    auto corners = g.Object("MainImage")->WorldCorners();
    EXPECT_NEAR(corners[0].x, -12, 0.01);
    EXPECT_NEAR(corners[0].y, -9, 0.01);
    EXPECT_NEAR(corners[2].x, 12, 0.01);
    EXPECT_NEAR(corners[2].y, 9, 0.01);
  }
}

}  // namespace

namespace {

TEST_F(PaintingPlay, ATapPaintsADotAndFilesThatDisagreeGiveWhatTheyAgreeOn) {
  Open(PGID_2);
  h.Tap(In(0.5f, 0.5f));
  ASSERT_EQ(Manager().DrawnLinesXposition.size(), 1u);
  EXPECT_EQ(Manager().DrawnLinesXposition[0].size(), 1u);  // a dot, never an empty stroke
  EXPECT_EQ(Manager().DrawnLinesColor[0].size(), 3u);
  Paint();
  // The y file loses its last stroke, as a torn copy from elsewhere might.
  auto y = eng::DecodeFloatLists(*h.e().data().ReadAll("LineDataYapple"));
  // The x and colour files still hold two strokes and y now holds one, so only the first stroke is
  // complete in all three and is loaded.
  y->pop_back();
  h.e().data().WriteAtomic("LineDataYapple", eng::EncodeFloatLists(*y));
  Reopen(PGID_2);
  EXPECT_EQ(Manager().DrawnLinesXposition.size(), 1u);
  EXPECT_EQ(Strokes().size(), 1u);
  EXPECT_TRUE(LoggedPart("the stroke files of apple disagree"));
}

TEST_F(PaintingPlay, ABrushButtonsColourKeepsTheStrokesAlpha) {
  Open(PGID_2);
  Manager().ChangeColor({0.1f, 0.2f, 0.3f, 0.4f});
  EXPECT_EQ(Manager().ColorSelected, (eng::Color{0.1f, 0.2f, 0.3f, 0.4f}));
  // Replaces red, green and blue with palette entry 6 but leaves the 0.4 alpha set by ChangeColor.
  Manager().OnColorChanged(h.Find("Brush7"));
  const eng::Color c = strokes::kBrushColors[6];
  EXPECT_EQ(Manager().ColorSelected, (eng::Color{c.r, c.g, c.b, 0.4f}));
}

}  // namespace

namespace {

// Adds red, green and blue from a pixel with red in the top byte, ignoring alpha in the lowest.
// The sum runs from 0 for black to 765 for white, so below 150 is dark and above 700 nearly white.
int Brightness(std::uint32_t rgba) { return int((rgba >> 24) & 255) + int((rgba >> 16) & 255) + int((rgba >> 8) & 255); }

// Paint over the outline: the line art is drawn above the paint, so its dark
// pixels stay dark, while the white paper under the stroke takes the colour.
TEST_F(PaintingPlay, TheLineArtStaysAboveThePaint) {
  Open(PGID_2);
  h.Wait(0.3);
  const eng::RectF area = h.Rect("DrawArea");
  // Screen rectangles count y from the bottom and image rows from the top, so the row is flipped
  // for reading pixels. On a screen 720 high, row 300 is image row 419.
  const int row = int(area.y + area.h * 0.45f), top = h.e().screenHeight() - 1 - row;
  eng::Image before = h.Screenshot();
  // The first dark pixel along the row from the picture's left edge: the apple's outline.
  int outline = -1;
  for (int x = int(area.x) + 2; x < int(area.Right()) && outline < 0; ++x)
    if (Brightness(before.Pixel(x, top)) < 150) outline = x;
  ASSERT_GE(outline, 0) << "no outline on the row";
  const int paper = int(area.x) + 30;
  ASSERT_GT(Brightness(before.Pixel(paper, top)), 700) << "white paper";
  h.TapObject("Brush8");
  // The stroke must cover both sampled pixels: it starts 5 pixels before the paper point and runs
  // 40 past the outline.
  h.Drag({float(paper) - 5, float(row)}, {float(outline) + 40, float(row)}, 12);
  h.Wait(2.5);  // the star effect is gone
  eng::Image after = h.Screenshot();
  EXPECT_LT(Brightness(after.Pixel(outline, top)), 150) << "the outline is still drawn over the paint";
  // The shift drops the alpha byte, leaving red, green and blue to compare. The sample lies 15
  // pixels in from the start of the stroke.
  EXPECT_EQ(after.Pixel(paper + 10, top) >> 8, 0x1E64E6u) << "the paper took the brush's colour";
}

}  // namespace

// The painting menu's carousel on a strip of 27 columns that the test puts in
// MyGlobals::ButtonsArray, as the painting grid does: the first-open position,
// the columns that are never centred, the one-second pull-back windows and free
// gliding within the bounds.
#include "engine/Canvas.h"
#include "engine/ScrollRect.h"
#include "engine/UiImage.h"
#include "menus/GameControllerPaint.h"
#include "common/MyGlobals.h"
#include "ui/UiKit.h"
#include "tests/EngineFixture.h"

namespace {

// Build places column c at x = 300 c on the strip, so the last one, column 26, sits at 7800.
constexpr int kSpacing = 300;
constexpr int kLeftOffset = 390;  // column 0 on the marker is as far right as the strip goes

class PaintCarouselTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Open(640, 360);
    // MyGlobals is shared by the whole process. Without a reset before and after each test, the
    // column ids and the remembered column of one test would still be there in the next.
    MyGlobals::ResetForNewProcess();
  }
  void TearDown() override {
    MyGlobals::ResetForNewProcess();
    EngineTest::TearDown();
  }

  // Columns 300 apart from x = 0 on the strip; the marker 390 to the right of the
  // strip's origin, so column i is centred when the strip is at 390 - 300 i.
  GameControllerPaint& Build(bool fillButtons = true) {
    auto& canvas = ui::MakeCanvas(*engine, "Canvas", eng::RenderMode::ScreenSpaceOverlay, 0);
    canvas.Get<eng::Canvas>()->referenceResolution = {640, 360};
    canvas.Get<eng::Canvas>()->Layout();
    auto& area = world().CreateUI("Area", canvas.id());
    ui::ApplyPlace(area, ui::At({0.5f, 0.5f}, {0, 0}, {640, 300}));
    area.Add<eng::UiImage>().color = {1, 1, 1, 0};
    auto& scroll = area.Add<eng::ScrollRect>();
    auto& strip = world().CreateUI("Strip", area.id());
    ui::ApplyPlace(strip, ui::At({0.5f, 0.5f}, {0, 0}, {27 * kSpacing, 300}));
    scroll.content = strip.id();
    auto& marker = world().CreateUI("Center", area.id());
    ui::ApplyPlace(marker, ui::At({0.5f, 0.5f}, {float(GameControllerPaint::kMarkerX), 0}, {10, 10}));
    // With fillButtons false no column is made and ButtonsArray keeps the empty ids from the
    // reset, which is the state the last test needs.
    for (int c = 0; fillButtons && c < 27; ++c) {
      auto& column = world().CreateUI("Column" + std::to_string(c), strip.id());
      ui::ApplyPlace(column, ui::At({0.5f, 0.5f}, {float(c * kSpacing), 0}, {200, 200}));
      column.Add<eng::UiImage>();
      // The slot in ButtonsArray must equal the column's number, because the tests work out the
      // strip position for a column from that number.
      MyGlobals::ButtonsArray[size_t(c)] = column.id();
    }
    auto& p = world().Create("GameControllerPaint").Add<GameControllerPaint>();
    // Only the left bound is given. The right one is left to the carousel, and the first test
    // checks the value it arrives at.
    p.leftOffset = kLeftOffset;
    p.m_panel = area.id();
    p.m_srcollPanel = p.ScrollPanelRect = strip.id();
    p.center = marker.id();
    // These two links let the tests that push pointer events reach StartDrag and EndDrag without
    // calling them.
    scroll.onBeginDrag.Add(&p, &GameControllerPaint::StartDrag);
    scroll.onEndDrag.Add(&p, &GameControllerPaint::EndDrag);
    // Ids are kept rather than references, and the helpers below look the objects up at each call.
    // A second Build in the same test overwrites the ids, so the helpers then find the new world's
    // objects.
    carousel_ = p.objectId();
    strip_ = strip.id();
    area_ = area.id();
    return p;
  }
  GameControllerPaint& carousel() { return *world().GetComponent<GameControllerPaint>(carousel_); }
  eng::GameObject& strip() { return *world().Get(strip_); }
  eng::ScrollRect& scroll() { return *world().GetComponent<eng::ScrollRect>(area_); }
  float StripX() { return strip().AnchoredPosition().x; }
  void PutStripAt(float x) { strip().SetAnchoredPosition({x, 0}); }
  // Gives the strip position that puts a column on the marker: column 1 gives 390 - 300 = 90 and
  // column 24 gives 390 - 7200 = -6810.
  static float Centring(int column) { return float(GameControllerPaint::kMarkerX - column * kSpacing); }

  eng::ObjectId carousel_, strip_, area_;
};

TEST_F(PaintCarouselTest, OpensOnTheColumnRememberedForTheRunColumnOneAtFirst) {
  struct Case {
    int remembered;
    float stripX;
  };
  // Column 24 is the last one centred: the strip rests at its end, where the last
  // column shows whole; here, with the marker right of the area, that is its bound.
  for (const Case& c : {Case{1, 390 - 300}, Case{7, 390 - 7 * 300}, Case{24, 400 - 26 * 300}}) {
    SCOPED_TRACE(c.remembered);
    Open(640, 360);
    MyGlobals::ButtonsArray.fill({});
    MyGlobals::currentPositionOfScrollView = c.remembered;
    Build();
    Frames(1);
    EXPECT_EQ(StripX(), c.stripX);
    EXPECT_EQ(carousel().bttnDistance, kSpacing);
    EXPECT_EQ(carousel().rightOffset, 400 - 26 * kSpacing);
    EXPECT_EQ(carousel().minButtonNum, c.remembered);
    Frames(30);
    EXPECT_EQ(StripX(), c.stripX) << "within its bounds the strip is left alone";
  }
}

TEST_F(PaintCarouselTest, ColumnsZeroTwentyFiveAndTwentySixAreNeverCentred) {
  struct Case {
    int before, nearest, centred;
  };
  // The case 3, 0, 3 tells two rules apart: with column 0 nearest, the carousel keeps the column
  // it had, 3, and does not fall to column 1, the closest one allowed.
  const Case cases[] = {{1, 0, 1}, {24, 25, 24}, {24, 26, 24}, {3, 0, 3}, {5, 6, 6}, {23, 24, 24}};
  Build();
  Frames(1);
  // The drag is begun here and not ended, so the loop runs as if a finger held the strip. Centring
  // column 26 takes it to -7410, just past the right bound of -7400.
  carousel().StartDrag();
  for (const Case& c : cases) {
    PutStripAt(Centring(c.before));
    Frames(1);
    // The outcome depends on the column held before, so a round whose first half fails proves
    // nothing and the test stops.
    ASSERT_EQ(carousel().minButtonNum, c.before);
    PutStripAt(Centring(c.nearest));
    Frames(1);
    EXPECT_EQ(carousel().minButtonNum, c.centred) << "column " << c.nearest << " nearest";
    EXPECT_EQ(MyGlobals::currentPositionOfScrollView, c.centred);
  }
}

TEST_F(PaintCarouselTest, PastItsBoundsTheStripIsPulledBackForOneSecondTowardsTheCentredColumn) {
  Build();
  Frames(1);  // column 1 centred
  PutStripAt(700);  // past leftOffset, column 0 nearest: the pull goes to column 1
  Frames(1);
  EXPECT_FALSE(scroll().horizontal);
  EXPECT_FALSE(scroll().inertia);
  EXPECT_TRUE(carousel().canCallLerp);
  EXPECT_TRUE(carousel().canCallMethod);
  EXPECT_TRUE(engine->IsInvoking(carousel(), "DelayMethod"));
  EXPECT_EQ(log.Count(" LerpToBttn "), 1u);
  // One frame closes a tenth of the gap to column 1: 700 + (90 - 700) * 0.1 = 639.
  EXPECT_FLOAT_EQ(StripX(), 700 + (Centring(1) - 700) * 0.1f);

  // With the opening frame this makes 59 frames, just short of the window's end. The two frames
  // after these checks bring it to 61, when it must be closed.
  Frames(58);
  EXPECT_TRUE(scroll().horizontal) << "back within its bounds, scrolling is on again";
  EXPECT_TRUE(carousel().canCallLerp) << "the window lasts its whole second";
  Frames(2);
  EXPECT_FALSE(carousel().canCallLerp);
  EXPECT_FALSE(carousel().canCallMethod);
  EXPECT_EQ(carousel().minButtonNum, 1);
  float settled = StripX();
  EXPECT_NEAR(settled, Centring(1), 1);
  Frames(30);
  // Exact equality: once the window is closed, nothing moves the strip by even a fraction. The log
  // count below shows that no second window was opened.
  EXPECT_EQ(StripX(), settled);
  EXPECT_EQ(log.Count(" LerpToBttn "), 1u);
}

TEST_F(PaintCarouselTest, AStripStillOutOfBoundsAfterAWindowOpensAnother) {
  Build();
  Frames(1);
  // At a tenth of the gap per frame, 60 frames leave about 0.0018 of it, some 1800 from a million,
  // which is still far past the left bound of 390.
  PutStripAt(1e6f);  // so far out that one second of pulling does not bring it back
  Frames(61);  // the window's second, counted from the frame that opened it
  EXPECT_FALSE(carousel().canCallMethod) << "the first window has ended";
  // The first window ends in one frame and the next opens in the following one, so canCallMethod
  // is false for a moment in between.
  Frames(1);
  EXPECT_FALSE(scroll().horizontal);
  EXPECT_EQ(log.Count(" LerpToBttn "), 2u);
  EXPECT_TRUE(carousel().canCallMethod);
  Frames(120);
  EXPECT_TRUE(scroll().horizontal);
  EXPECT_FALSE(carousel().canCallLerp);
  EXPECT_NEAR(StripX(), Centring(1), 5) << "close to column 1 when the last window closed";
}

TEST_F(PaintCarouselTest, ReleasedWithinItsBoundsTheStripGlidesAndStaysWhereItStops) {
  Build();
  Frames(2);
  // A flick to the left through the real input path.
  for (eng::Vec2 p : {eng::Vec2{400, 180}, {360, 180}, {300, 180}, {240, 180}}) {
    // The first point presses and the others move, one per frame, so the strip has a speed when
    // the pointer is let go.
    engine->input().Push({p.x == 400 ? eng::InputKind::PointerDown : eng::InputKind::PointerMove, p});
    Frames(1);
  }
  engine->input().Push({eng::InputKind::PointerUp, {240, 180}});
  Frames(1);
  float released = StripX();
  Frames(1);
  EXPECT_LT(StripX(), released) << "inertia carries the strip on";
  Frames(240);
  float rest = StripX();
  Frames(30);
  EXPECT_EQ(StripX(), rest);
  EXPECT_FALSE(carousel().canCallLerp);
  EXPECT_EQ(log.Count(" LerpToBttn "), 0u);
  // The strip has to come to rest more than 1 away from the centred column's position, otherwise a
  // snap could not be told from a glide.
  EXPECT_GT(std::fabs(rest - Centring(carousel().minButtonNum)), 1) << "no snap within the bounds";
}

TEST_F(PaintCarouselTest, AFingerOnTheStripEndsAPullBackAtOnce) {
  Build();
  Frames(1);
  PutStripAt(700);
  // Three frames leave the window open with nearly all of its second to run, so its end below can
  // only come from the drag.
  Frames(3);
  ASSERT_TRUE(carousel().canCallMethod);
  engine->input().Push({eng::InputKind::PointerDown, {320, 180}});
  Frames(1);
  engine->input().Push({eng::InputKind::PointerMove, {300, 180}});
  Frames(1);
  EXPECT_TRUE(carousel().dragging);
  EXPECT_FALSE(carousel().canCallLerp);
  EXPECT_FALSE(carousel().canCallMethod);
  // The pending DelayMethod call has to go along with the two flags.
  EXPECT_FALSE(engine->IsInvoking(carousel(), "DelayMethod"));
}

TEST_F(PaintCarouselTest, WithoutTheGridsButtonsTheCarouselStaysStill) {
  Build(false);
  Frames(5);
  EXPECT_TRUE(
      log.Contains("GameControllerPaint: the painting grid's buttons are not there; the carousel stays still"));
  // The strip is still where Build put it. With the buttons present, the first frame would have
  // moved it to 90 for column 1.
  EXPECT_EQ(StripX(), 0);
}

}  // namespace

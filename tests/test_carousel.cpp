// The tracing menu's snapping carousel on a small strip of its own: which item is
// centred, how the strip settles, the bounds, the growth of the centred item and
// the index remembered for the run.
#include <cmath>

#include "engine/Canvas.h"
#include "engine/ScrollRect.h"
#include "engine/UiImage.h"
#include "menus/GameController.h"
#include "common/MyGlobals.h"
#include "ui/UiKit.h"
#include "tests/EngineFixture.h"

namespace {

constexpr float kSpacing = 250;
constexpr float kRestScale = 0.74f;
constexpr float kStep = 0.25899f * (6.0f / 60.0f);  // one 1/60 s frame of growth

class CarouselTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Open(640, 360);  // a small screen keeps the many frames cheap
    MyGlobals::ResetForNewProcess();
  }
  void TearDown() override {
    MyGlobals::ResetForNewProcess();
    EngineTest::TearDown();
  }

  // An overlay canvas of one unit per pixel, a scroll area across it with the
  // marker in its middle, and `count` items 250 apart on the strip.
  GameController& Build(const std::string& name = "GameController", int count = 6) {
    auto& canvas = ui::MakeCanvas(*engine, "Canvas", eng::RenderMode::ScreenSpaceOverlay, 0);
    canvas.Get<eng::Canvas>()->referenceResolution = {640, 360};
    canvas.Get<eng::Canvas>()->Layout();
    auto& area = world().CreateUI("Area", canvas.id());
    ui::ApplyPlace(area, ui::At({0.5f, 0.5f}, {0, 0}, {1280, 400}));
    area.Add<eng::UiImage>().color = {1, 1, 1, 0};
    auto& scroll = area.Add<eng::ScrollRect>();
    auto& strip = world().CreateUI("Strip", area.id());
    ui::ApplyPlace(strip, ui::At({0.5f, 0.5f}, {0, 0}, {count * kSpacing, 400}));
    scroll.content = strip.id();
    auto& marker = world().CreateUI("Center", area.id());
    ui::ApplyPlace(marker, ui::At({0.5f, 0.5f}, {0, 0}, {10, 10}));
    auto& c = world().Create(name).Add<GameController>();
    for (int i = 0; i < count; ++i) {
      auto& item = world().CreateUI("Item" + std::to_string(i), strip.id());
      ui::ApplyPlace(item, ui::At({0.5f, 0.5f}, {i * kSpacing, 0}, {200, 200}));
      item.Add<eng::UiImage>();
      item.SetLocalScale({kRestScale, kRestScale, kRestScale});
      c.bttn.push_back(item.id());
    }
    c.m_panel = area.id();
    c.m_srcollPanel = c.ScrollPanelRect = strip.id();
    c.center = marker.id();
    c.leftOffset = kSpacing / 2;
    c.rightOffset = -(count - 1) * kSpacing - kSpacing / 2;
    scroll.onBeginDrag.Add(&c, &GameController::StartDrag);
    scroll.onEndDrag.Add(&c, &GameController::EndDrag);
    carousel_ = c.objectId();
    strip_ = strip.id();
    area_ = area.id();
    return c;
  }
  GameController& carousel() { return *world().GetComponent<GameController>(carousel_); }
  eng::GameObject& strip() { return *world().Get(strip_); }
  eng::ScrollRect& scroll() { return *world().GetComponent<eng::ScrollRect>(area_); }
  eng::GameObject& item(int i) { return *world().Get(carousel().bttn[size_t(i)]); }
  float StripX() { return strip().AnchoredPosition().x; }
  void PutStripAt(float x) { strip().SetAnchoredPosition({x, strip().AnchoredPosition().y}); }
  void Input(eng::InputKind k, eng::Vec2 p) {
    engine->input().Push({k, p});
    Frames(1);
  }

  eng::ObjectId carousel_, strip_, area_;
};

TEST_F(CarouselTest, TheNearestItemIsCentredAndATieGoesToTheHigherIndex) {
  struct Case {
    float stripX;
    int centred;
  };
  const Case cases[] = {
      {0, 0}, {-124.5f, 0}, {-125, 1}, {-125.5f, 1}, {-375, 2}, {-1125, 5}, {-1000, 4}, {-2000, 5},
  };
  Build();
  Frames(1);
  carousel().StartDrag();  // holds the strip where the case puts it
  for (const Case& c : cases) {
    PutStripAt(c.stripX);
    Frames(1);
    EXPECT_EQ(carousel().minButtonNum, c.centred) << "strip at " << c.stripX;
    EXPECT_EQ(MyGlobals::currentPositionOfScrollViewAlphabets, c.centred) << "strip at " << c.stripX;
  }
}

TEST_F(CarouselTest, ReopensOnTheItemRememberedUnderItsObjectName) {
  struct Case {
    const char* name;
    float restoredX;
    int alphabetsAfter, digitsAfter;  // what the run remembers once it has run a while
  };
  const Case cases[] = {
      {"GameController", -4 * kSpacing, 4, 2},
      {"GameControllerNumbers", -2 * kSpacing, 4, 2},
      {"SomeOtherCarousel", 0, 4, 2},  // remembers nothing and starts at the first item
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(640, 360);
    MyGlobals::currentPositionOfScrollViewAlphabets = 4;
    MyGlobals::currentPositionOfScrollViewDigits = 2;
    Build(c.name);
    Frames(1);
    EXPECT_EQ(StripX(), c.restoredX);
    Frames(30);
    EXPECT_EQ(StripX(), c.restoredX) << "a restored strip is already settled";
    EXPECT_EQ(carousel().minButtonNum, int(-c.restoredX / kSpacing));
    EXPECT_EQ(MyGlobals::currentPositionOfScrollViewAlphabets, c.alphabetsAfter);
    EXPECT_EQ(MyGlobals::currentPositionOfScrollViewDigits, c.digitsAfter);
  }
}

TEST_F(CarouselTest, SettlingFromTheLeftStopsButFromTheRightKeepsStepping) {
  struct Case {
    float startX;
    float target;
    bool stops;
  };
  const Case cases[] = {
      {-760, -750, true},   // below the target: stops within one unit of it
      {-740, -750, false},  // above it: truncation never reaches -750
      {-0.9f, 0, true},     // the first item's target stops anywhere in (-1, 1)
      {40, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startX);
    Open(640, 360);
    Build();
    Frames(1);
    PutStripAt(c.startX);
    Frames(300);
    log.Clear();
    float before = StripX();
    Frames(10);
    EXPECT_NEAR(StripX(), c.target, 1.0f);
    if (c.stops) {
      EXPECT_EQ(log.Count("LerpToBttn"), 0u);
      EXPECT_EQ(StripX(), before);
      EXPECT_EQ(static_cast<int>(StripX()), int(c.target));
    } else {
      EXPECT_EQ(log.Count("LerpToBttn"), 10u) << "a step, and its log line, every frame";
      EXPECT_GT(StripX(), c.target);
    }
  }
}

TEST_F(CarouselTest, ScrollingSwitchesOffPastTheBoundsAndBackOnOnceSnappedWithin) {
  Build();
  Frames(2);
  ASSERT_TRUE(scroll().horizontal);
  // Drag the strip to the right, past leftOffset (125): the first item runs away from the marker.
  Input(eng::InputKind::PointerDown, {320, 180});
  for (float x = 340; x <= 520; x += 20) Input(eng::InputKind::PointerMove, {x, 180});
  EXPECT_TRUE(carousel().dragging);
  EXPECT_FALSE(scroll().horizontal);
  EXPECT_FALSE(scroll().inertia);
  EXPECT_TRUE(log.Contains("Scrollbar = False"));
  float stuck = StripX();
  EXPECT_GT(stuck, 125);
  Input(eng::InputKind::PointerMove, {600, 180});
  EXPECT_EQ(StripX(), stuck) << "out of bounds the strip no longer follows the finger";

  Input(eng::InputKind::PointerUp, {600, 180});
  EXPECT_FALSE(carousel().dragging);
  Frames(120);
  EXPECT_TRUE(scroll().horizontal);
  EXPECT_TRUE(scroll().inertia);
  EXPECT_TRUE(log.Contains("Scrollbar = True"));
  EXPECT_NEAR(StripX(), 0, 1);
  EXPECT_EQ(log.Count("Scrollbar = False"), 1u);
  EXPECT_EQ(log.Count("Scrollbar = True"), 1u);
}

TEST_F(CarouselTest, TheCentredItemGrowsAndRisesWhileTheOthersStayOrShrinkBack) {
  Build();
  Frames(60);
  // 0.74 grows by one step per frame until it is above 1.58: 33 steps.
  EXPECT_NEAR(item(0).localScale().x, kRestScale + 33 * kStep, 1e-4);
  EXPECT_GT(item(0).localScale().x, 1.58f);
  EXPECT_NEAR(item(0).localPosition().y, 33 * 3, 1e-3);
  EXPECT_EQ(item(0).localPosition().z, 0);
  for (int i = 1; i < 6; ++i) {
    EXPECT_EQ(item(i).localScale().x, kRestScale) << "below 0.75 an item no longer shrinks";
    EXPECT_EQ(item(i).localPosition().y, 0);
  }

  carousel().StartDrag();
  PutStripAt(-kSpacing);
  Frames(60);
  EXPECT_LT(item(0).localScale().x, 0.75f);
  EXPECT_NEAR(item(0).localScale().x, kRestScale, 1e-4);
  EXPECT_NEAR(item(0).localPosition().y, 0, 1e-3) << "back in its row";
  EXPECT_NEAR(item(1).localPosition().y, 99, 1e-3);
}

TEST_F(CarouselTest, AnItemsHeightFollowsItsSizeWhateverTheFrameRate) {
  Build();
  Frames(60);  // item 0 grows at 60 frames a second...
  carousel().StartDrag();
  PutStripAt(-kSpacing);
  for (int i = 0; i < 40; ++i) engine->Frame(1.0f / 24);  // ...and shrinks back at 24
  float s = item(0).localScale().x;
  EXPECT_LT(s, 0.75f);
  // 3 units of height per 1/60 s step of growth, so the height is tied to the size.
  EXPECT_NEAR(item(0).localPosition().y, (s - kRestScale) / kStep * 3, 1e-2);
  EXPECT_GT(item(0).localPosition().y, -10) << "not left far above or below its row";
}

TEST_F(CarouselTest, ACarouselWithoutItemsStaysStill) {
  auto& c = Build("GameController", 2);
  c.bttn.pop_back();
  Frames(5);
  EXPECT_TRUE(log.Contains("GameController \"GameController\" has no strip or fewer than two items; it stays still"));
  EXPECT_EQ(StripX(), 0);
}

}  // namespace

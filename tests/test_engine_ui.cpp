// Pointer handling of widgets, driven through the engine's input queue.
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "engine/UiImage.h"
#include "tests/EngineFixture.h"

using eng::InputKind;
using eng::ObjectId;
using eng::Vec2;

namespace {

class UiTest : public EngineTest {
 protected:
  eng::GameObject& Canvas(int order = 0) {
    auto& c = world().CreateUI("canvas");
    c.Add<eng::Canvas>().sortingOrder = order;
    return c;
  }
  eng::GameObject& Box(ObjectId parent, const char* name, eng::RectF r, int* clicks = nullptr) {
    auto& o = world().CreateUI(name, parent);
    o.rect() = {{0, 0}, {0, 0}, {0, 0}, {r.w, r.h}};
    o.SetAnchoredPosition({r.x, r.y});
    o.Add<eng::UiImage>();
    if (clicks) o.Add<eng::Button>().onClick.Add([clicks] { ++*clicks; });
    return o;
  }
  void Send(InputKind k, Vec2 p) {
    engine->input().Push({k, p});
    Frames(1);
  }
  void Tap(Vec2 p) {
    Send(InputKind::PointerDown, p);
    Send(InputKind::PointerUp, p);
  }
};

}  // namespace

TEST_F(UiTest, TopmostVisibleElementTakesThePress) {
  auto& low = Canvas(0);
  auto& high = Canvas(5);
  int under = 0, over = 0, later = 0;
  Box(high.id(), "over", {100, 100, 100, 100}, &over);
  Box(low.id(), "under", {100, 100, 100, 100}, &under);
  Tap({150, 150});
  EXPECT_EQ(over, 1) << "a higher sorting order draws and catches on top";
  EXPECT_EQ(under, 0);
  // Within one canvas, the later sibling is on top; hiding it lets the press through.
  auto& top = Box(low.id(), "later", {120, 120, 20, 20}, &later);
  high.SetActive(false);
  Tap({130, 130});
  EXPECT_EQ(later, 1);
  top.SetActive(false);
  Tap({130, 130});
  EXPECT_EQ(under, 1);
  // A picture on top that catches the pointer blocks the button below it.
  Box(low.id(), "cover", {100, 100, 100, 100});
  Tap({150, 150});
  EXPECT_EQ(under, 1);
}

TEST_F(UiTest, ClickNeedsPressAndReleaseOverTheSameButton) {
  auto& c = Canvas();
  int a = 0, b = 0;
  Box(c.id(), "a", {0, 0, 100, 100}, &a);
  Box(c.id(), "b", {200, 0, 100, 100}, &b);
  Send(InputKind::PointerDown, {50, 50});
  Send(InputKind::PointerUp, {250, 50});
  Send(InputKind::PointerDown, {150, 50});
  Send(InputKind::PointerUp, {50, 50});
  EXPECT_EQ(a + b, 0);
  // Edges count as inside.
  Tap({0, 0});
  Tap({100, 100});
  EXPECT_EQ(a, 2);
  // A button hidden between press and release does not click.
  Send(InputKind::PointerDown, {50, 50});
  world().Get(world().Find("a"))->SetActive(false);
  Send(InputKind::PointerUp, {50, 50});
  EXPECT_EQ(a, 2);
}

TEST_F(UiTest, DragInsideAScrollAreaMovesItsContentAndCancelsTheButton) {
  auto& c = Canvas();
  auto& area = Box(c.id(), "area", {0, 0, 600, 200});
  auto& strip = world().CreateUI("strip", area.id());
  strip.rect() = {{0, 0}, {0, 0}, {0, 0}, {2000, 200}};
  strip.SetAnchoredPosition({0, 0});
  int clicks = 0, begins = 0, ends = 0;
  Box(strip.id(), "item", {50, 50, 100, 100}, &clicks);
  auto& scroll = area.Add<eng::ScrollRect>();
  scroll.content = strip.id();
  scroll.onBeginDrag.Add([&] { ++begins; });
  scroll.onEndDrag.Add([&] { ++ends; });
  Send(InputKind::PointerDown, {100, 100});
  Send(InputKind::PointerMove, {95, 100});  // under the drag threshold: still a press
  EXPECT_EQ(begins, 0);
  EXPECT_EQ(strip.AnchoredPosition().x, 0);
  for (int x = 90; x >= 0; x -= 10) Send(InputKind::PointerMove, {float(x), 100});
  EXPECT_EQ(begins, 1);
  EXPECT_FLOAT_EQ(strip.AnchoredPosition().x, -100) << "the strip follows the finger from the press";
  Send(InputKind::PointerUp, {0, 100});
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(clicks, 0) << "a drag is not a click";
  float released = strip.AnchoredPosition().x;
  Frames(30);
  EXPECT_LT(strip.AnchoredPosition().x, released) << "inertia carries the strip on";
  float glided = strip.AnchoredPosition().x;
  Frames(600);
  EXPECT_EQ(scroll.velocity.x, 0) << "and it comes to rest";
  EXPECT_LT(strip.AnchoredPosition().x, glided);
}

TEST_F(UiTest, SwitchedOffScrollingNeitherDragsNorGlides) {
  auto& c = Canvas();
  auto& area = Box(c.id(), "area", {0, 0, 600, 200});
  auto& strip = world().CreateUI("strip", area.id());
  strip.rect() = {{0, 0}, {0, 0}, {0, 0}, {2000, 200}};
  auto& scroll = area.Add<eng::ScrollRect>();
  scroll.content = strip.id();
  scroll.horizontal = false;
  scroll.inertia = false;
  Send(InputKind::PointerDown, {300, 100});
  for (int x = 280; x >= 100; x -= 20) Send(InputKind::PointerMove, {float(x), 100});
  Send(InputKind::PointerUp, {100, 100});
  Frames(10);
  EXPECT_EQ(strip.AnchoredPosition().x, 0);
}

TEST_F(UiTest, SliderJumpsToThePressAndFollowsTheDrag) {
  auto& c = Canvas();
  auto& o = world().CreateUI("slider", c.id());
  o.rect() = {{0, 0}, {0, 0}, {0, 0}, {440, 40}};  // knob 40 wide: values run from x=20 to x=420
  o.SetAnchoredPosition({100, 100});
  auto& slider = o.Add<eng::Slider>();
  std::vector<float> seen;
  slider.onValueChanged.Add([&](float v) { seen.push_back(v); });
  Send(InputKind::PointerDown, {320, 120});
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
  Send(InputKind::PointerMove, {0, 120});
  EXPECT_FLOAT_EQ(slider.value(), 0);
  Send(InputKind::PointerMove, {900, 0});
  Send(InputKind::PointerUp, {900, 0});
  EXPECT_FLOAT_EQ(slider.value(), 1);
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 0, 1}));
  slider.SetValueWithoutNotify(0.25f);
  slider.SetValue(0.25f);
  EXPECT_EQ(seen.size(), 3u) << "no change, no notice";
}

TEST_F(UiTest, PressesOutsideAMaskMissWhatItHides) {
  auto& c = Canvas();
  auto& view = Box(c.id(), "view", {0, 0, 200, 200});
  view.Add<eng::RectMask>();
  int clicks = 0;
  Box(view.id(), "hidden", {300, 0, 100, 100}, &clicks);
  Tap({350, 50});
  EXPECT_EQ(clicks, 0);
}

namespace {

// Red and green of the screen pixel x, y (from the bottom left), as 0xRRGG.
int RedGreenAt(const eng::Image& shot, int x, int y) {
  const std::uint8_t* p = &shot.rgba[(size_t(shot.height - 1 - y) * size_t(shot.width) + size_t(x)) * 4];
  return p[0] << 8 | p[1];
}

}  // namespace

// A held button answers in the frame of the press: it and everything on it draw
// a little smaller towards its centre (its own picture darker too), while the
// pointer still finds it where it stands, so a release near its edge clicks.
TEST_F(UiTest, AHeldButtonDipsWithItsChildrenAndStillClicksAtItsEdge) {
  auto& canvas = Canvas();
  int clicks = 0;
  auto& button = Box(canvas.id(), "button", {100, 100, 100, 100}, &clicks);
  button.Get<eng::UiImage>()->color = {1, 0, 0, 1};
  auto& child = Box(button.id(), "child", {0, 0, 20, 100});  // along the button's left edge
  child.Get<eng::UiImage>()->color = {0, 0, 1, 1};
  auto shot = [&] {
    eng::Image s;
    engine->RequestScreenshot([&](const eng::Image& img) { s = img; });
    Frames(1);
    return s;
  };
  constexpr int kWhite = 0xFFFF, kRed = 0xFF00, kDarkRed = 0xCC00, kBlue = 0x0000;
  struct Spot {
    int x, y, color;
  };
  auto expect = [&](std::initializer_list<Spot> probes, const char* when) {
    const eng::Image s = shot();
    for (Spot p : probes)
      EXPECT_EQ(RedGreenAt(s, p.x, p.y), p.color) << when << " at " << p.x << ", " << p.y;
  };
  const std::initializer_list<Spot> atRest = {{101, 150, kBlue}, {150, 101, kRed}, {150, 150, kRed}};
  expect(atRest, "at rest");
  Send(InputKind::PointerDown, {199, 199});
  // Held: the screen shows round the edge, the child has moved in with the
  // button, and the button's own picture is darker.
  expect({{101, 150, kWhite}, {106, 150, kBlue}, {150, 101, kWhite}, {150, 150, kDarkRed}, {101, 101, kWhite}}, "held");
  Send(InputKind::PointerUp, {199, 199});
  EXPECT_EQ(clicks, 1) << "the release at the edge is over the button as it stands";
  expect(atRest, "released");
}

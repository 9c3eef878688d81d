// The whole tracing path, as a child takes it: main menu, the tracing menu, the
// letter C, a stroke, back to the menu with C still centred, and C's strokes kept.
#include "menus/GameController.h"
#include "tests/GameHarness.h"

namespace {

TEST(TracingMenuFlow, MainMenuToLetterCAStrokeAndBackWithCCentredAndItsStrokesSaved) {
  GameHarness h(GameHarness::Options{.width = 640, .height = 360});
  auto scene = [&] { return h.e().currentScene(); };
  auto letters = [&] { return h.Get<GameController>("GameController"); };

  h.Load("MenuScreen");
  h.Frames(2);
  h.TapObject("TracingButton");
  h.Wait(1);
  ASSERT_EQ(scene(), "TracingGameMenu");

  // Bring C (two items along) onto the centre marker: drag, hold still, let go.
  eng::Vec2 a = h.PointIn("AlphabetsScrollArea");
  float twoItems = 2 * 250 * h.e().screenWidth() / 1280.f;
  h.Down(a);
  for (int i = 1; i <= 10; ++i) h.Move({a.x - twoItems * i / 10, a.y});
  h.Frames(40);
  h.Up({a.x - twoItems, a.y});
  h.Wait(1);
  ASSERT_TRUE(letters());
  ASSERT_EQ(letters()->minButtonNum, 2);

  h.TapObject("carousel_003");
  h.Wait(1.1);
  ASSERT_EQ(scene(), "TracingGame");

  h.Drag(h.PointIn("DrawArea", 0.35f, 0.5f), h.PointIn("DrawArea", 0.65f, 0.6f), 20);
  h.Frames(2);
  for (const char* file : {"LineDataXCC", "LineDataYCC", "LineColorCC"})
    EXPECT_TRUE(h.e().data().Exists(file)) << file;

  h.Back();
  h.Frames(2);
  ASSERT_EQ(scene(), "TracingGameMenu");
  h.Wait(1);
  ASSERT_TRUE(letters());
  EXPECT_EQ(letters()->minButtonNum, 2);
  EXPECT_EQ(h.world().Get(letters()->ScrollPanelRect)->AnchoredPosition().x, -500) << "C sits on the marker";
  EXPECT_GT(h.Object("carousel_003")->localScale().x, 1.58f) << "and is the big one";
  for (const char* file : {"LineDataXCC", "LineDataYCC", "LineColorCC"})
    EXPECT_TRUE(h.e().data().Exists(file)) << file;
}

}  // namespace

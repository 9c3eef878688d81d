// Rectangle transforms, canvases and the camera: positions must come out exactly,
// because layouts are computed from them in 32-bit floats.
#include "engine/Canvas.h"
#include "tests/EngineFixture.h"

using eng::Vec2;
using eng::Vec3;

// The view is 10 units high over 720 pixels, so 72 pixels make a unit. (712, 432) is 72 pixels
// right of and above the centre (640, 360), giving (1, 1). The screen's z is the distance from the
// camera at z = -10: 10 lands on z = 0, and 0 stays at -10.
TEST(CameraTest, ScreenAndWorldConvertBothWays) {
  eng::Camera cam;  // 1280 x 720, size 5, at (0, 0, -10)
  struct Case {
    Vec3 screen, world;
  };
  const Case cases[] = {
      {{640, 360, 10}, {0, 0, 0}},
      {{0, 0, 10}, {-640.f / 72, -5, 0}},
      {{1280, 720, 0}, {640.f / 72, 5, -10}},
      {{712, 432, 10}, {1, 1, 0}},
  };
  for (const Case& c : cases) {
    Vec3 w = cam.ScreenToWorldPoint(c.screen);
    EXPECT_FLOAT_EQ(w.x, c.world.x);
    EXPECT_FLOAT_EQ(w.y, c.world.y);
    EXPECT_FLOAT_EQ(w.z, c.world.z);
    Vec3 s = cam.WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3);
  }
}

TEST_F(EngineTest, AnchorsPivotAndSizeGiveTheCornersInAnOverlayCanvas) {
  auto& canvas = world().CreateUI("c");
  canvas.Add<eng::Canvas>();  // overlay, 1280 x 720 reference: scale 1
  struct Case {
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    eng::RectF screen;
  };
  // Sizes add to the span between the anchors. In the last case the span is the whole screen, so
  // -40 leaves 1280 - 40 = 1240, centred with 20 on each side. In the third, the top right corner
  // sits 5 inside the screen's, so the left edge is 1275 - 30 = 1245.
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
      {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {10, 20, 30, 40}},
      {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {30, 40}, {1245, 675, 30, 40}},
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 90}, {0, 0, 1280, 90}},        // stretched along the bottom
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1240, 680}},  // inset by 20
  };
  for (const Case& c : cases) {
    auto& o = world().CreateUI("o", canvas.id());
    o.rect() = {c.anchorMin, c.anchorMax, c.pivot, c.size};
    o.SetAnchoredPosition(c.pos);
    EXPECT_EQ(engine->ScreenRectOf(o.id()), c.screen);
    EXPECT_EQ(o.AnchoredPosition(), c.pos);
  }
}

TEST_F(EngineTest, CanvasScalesFromItsReferenceResolution) {
  struct Case {
    int w, h;
    float scale;
  };
  // Each expected scale is the width over 1280, which here never exceeds the height over 720: 2560
  // x 1600 gives 2 against about 2.22, and 480 x 320 gives 0.375 against about 0.444.
  for (Case c : {Case{1280, 720, 1}, Case{1920, 1080, 1.5f}, Case{2560, 1600, 2}, Case{480, 320, 0.375f}}) {
    // The canvas and its child are created anew after each opening, so no reference from an
    // earlier size is used.
    Open(c.w, c.h);
    auto& canvas = world().CreateUI("c");
    auto& cv = canvas.Add<eng::Canvas>();
    EXPECT_FLOAT_EQ(cv.ScaleFactor(), c.scale);
    auto& o = world().CreateUI("o", canvas.id());
    o.rect() = {{0, 0}, {0, 0}, {0, 0}, {100, 100}};
    o.SetAnchoredPosition({0, 0});
    eng::RectF r = engine->ScreenRectOf(o.id());
    EXPECT_FLOAT_EQ(r.w, 100 * c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(r.x, 0);
  }
}

TEST_F(EngineTest, CameraCanvasCornersGoThroughTheCamera) {
  auto& canvas = world().CreateUI("c");
  auto& cv = canvas.Add<eng::Canvas>();
  cv.renderMode = eng::RenderMode::ScreenSpaceCamera;
  cv.Layout();
  auto& area = world().CreateUI("DrawArea", canvas.id());
  area.rect() = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300}};
  // Moves the centre to (740, 360), so a 400 by 300 area covers x 540 to 940 and y 210 to 510. The
  // corners run from bottom left to top left to top right.
  area.SetAnchoredPosition({100, 0});
  auto corners = area.WorldCorners();
  EXPECT_NEAR(corners[0].x, (740 - 200) / 72.f - 640 / 72.f, 1e-4);  // world units
  EXPECT_NEAR(corners[0].z, 0, 1e-5) << "the canvas stands where the camera looks";
  auto screen = engine->ScreenCornersOf(area.id());
  EXPECT_NEAR(screen[0].x, 540, 1e-3);
  EXPECT_NEAR(screen[0].y, 210, 1e-3);
  EXPECT_NEAR(screen[2].x, 940, 1e-3);
  EXPECT_NEAR(screen[2].y, 510, 1e-3);
  EXPECT_NEAR(screen[1].y, 510, 1e-3);
}

TEST_F(EngineTest, SetRectSizeAndParentRectsCompose) {
  auto& canvas = world().CreateUI("c");
  canvas.Add<eng::Canvas>();
  auto& panel = world().CreateUI("panel", canvas.id());
  panel.rect() = {{0, 0}, {0, 0}, {0, 0}, {400, 200}};
  panel.SetAnchoredPosition({100, 100});
  auto& child = world().CreateUI("child", panel.id());
  child.rect() = {{1, 1}, {1, 1}, {1, 1}, {10, 10}};
  child.SetAnchoredPosition({0, 0});
  // The pivot is the top right corner, which stays on the panel's corner at (500, 300) as the size
  // changes. The lower left therefore goes to (450, 280).
  child.SetRectSize({50, 20});
  EXPECT_EQ(engine->ScreenRectOf(child.id()), (eng::RectF{450, 280, 50, 20}));
  // The panel scales about its own pivot at (100, 100). The child's offset of (350, 180) doubles
  // to (700, 360), giving (800, 460), and its size doubles to 100 by 40.
  panel.SetLocalScale({2, 2, 1});
  EXPECT_EQ(engine->ScreenRectOf(child.id()), (eng::RectF{100 + 350 * 2 + 100 - 100, 100 + 180 * 2, 100, 40}));
}

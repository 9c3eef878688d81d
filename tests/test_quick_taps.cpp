// Taps a child makes every day: a press and release inside one frame, quick dabs
// on the page, and a tap that wobbles a little on the picture grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "common/PaintingGameImageID.h"
#include "common/SettingsKeys.h"
#include "painting/PaintingGameDrawManager.h"

namespace {

using eng::InputKind;
using eng::Vec2;

// A tap whose press and release arrive in one frame opens the picture, as a
// first mouse click in a window does.
TEST(QuickTaps, ATapInsideOneFrameOpensAPictureOfTheGrid) {
  GameHarness h;
  h.Load("PaintingGameMenu");
  h.Frames(2);
  const Vec2 p = h.PointIn("picture_apple");
  h.e().input().Push({InputKind::PointerDown, p});
  h.e().input().Push({InputKind::PointerUp, p});
  h.Frames(1);
  EXPECT_EQ(h.e().settings().GetInt(keys::PaintingGameImageId, -5), PGID_2);
}

// Each press and release is a stroke of its own, a dab a dot where it landed,
// however many of them one frame holds.
TEST(QuickTaps, QuickDabsAreDotsOfTheirOwnAndNeverJoinTheNextStroke) {
  struct Case {
    const char* what;
    bool oneFrame;  // all three dabs and the next press in a single frame
  };
  for (const Case c : {Case{"a dab a frame", false}, Case{"all in one frame", true}}) {
    SCOPED_TRACE(c.what);
    GameHarness h;
    h.e().settings().SetInt(keys::PaintingGameImageId, PGID_2);
    h.Load("PaintingGame");
    h.Frames(2);
    const std::vector<Vec2> dabs = {h.PointIn("DrawArea", 0.2f, 0.3f), h.PointIn("DrawArea", 0.4f, 0.7f),
                                    h.PointIn("DrawArea", 0.6f, 0.3f)};
    for (Vec2 d : dabs) {
      h.e().input().Push({InputKind::PointerDown, d});
      h.e().input().Push({InputKind::PointerUp, d});
      if (!c.oneFrame) h.Frames(1);
    }
    h.Down(h.PointIn("DrawArea", 0.8f, 0.7f));  // a press elsewhere, then a short line
    h.Move(h.PointIn("DrawArea", 0.85f, 0.6f));
    h.Up(h.PointIn("DrawArea", 0.85f, 0.6f));
    auto& dm = *h.Get<PaintingGameDrawManager>("PaintingGameDrawManager");
    ASSERT_EQ(dm.DrawnLinesXposition.size(), 4u);
    for (size_t i = 0; i < dabs.size(); ++i) {
      ASSERT_EQ(dm.DrawnLinesXposition[i].size(), 1u) << "dab " << i;
      const eng::Vec3 at = h.e().camera().ScreenToWorldPoint({dabs[i].x, dabs[i].y, 0});
      EXPECT_NEAR(dm.DrawnLinesXposition[i][0], at.x, 1e-3);
      EXPECT_NEAR(dm.DrawnLinesYposition[i][0], at.y, 1e-3);
    }
    const eng::Vec3 line = h.e().camera().ScreenToWorldPoint({h.PointIn("DrawArea", 0.8f, 0.7f).x, 0, 0});
    for (float x : dm.DrawnLinesXposition[3]) EXPECT_GE(x, line.x - 0.5f) << "the line holds no dab";
  }
}

// On a dense screen a tap that wobbles a few pixels is still a tap; only
// movement along the grid's scroll direction, past about 1.6 mm, scrolls.
TEST(QuickTaps, AWobblyTapOnADenseScreenStillOpensThePicture) {
  struct Case {
    Vec2 wobble;
    bool opens;
  };
  for (const Case c : {Case{{12, 0}, true}, Case{{0, 25}, true}, Case{{40, 0}, false}}) {
    SCOPED_TRACE(testing::Message() << c.wobble.x << "," << c.wobble.y);
    GameHarness h({.width = 1920, .height = 1080});  // 480 dpi
    h.Load("PaintingGameMenu");
    h.Frames(2);
    const Vec2 p = h.PointIn("picture_apple");
    h.Down(p);
    h.Move(p + c.wobble);
    h.Up(p + c.wobble);
    EXPECT_EQ(h.e().settings().GetInt(keys::PaintingGameImageId, -5), c.opens ? PGID_2 : -5);
  }
}

}  // namespace

namespace {

// With the fill tool chosen, a tap whose press and release share one frame fills
// the region under it, as a slower tap does.
TEST(QuickTaps, AFillTapInsideOneFrameFillsItsRegion) {
  GameHarness h;
  h.e().settings().SetInt(keys::PaintingGameImageId, -1);
  h.Load("PaintingGame");
  h.Frames(2);
  h.TapObject("FillButton");
  auto& dm = *h.Get<PaintingGameDrawManager>("PaintingGameDrawManager");
  ASSERT_TRUE(dm.FillChosen);
  const Vec2 p = h.PointIn("DrawArea", 0.5f, 0.5f);
  h.e().input().Push({InputKind::PointerDown, p});
  h.e().input().Push({InputKind::PointerUp, p});
  h.Frames(1);
  EXPECT_EQ(dm.DrawnFills.size(), 1u);
  EXPECT_TRUE(dm.DrawnLinesXposition.empty()) << "a fill tap paints no stroke";
}

}  // namespace

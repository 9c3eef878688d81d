/*
 * Drives a FrameLoop one Step at a time on the fixture's engine, checking which steps run a frame,
 * when a background save point reaches a component, and when Step returns false.
 */
#include <gtest/gtest.h>

#include "engine/FrameLoop.h"
#include "tests/EngineFixture.h"

namespace {

// Counts the save points it is given.
class SaveCounter : public eng::Component {
  CC_COMPONENT(SaveCounter)
 public:
  int backgrounds = 0;
  void OnSavePoint(SavePoint why) override {
    // Other save points go uncounted, so the total speaks only of going to the background.
    if (why == SavePoint::Background) ++backgrounds;
  }
};

using FrameLoopTest = EngineTest;

TEST_F(FrameLoopTest, AwayRunsNoFrameSavesOnceAndTheGameGoesOnWhenBack) {
  engine->LoadSceneNow("Empty");
  auto& saver = world().Create("Saver").Add<SaveCounter>();
  eng::FrameLoop loop(*engine, {});
  ASSERT_TRUE(loop.Step());
  ASSERT_TRUE(loop.Step());
  EXPECT_EQ(engine->frameCount(), 2u);
  loop.SetAway(true);
  loop.SetAway(true);  // told twice (hidden, then pagehide): one save point
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(loop.Step()) << "away is no end of the game";
  EXPECT_EQ(engine->frameCount(), 2u);
  EXPECT_EQ(saver.backgrounds, 1);
  loop.SetAway(false);
  EXPECT_TRUE(loop.Step());
  EXPECT_EQ(engine->frameCount(), 3u);
  // Of the eight steps, 2 + 5 + 1, the five taken while away do not count, leaving 3.
  EXPECT_EQ(loop.framesRun(), 3);
}

TEST_F(FrameLoopTest, DrawnFramesKeepTheirTimesAndAQuitEndsTheLoop) {
  engine->LoadSceneNow("Empty");
  eng::FrameLoop loop(*engine, {});
  // Requested before the step, so that its one frame is drawn and leaves one time.
  engine->RequestRedraw();
  ASSERT_TRUE(loop.Step());
  const auto times = loop.drawnFrameMs();
  ASSERT_EQ(times.size(), 1u);
  EXPECT_GE(times[0], 0.f);
  engine->Quit();
  EXPECT_FALSE(loop.Step());
}

}  // namespace

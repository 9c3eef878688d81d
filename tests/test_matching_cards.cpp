// The card's own animation: the flip (narrow to a tenth, widen back), the slide,
// a slide waiting for a flip, and flip requests that are ignored.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "matching/MatchingGameButtonScript.h"

namespace {

// Drives a single card through the engine with no board behind it. A test sets an animation going,
// runs frames of chosen length and reads the card's fields or its object's scale and position, so
// points along the way can be worked out by hand. The scale has to be set before the first frame,
// because the card takes its normal size from the object when it starts.
class MatchingCardTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::GameObject& o = world().Create("card");
    o.SetLocalScale({0.8f, 0.6f, 1});
    card = &o.Add<MatchingGameButtonScript>();
    Frames(1);  // the card starts with its board-given scale
  }
  eng::Vec3 Scale() { return card->gameObject().localScale(); }
  eng::Vec3 Pos() { return card->gameObject().WorldPosition(); }
  // One frame of a chosen length.
  void Step(float dt) { engine->Frame(dt); }

  MatchingGameButtonScript* card = nullptr;
};

TEST_F(MatchingCardTest, StartTakesTheBoardGivenScaleAsNormalSize) {
  EXPECT_EQ(card->InitialScale, (eng::Vec3{0.8f, 0.6f, 1}));
  EXPECT_FLOAT_EQ(card->ScaleChange.x, 0.08f);
  EXPECT_EQ(card->ScaleChange.y, 0.6f);
}

TEST_F(MatchingCardTest, AFlipNarrowsToATenthAtItsMiddleAndIsBackAtFullWidthAtItsEnd) {
  card->TurnUp(0.5f);
  Step(0.125f);
  // Each half of the 0.5 s flip takes 0.25 s, so 0.125 s is half the narrowing: the width has lost
  // half of 0.8 - 0.08 = 0.72 and stands at 0.44.
  EXPECT_NEAR(Scale().x, 0.8f - 0.72f * 0.5f, 1e-5);  // half-way down
  EXPECT_EQ(Scale().y, 0.6f) << "only the width changes";
  Step(0.125f);
  EXPECT_FLOAT_EQ(Scale().x, 0.08f);
  EXPECT_TRUE(card->bIsScalingUp);
  EXPECT_FALSE(card->bIsScalingDown);
  Step(0.25f);
  EXPECT_FLOAT_EQ(Scale().x, 0.8f);
  EXPECT_FALSE(card->bIsScalingUp);
}

TEST_F(MatchingCardTest, AFrameLongerThanHalfAFlipEndsTheNarrowingAtExactlyATenth) {
  card->TurnUp(0.5f);
  Step(0.4f);
  EXPECT_EQ(Scale().x, card->ScaleChange.x);
  EXPECT_TRUE(card->bIsScalingUp);
  EXPECT_EQ(card->TimeElapsed, 0.f) << "the time beyond the half is dropped";
  // 0.05 s is a fifth of the 0.25 s widening, which gives 0.08 + 0.144 = 0.224. Had the surplus
  // 0.15 s been carried over, the width would already be 0.656.
  Step(0.05f);
  EXPECT_NEAR(Scale().x, 0.08f + 0.72f * 0.2f, 1e-5) << "the widening starts from zero elapsed time";
}

TEST_F(MatchingCardTest, AFlipRequestDuringAFlipIsIgnored) {
  card->TurnUp(0.5f);
  Step(0.1f);
  card->TurnDown(2.0f);
  EXPECT_EQ(card->TotalTime, 0.5f);
  EXPECT_FLOAT_EQ(card->TimeElapsed, 0.1f) << "neither restarted nor lengthened";
  Step(0.15f);
  card->TurnUp(2.0f);  // now widening: still ignored
  EXPECT_EQ(card->TotalTime, 0.5f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(Scale().x, 0.8f);
}

TEST_F(MatchingCardTest, ASlideEndsExactlyAtItsEndEvenBetweenFrames) {
  card->SetInitialPosition({-800, -550, 0}, {398, 490, 0}, 0.2f);
  Step(0.1f);
  // Half of the 0.2 s slide: (-800 + 398) / 2 = -201 and (-550 + 490) / 2 = -30.
  EXPECT_NEAR(Pos().x, -201, 1e-3);
  EXPECT_NEAR(Pos().y, -30, 1e-3);
  Step(0.15f);  // past the end, between two frames
  EXPECT_EQ(Pos(), (eng::Vec3{398, 490, 0}));
  EXPECT_FALSE(card->bIsSettingPos);
}

TEST_F(MatchingCardTest, ASlideWaitsWhileAFlipRuns) {
  card->gameObject().SetWorldPosition({100, 100, 0});
  card->TurnUp(0.5f);
  card->SetInitialPosition({100, 100, 0}, {3000, 0, 0}, 0.25f);
  for (int i = 0; i < 30; ++i) Step(1.0f / 60);
  EXPECT_EQ(Pos(), (eng::Vec3{100, 100, 0})) << "no movement during the half-second flip";
  EXPECT_EQ(card->fTimePosElapsed, 0.f);
  while (card->bIsScalingDown || card->bIsScalingUp) Step(1.0f / 60);
  // The loop above finishes whatever rounding left of the flip, so the slide is free to run: 0.125
  // s lies inside its 0.25 s, and 0.2 s more takes it past the end.
  Step(0.125f);
  EXPECT_GT(Pos().x, 100);
  Step(0.2f);
  EXPECT_EQ(Pos(), (eng::Vec3{3000, 0, 0}));
}

TEST_F(MatchingCardTest, ATapBeforeTheCardIsDealtDoesNothing) {
  EXPECT_FALSE(card->mainGameCanvas);
  card->OnButtonClicked();  // no board to tell, no crash
  EXPECT_FALSE(log.Contains("itutuutututu"));
}

}  // namespace

// The brush marker on a row of brushes: the chosen one grows, its neighbours step
// aside, the one chosen before shrinks back first; choices made while it moves
// are not animated.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "GameHarness.h"
#include "tracing/TraceGameUICanvasScript.h"
#include "ui/PaintBrushAnimation.h"

namespace {

using eng::ObjectId;

class BrushAnimation : public ::testing::Test {
 protected:
  static constexpr float kBaseY = 2.0f;

  void SetUp() override {
    for (int i = 0; i < 8; ++i) {
      auto& b = h.world().Create("Brush" + std::to_string(i + 1));
      b.SetLocalPosition({float(i), kBaseY, 0});
      b.SetLocalScale({1.2f, 1.2f, 1.2f});
      brushes[size_t(i)] = b.id();
    }
    anim = &h.world().Create("Toolbar").Add<PaintBrushAnimation>();
    h.Frames(1);  // the marker starts
  }
  // Brush n (1 to 8) with its neighbours in the row, as a toolbar passes them.
  void Choose(int n) {
    anim->AnimateBrush(B(n), n > 1 ? B(n - 1) : ObjectId{}, n < 8 ? B(n + 1) : ObjectId{});
  }
  ObjectId B(int n) const { return brushes[size_t(n - 1)]; }
  float Scale(int n) { return h.world().Get(B(n))->localScale().x; }
  float Y(int n) { return h.world().Get(B(n))->WorldPosition().y; }
  void Settle() { h.Wait(0.5); }

  GameHarness h;
  std::array<ObjectId, 8> brushes{};
  PaintBrushAnimation* anim = nullptr;
};

TEST_F(BrushAnimation, TheFirstChoiceRaisesAtOnceAndOnlyExistingNeighboursMove) {
  EXPECT_TRUE(anim->fullAnimComplete);
  Choose(1);
  EXPECT_FALSE(anim->fullAnimComplete);
  Settle();
  EXPECT_TRUE(anim->fullAnimComplete);
  EXPECT_FLOAT_EQ(Scale(1), 1.5f);
  EXPECT_FLOAT_EQ(Y(2), kBaseY - 0.3f);  // the next brush moves down
  EXPECT_FLOAT_EQ(Y(1), kBaseY);
  for (int n = 3; n <= 8; ++n) EXPECT_FLOAT_EQ(Y(n), kBaseY) << n;
  EXPECT_FLOAT_EQ(h.world().Get(B(2))->WorldPosition().x, 1.0f);  // only y changes
}

TEST_F(BrushAnimation, ChoosingFiveAfterThreeLowersThreeFirstThenRaisesFive) {
  Choose(3);
  Settle();
  EXPECT_FLOAT_EQ(Y(2), kBaseY + 0.3f);  // the previous brush moves up
  EXPECT_FLOAT_EQ(Y(4), kBaseY - 0.3f);
  Choose(5);
  bool threeDown = false;
  for (int frame = 0; frame < 30; ++frame) {
    h.Frames(1);
    if (Scale(5) > 1.2f) {
      EXPECT_TRUE(threeDown) << "five grew before three was back, frame " << frame;
    }
    threeDown = threeDown || Scale(3) <= 1.2f;
  }
  EXPECT_FLOAT_EQ(Scale(3), 1.2f);
  EXPECT_FLOAT_EQ(Scale(5), 1.5f);
  EXPECT_FLOAT_EQ(Y(2), kBaseY);
  EXPECT_FLOAT_EQ(Y(4), kBaseY + 0.3f);  // back down by 0.3, then up by 0.3 as five's previous
  EXPECT_FLOAT_EQ(Y(6), kBaseY - 0.3f);
  EXPECT_TRUE(anim->fullAnimComplete);
}

TEST_F(BrushAnimation, NeighboursComeBackExactlyAfterManyChoices) {
  // Lowering and raising share a neighbour here; it must not creep away.
  for (int round = 0; round < 20; ++round) {
    Choose(3);
    Settle();
    Choose(5);
    Settle();
  }
  EXPECT_FLOAT_EQ(Y(4), kBaseY + 0.3f);
  EXPECT_FLOAT_EQ(Y(2), kBaseY);
  EXPECT_FLOAT_EQ(Y(6), kBaseY - 0.3f);
}

TEST_F(BrushAnimation, TappingTheRaisedBrushAgainChangesNothing) {
  Choose(4);
  Settle();
  Choose(4);
  EXPECT_TRUE(anim->fullAnimComplete);
  Settle();
  EXPECT_FLOAT_EQ(Scale(4), 1.5f);
  EXPECT_FLOAT_EQ(Y(3), kBaseY + 0.3f);
  EXPECT_FLOAT_EQ(Y(5), kBaseY - 0.3f);
  EXPECT_EQ(anim->CurrentBrush, B(4));
}

TEST_F(BrushAnimation, AChoiceWhileRaisingIsNotAnimated) {
  Choose(2);
  h.Frames(3);  // still growing
  ASSERT_FALSE(anim->fullAnimComplete);
  Choose(6);
  Settle();
  EXPECT_EQ(anim->CurrentBrush, B(2));
  EXPECT_FLOAT_EQ(Scale(2), 1.5f);
  EXPECT_FLOAT_EQ(Scale(6), 1.2f);
  for (int n : {5, 7}) EXPECT_FLOAT_EQ(Y(n), kBaseY) << n;
  Choose(6);  // once idle, the same choice is animated
  Settle();
  EXPECT_FLOAT_EQ(Scale(6), 1.5f);
  EXPECT_FLOAT_EQ(Scale(2), 1.2f);
}

TEST_F(BrushAnimation, TheLastBrushHasOnlyAPreviousNeighbour) {
  Choose(8);
  Settle();
  EXPECT_FLOAT_EQ(Scale(8), 1.5f);
  EXPECT_FLOAT_EQ(Y(7), kBaseY + 0.3f);
  for (int n = 1; n <= 6; ++n) EXPECT_FLOAT_EQ(Y(n), kBaseY) << n;
}

TEST_F(BrushAnimation, BeforeItStartsTheMarkerIgnoresChoices) {
  auto& fresh = h.world().Create("Another").Add<PaintBrushAnimation>();
  fresh.AnimateBrush(B(1), {}, B(2));
  EXPECT_FALSE(fresh.CurrentBrush);
  h.Frames(1);
  EXPECT_FLOAT_EQ(Scale(1), 1.2f);
}

TEST_F(BrushAnimation, ABrushThatIsGoneDoesNotStopTheMarker) {
  Choose(3);
  Settle();
  h.world().Destroy(B(3));
  h.Frames(1);
  Choose(5);
  Settle();
  EXPECT_TRUE(anim->fullAnimComplete);
  EXPECT_FLOAT_EQ(Scale(5), 1.5f);
}

TEST(BrushAnimationInToolbar, PencilsOfTheTracingToolbarMoveAsTheMarkerSays) {
  GameHarness h;
  h.Load("TracingGame");
  h.Frames(2);
  h.Wait(0.5);
  auto y = [&](int n) { return h.Object("Pencil" + std::to_string(n) + "Picture")->WorldPosition().y; };
  auto scale = [&](int n) { return h.Object("Pencil" + std::to_string(n) + "Picture")->localScale().x; };
  const int perRow = h.Get<TraceGameUICanvasScript>("TracingGameUICanvas")->PencilsPerRow;
  ASSERT_GE(perRow, 3) << "pencils 4 to 6 share a row";
  EXPECT_FLOAT_EQ(scale(1), 1.5f);  // pencil 1 is chosen when the scene opens
  EXPECT_NEAR(y(2), y(3) - 0.3f, 1e-4) << "its next neighbour stepped down";
  const float rest2 = y(2) + 0.3f, rest4 = y(4), rest6 = y(6);
  h.TapObject("Pencil5");
  h.Wait(0.5);
  EXPECT_FLOAT_EQ(scale(1), 1.2f);
  EXPECT_FLOAT_EQ(scale(5), 1.5f);
  EXPECT_NEAR(y(2), rest2, 1e-4);
  EXPECT_NEAR(y(4), rest4 + 0.3f, 1e-4);
  EXPECT_NEAR(y(6), rest6 - 0.3f, 1e-4);
}

}  // namespace

// The matching scene under a child's random tapping, seeded and replayable, and
// over many games in a row.
#include <gtest/gtest.h>

#include "MatchingPlay.h"
#include "engine/Random.h"
#include "matching/MatchingArt.h"

namespace {

using namespace matching_test;

// What must hold in every frame, whatever was tapped.
void ExpectConsistent(MainGameCanvas& b) {
  int matched = 0;
  for (const SCard& c : b.aCards.cells) matched += c.eState == ECS_MATCHED;
  ASSERT_EQ(matched, b.nSolvedPairs);
  ASSERT_LE(b.nSolvedPairs, b.nTotalPairs);
  ASSERT_GE(b.nTotalTurns, b.nSolvedPairs);
  if (b.bCardOpen) {
    auto [r, c] = b.vecLastSelectedCard;
    ASSERT_TRUE(b.aCards.Contains(r, c));
    ASSERT_EQ(b.aCards.at(r, c).eState, ECS_OPEN);
  } else {
    ASSERT_EQ(b.vecLastSelectedCard, (std::array<int, 2>{-1, -1}));
  }
}

TEST(MatchingRobust, RandomTapsNeverBreakTheBoardAndItAlwaysSettles) {
  for (std::uint64_t seed : {1u, 2u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    GameHarness h(Screen(480, 320, seed));
    Open(h);
    eng::Random taps(seed * 7919);
    const eng::RectF back = h.Rect("BackButton");
    for (int frame = 0; frame < 1200; ++frame) {
      if (taps.Range(0, 8) == 0) {
        eng::Vec2 p{taps.Range(0.f, 480.f), taps.Range(0.f, 320.f)};
        if (!back.Contains(p)) h.Tap(p);  // everything but leaving
      } else {
        h.Frames(1);
      }
      ASSERT_EQ(h.e().currentScene(), "MatchingGame");
      ExpectConsistent(Board(h));
    }
    h.Wait(4);  // no more taps: every pending step runs out
    MainGameCanvas& b = Board(h);
    EXPECT_TRUE(b.bProcessInput) << "the board takes taps again";
    EXPECT_FALSE(b.bChangeImage || b.bResetImage || b.bMatchFound || b.bWait || b.bTurnCardsDown);
  }
}

// New games make new cards; the pictures of their rounded boxes are shared by
// size, so a long session does not pile up textures.
TEST(MatchingRobust, ManyNewGamesReuseTheBoxPictures) {
  GameHarness h(Screen(480, 320));
  Open(h);
  auto* pictures = h.Get<matching::BoxPictures>("MatchingGameCanvas");
  ASSERT_NE(pictures, nullptr);
  for (int game = 0; game < 12; ++game) {
    h.TapObject(game % 3 == 0 ? "DifficultyEasy" : game % 3 == 1 ? "DifficultyMedium" : "DifficultyHard");
    h.Frames(30);  // a few cards dealt and drawn
  }
  EXPECT_LE(pictures->Count(), 4u) << "one picture per card size and one for the toggle";
}

}  // namespace

// The matching scene played as a child plays it: cards tapped by name through
// the real input path, a fixed seed, fixed frames. Times are derived from the
// frame clock, never hard-coded as frame counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <set>

#include "MatchingPlay.h"
#include "engine/UiText.h"
#include "matching/BoardLayout.h"
#include "matching/LogText.h"
#include "matching/MatchingGameDifficultyButton.h"
#include "matching/ResultsText.h"

namespace {

using namespace matching_test;

// A missing label yields a text that names it instead of a null access, so the comparison in the
// test fails with a readable message.
std::string Text(GameHarness& h, const std::string& name) {
  auto* t = h.world().GetComponent<eng::UiText>(h.world().FindAny(name));
  return t ? t->text : "<no label " + name + ">";
}

// Find passes over an object that is switched off, so a results screen that exists but is hidden
// counts as not shown.
bool ResultsShown(GameHarness& h) { return h.Find("ResultsScreen") != eng::ObjectId{}; }

// Taps both cards of every pair, waiting each time until the board takes taps.
void PlayPerfectGame(GameHarness& h) {
  // The pairs are read from the deck once, before the first tap, so the list belongs to the
  // current game only. Call this again after a new deal.
  for (auto [a, b] : Pairs(Board(h))) Attempt(h, a, b);
}

// The frame limit turns a results screen that never comes into a failure instead of an endless
// loop. The ASSERT leaves only this helper; the calling test goes on.
void UntilResults(GameHarness& h) {
  for (int i = 0; i < 600 && !ResultsShown(h); ++i) h.Frames(1);
  ASSERT_TRUE(ResultsShown(h));
}

// The part of the board's state that a refused tap must leave alone, compared member by member
// through the defaulted operator. Clock fields are left out, and so is bProcessInput.
struct Snapshot {
  std::vector<int> states;
  int turns, solved;
  bool open, change, wait, down;
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot Take(MainGameCanvas& b) {
  Snapshot s{{}, b.nTotalTurns, b.nSolvedPairs, b.bCardOpen, b.bChangeImage, b.bWait, b.bTurnCardsDown};
  for (const SCard& c : b.aCards.cells) s.states.push_back(c.eState);
  return s;
}

// A tap the board refuses: only the flip sound, nothing else changes.
void ExpectRefused(GameHarness& h, Cell c) {
  // The snapshot and the length of the sound history are both taken before the tap, so whatever
  // differs afterwards came with it. Call this at a moment when no step of the board is due, or
  // that step's own change or sound fails the check.
  Snapshot before = Take(Board(h));
  size_t sounds = h.e().audio().History().size();
  TapCard(h, c);
  EXPECT_EQ(SoundsSince(h, sounds), (std::vector<std::string>{"flip.ogg"}));
  EXPECT_EQ(Take(Board(h)), before);
  EXPECT_FALSE(Card(h, c)->Get<MatchingGameButtonScript>()->bIsScalingDown) << "the refused card does not turn";
}

TEST(MatchingPlay, CardsAreDealtOneByOneFromTheTopLeftAndTapsWaitForTheEnd) {
  GameHarness h(Screen(480, 320));
  Open(h);
  MainGameCanvas& b = Board(h);
  EXPECT_TRUE(h.log.Contains("SoundVolume 0.5"));
  ASSERT_EQ(b.aGOCards.cells.size(), 6u);
  EXPECT_EQ(b.nCurrentCardBeingPlaced, 1) << "the first card goes out in the first frame";
  EXPECT_TRUE(h.Find("card_0_0"));
  // Cards go out row by row, so number k lies at row k / 3 and column k % 3: k = 4 is card_1_1.
  // The board moves fTimeEnableInput on with each card, which is why it is read afresh in each
  // round. Stopping one frame short of it and then running one more pins the deal to the exact
  // frame.
  for (int k = 1; k < 6; ++k) {
    Cell next{k / 3, k % 3};
    EXPECT_EQ(Card(h, next)->WorldPosition(), (eng::Vec3{-2000, 10, 0})) << "waiting off screen";
    EXPECT_FALSE(h.Find(CardName(next))) << "named only when dealt";
    h.Frames(FramesUntilPast(h, b.fTimeEnableInput) - 1);
    EXPECT_EQ(b.nCurrentCardBeingPlaced, k);
    h.Frames(1);
    EXPECT_EQ(b.nCurrentCardBeingPlaced, k + 1);
    EXPECT_TRUE(h.Find(CardName(next)));
  }
  EXPECT_FALSE(b.bIsSettingOriginalPos);
  // The end of dealing does not open the board by itself. The same fTimeEnableInput now holds the
  // moment from which taps are taken.
  EXPECT_FALSE(b.bProcessInput);
  h.Frames(FramesUntilPast(h, b.fTimeEnableInput));
  EXPECT_TRUE(b.bProcessInput) << "taps are taken the first frame after 0.2 s past the last card";
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(Card(h, {r, c})->WorldPosition(), b.CurrentPositions()->at(r, c));
      EXPECT_EQ(Card(h, {r, c})->localScale(), b.vecCardScale2X3);
      EXPECT_EQ(CardTexture(h, {r, c}), Picture(h, "Face"));
    }
  auto sounds = SoundsSince(h, 0);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "deal.ogg"), 6);
  size_t before = h.e().audio().History().size();
  b.PlayMusic();  // no picture shown yet: nothing to play
  EXPECT_EQ(h.e().audio().History().size(), before);
}

TEST(MatchingPlay, EffectsPlayAtTheStoredSoundVolume) {
  GameHarness h(Screen(480, 320));
  // The volume is stored before the scene opens, and the log line shows which value the scene
  // picked up. With nothing stored it is 0.5, as the dealing test expects.
  h.e().settings().SetFloat("SoundVolume", 0.25f);
  Open(h);
  EXPECT_TRUE(h.log.Contains("SoundVolume 0.25"));
  ASSERT_TRUE(UntilIdle(h));
  TapCard(h, {0, 0});
  const auto& history = h.e().audio().History();
  ASSERT_FALSE(history.empty());
  EXPECT_EQ(history.back().volume, 0.25f);
}

TEST(MatchingPlay, TheDeckHoldsARunOfPicturesTwiceWithTheLastOneBottomRight) {
  GameHarness h(Screen(480, 320, 11));
  Open(h);
  MainGameCanvas& b = Board(h);
  void (MainGameCanvas::*switches[])() = {&MainGameCanvas::OnDifficultyButtonClicked, &MainGameCanvas::MediumDifficulty,
                                          &MainGameCanvas::HardDifficulty};
  // The handlers are called directly with no frame in between, so each deck is checked just as the
  // handler leaves it, before any card has moved.
  for (auto sw : switches)
    for (int game = 0; game < 12; ++game) {
      (b.*sw)();
      SCOPED_TRACE(testing::Message() << b.nRows << "x" << b.nColumns << " game " << game);
      // The pool turned as a whole: same cyclic order.
      for (int i = 0; i < kCardTypeCount; ++i)
        EXPECT_EQ(b.aCardTypes[size_t((i + 1) % kCardTypeCount)], b.aCardTypes[size_t(i)] % kCardTypeCount + 1);
      std::map<int, int> counts;
      for (const SCard& c : b.aCards.cells) ++counts[c.eType];
      // The number of distinct types is checked before the loop, because operator[] on the map
      // adds a zero entry for a type that is absent. In the loop such an entry then fails as 0
      // against 2.
      ASSERT_EQ(int(counts.size()), b.nTotalPairs);
      for (int i = 0; i < b.nTotalPairs; ++i) EXPECT_EQ(counts[b.aCardTypes[size_t(i)]], 2);
      // On a 2 x 3 board this is cell (1, 2), which must hold aCardTypes[2], the last of the three
      // types in play.
      EXPECT_EQ(b.aCards.at(b.nRows - 1, b.nColumns - 1).eType, b.aCardTypes[size_t(b.nTotalPairs - 1)]);
      // One row past the end and a column of -1 both give ECT_INVALID, so the lookup accepts
      // indices outside the board.
      EXPECT_EQ(b.GetCardTypeForIndex(b.nRows, 0), ECT_INVALID);
      EXPECT_EQ(b.GetCardTypeForIndex(0, -1), ECT_INVALID);
      EXPECT_EQ(b.GetCardTypeForIndex(0, 0), b.aCards.at(0, 0).eType);
    }
}

TEST(MatchingPlay, RefusedTapsOnlyPlayTheFlipSound) {
  GameHarness h(Screen(480, 320));
  Open(h);
  MainGameCanvas& b = Board(h);
  h.Frames(FramesUntilPast(h, b.fTimeEnableInput) + 14);  // card_0_0 is dealt and in place
  ExpectRefused(h, {0, 0});                               // during dealing

  ASSERT_TRUE(UntilIdle(h));
  auto [a, other] = AMiss(b);
  TapCard(h, a);
  ExpectRefused(h, other);  // within half a second of the first card
  ASSERT_TRUE(UntilIdle(h));
  ExpectRefused(h, a);      // the face-up card again
  // A turn is counted when a second card is accepted, not when the first is opened, so one open
  // card and three refused taps leave the count at zero.
  EXPECT_EQ(b.nTotalTurns, 0);

  TapCard(h, other);  // a miss
  EXPECT_EQ(b.nTotalTurns, 1);
  Cell third = Pairs(b)[2].first;
  ExpectRefused(h, third);  // while the missed pair is on show
}

TEST(MatchingPlay, AMissedPairTurnsBackClosedAt1_25sAndIsPlayableFrom1_5s) {
  GameHarness h(Screen(480, 320));
  Open(h);
  MainGameCanvas& b = Board(h);
  ASSERT_TRUE(UntilIdle(h));
  auto [first, second] = AMiss(b);
  TapCard(h, first);
  ASSERT_TRUE(UntilIdle(h));
  EXPECT_EQ(CardTexture(h, first), Picture(h, PictureName(b.aCards.at(first.first, first.second).eType)));
  TapCard(h, second);
  const double t = h.e().time();  // the frame of the tap
  // Each step runs in the first frame past its deadline, and the next deadline counts from that
  // frame, not from the ideal time. A step can therefore add up to one frame of delay, which is
  // why the sums are chained. Nominally 0.25 + 0.25 + 0.5 + 0.25 = 1.25 s until the cards are
  // closed, with four frames of tolerance, and 0.25 s more until play, with five.
  const double shown = FirstFramePast(t, t + 0.25), paused = FirstFramePast(shown, shown + 0.25),
               turning = FirstFramePast(paused, paused + 0.5), closed = FirstFramePast(turning, turning + 0.25),
               playable = FirstFramePast(closed, closed + 0.25);
  // Zero means not seen yet. Each variable keeps the first frame in which its event holds, so
  // something that happens too early is recorded and fails the comparison below.
  double sawPicture = 0, sawWrong = 0, sawClosed = 0, sawPlayable = 0;
  const eng::TextureId face = Picture(h, "Face");
  while (h.e().time() < t + 2) {
    size_t sounds = h.e().audio().History().size();
    h.Frames(1);
    double now = h.e().time();
    auto heard = SoundsSince(h, sounds);
    if (!sawPicture && CardTexture(h, second) != face) sawPicture = now;
    if (!sawWrong && std::count(heard.begin(), heard.end(), "pair_missed.ogg")) sawWrong = now;
    // The cards count as closed only in a frame where the board's state and the drawn textures
    // agree for both. Either one changing alone does not satisfy it.
    bool bothClosed = b.aCards.at(first.first, first.second).eState == ECS_CLOSED &&
                      b.aCards.at(second.first, second.second).eState == ECS_CLOSED &&
                      CardTexture(h, first) == face && CardTexture(h, second) == face;
    if (!sawClosed && bothClosed) sawClosed = now;
    if (!sawPlayable && b.bProcessInput) sawPlayable = now;
  }
  EXPECT_DOUBLE_EQ(sawPicture, shown);
  EXPECT_DOUBLE_EQ(sawWrong, turning);
  EXPECT_DOUBLE_EQ(sawClosed, closed);
  EXPECT_DOUBLE_EQ(sawPlayable, playable);
  EXPECT_NEAR(closed - t, 1.25, 4 * kFrame);
  EXPECT_NEAR(playable - t, 1.5, 5 * kFrame);
  TapCard(h, first);  // playable again
  EXPECT_EQ(b.aCards.at(first.first, first.second).eState, ECS_OPEN);
}

TEST(MatchingPlay, AFoundPairSlidesOffTheRightEdgeOfTheScreen) {
  GameHarness h(Screen(1024, 768));
  Open(h);
  MainGameCanvas& b = Board(h);
  auto [first, second] = Pairs(b)[0];
  Attempt(h, first, second);
  const double t = h.e().time();
  // Only the second card of a found pair becomes ECS_MATCHED; the first stays ECS_OPEN. Counting
  // matched cards therefore gives the number of solved pairs, not of cards.
  EXPECT_EQ(b.aCards.at(first.first, first.second).eState, ECS_OPEN);
  EXPECT_EQ(b.aCards.at(second.first, second.second).eState, ECS_MATCHED);
  EXPECT_EQ(b.nSolvedPairs, 1);
  const double shown = FirstFramePast(t, t + 0.25), leaving = FirstFramePast(shown, shown + 1.0);
  // Aiming half a frame early makes the frame at `leaving` the first one past the target. Aiming
  // at `leaving` itself would stop one frame later, or depend on rounding.
  h.Frames(FramesUntilPast(h, leaving - kFrame / 2));
  EXPECT_DOUBLE_EQ(h.e().time(), leaving);
  auto* card = Card(h, second)->Get<MatchingGameButtonScript>();
  EXPECT_TRUE(card->bIsSettingPos);
  // On this 1024-pixel screen the horizontal scale is 1024 / 1920, so the card heads for x = 1600,
  // well beyond the right edge.
  EXPECT_EQ(card->vecEndPos, (eng::Vec3{3000 * b.xScaling, 0, 0}));
  const double idle = FirstFramePast(leaving, leaving + 0.25);
  h.Frames(FramesUntilPast(h, idle - kFrame / 2) - 1);
  EXPECT_FALSE(b.bProcessInput);
  h.Frames(1);
  EXPECT_TRUE(b.bProcessInput);
  EXPECT_NEAR(idle - t, 1.5, 5 * kFrame);
  h.Frames(2);
  for (Cell c : {first, second}) {
    eng::RectF r = h.e().ScreenRectOf(b.aGOCards.at(c.first, c.second));
    EXPECT_GT(r.x, 1024) << "entirely off the screen";
  }
}

TEST(MatchingPlay, AWonGameShowsItsResultsAndPlayAgainDealsAfresh) {
  GameHarness h(Screen(480, 320));
  Open(h);
  MainGameCanvas& b = Board(h);
  EXPECT_FALSE(ResultsShown(h));
  // Two misses first, then every pair.
  for (int miss = 0; miss < 2; ++miss) {
    auto [x, y] = AMiss(b);
    Attempt(h, x, y);
  }
  PlayPerfectGame(h);
  const double won = h.e().time();
  // The end time is stamped at the winning tap, so the two seconds of animation before the results
  // do not count towards the total time shown.
  EXPECT_DOUBLE_EQ(b.fTimeEnded, won) << "the time of the winning tap";
  EXPECT_TRUE(h.log.Contains("End Time : " + matching::LogText(won)));
  // Picture, 1 s later the pair leaves, 0.25 s later the pause, 0.5 s later the results.
  const double shown = FirstFramePast(won, won + 0.25), leaves = FirstFramePast(shown, shown + 1.0),
               pause = FirstFramePast(leaves, leaves + 0.25), results = FirstFramePast(pause, pause + 0.5);
  UntilResults(h);
  EXPECT_DOUBLE_EQ(h.e().time(), results);
  EXPECT_NEAR(results - won, 2.0, 5 * kFrame);
  auto heard = SoundsSince(h, 0);
  EXPECT_EQ(heard.back(), "complete.ogg");

  EXPECT_EQ(Text(h, "TextPairs"), "3");
  // Two misses and three pairs make five attempts, so the accuracy is 3 / 5 = 60.00% and the
  // misses are 5 - 3 = 2.
  EXPECT_EQ(Text(h, "TextAttempts"), "5");
  EXPECT_EQ(Text(h, "TextMisses"), "2");
  EXPECT_EQ(Text(h, "TextAccuracy"), "60.00%");
  // The cast drops the fraction of a second instead of rounding, so 75.9 s would read 01:15.
  long long s = static_cast<long long>(b.fTimeEnded - b.fTimeStarted);
  char expected[48];
  std::snprintf(expected, sizeof expected, "%02lld:%02lld", s / 60, s % 60);
  EXPECT_EQ(Text(h, "TextTotalTime"), expected);
  EXPECT_EQ(b.GetTotalMisses(), 2);
  EXPECT_FLOAT_EQ(b.GetAccuracyPercentage(), 60);

  h.TapObject("PlayAgainButton");
  EXPECT_FALSE(ResultsShown(h));
  EXPECT_EQ(b.eDifficulty, ED_EASY);
  EXPECT_EQ(b.nTotalTurns, 0);
  EXPECT_TRUE(b.bIsSettingOriginalPos);
  EXPECT_EQ(b.aCards.cells.size(), 6u);
  ASSERT_TRUE(UntilIdle(h));
  // A card gets its name only when it is dealt and card_1_2 is the last of six, so finding it
  // shows that the new deal ran to its end.
  EXPECT_TRUE(h.Find("card_1_2"));
}

TEST(MatchingPlay, APerfectGameTakesOneAttemptPerPairAtEveryDifficulty) {
  GameHarness h(Screen(480, 320, 3));
  Open(h);
  MainGameCanvas& b = Board(h);
  for (int pairs : {3, 6, 10}) {
    // The toggle's face names the current difficulty, and tapping it moves to the next:
    // DifficultyEasy leads to medium, DifficultyMedium to hard. Play again keeps the difficulty,
    // so the way to hard first deals another medium game and then switches.
    if (pairs == 6) h.TapObject("DifficultyEasy");
    if (pairs == 10) {
      h.TapObject("PlayAgainButton");
      h.TapObject("DifficultyMedium");
    }
    PlayPerfectGame(h);
    UntilResults(h);
    EXPECT_EQ(b.nTotalTurns, pairs);
    EXPECT_EQ(Text(h, "TextAccuracy"), "100.00%");
    if (pairs == 3) h.TapObject("PlayAgainButton");
  }
  b.OnDifficultyButtonClicked();
  EXPECT_TRUE(ResultsShown(h)) << "a difficulty switch leaves the results screen up";
}

TEST(MatchingPlay, TheToggleCyclesEasyMediumHardAndComputesEachTableOnce) {
  GameHarness h(Screen(480, 320));
  Open(h);
  MainGameCanvas& b = Board(h);
  const Grid<eng::Vec3> easy = *b.aVecCardPositions2X3;
  EXPECT_FALSE(b.aVecCardPositions3X4);
  b.xScaling = 0.5f;  // a table computed after this would move; one computed before must not
  struct Step {
    const char* tap;
    EDifficulty now;
    int cards;
    const char* face;
  } steps[] = {{"DifficultyEasy", ED_MEDIUM, 12, "DifficultyMedium"},
               {"DifficultyMedium", ED_HARD, 20, "DifficultyHard"},
               {"DifficultyHard", ED_EASY, 6, "DifficultyEasy"}};
  Grid<eng::Vec3> medium;
  for (int round = 0; round < 2; ++round)
    for (const Step& s : steps) {
      h.TapObject(s.tap);
      EXPECT_EQ(b.eDifficulty, s.now);
      EXPECT_EQ(int(b.aCards.cells.size()), s.cards);
      EXPECT_EQ(b.nTotalPairs, s.cards / 2);
      EXPECT_TRUE(b.bIsSettingOriginalPos) << "a new deal";
      for (const char* face : {"DifficultyEasy", "DifficultyMedium", "DifficultyHard"})
        EXPECT_EQ(bool(h.Find(face)), std::string(face) == s.face) << face;
      // This copy is made in the first round, when the table has just been computed with xScaling
      // at 0.5. The value is 0.25 from then on, so a medium table computed again in the second
      // round would hold other positions and fail the comparison after the loops.
      if (s.now == ED_MEDIUM && round == 0) medium = *b.aVecCardPositions3X4;
      b.xScaling = 0.25f;
    }
  EXPECT_EQ(b.aVecCardPositions2X3->cells, easy.cells) << "the start's easy table is reused";
  EXPECT_EQ(b.aVecCardPositions3X4->cells, medium.cells) << "the first medium table is reused";
  EXPECT_EQ(medium.cells, matching::ComputeBoardLayout(ED_MEDIUM, 0.5f, b.yScaling, 320)->positions.cells);
}

TEST(MatchingPlay, TheChoosersHandlersSwitchWithoutTouchingTheToggle) {
  GameHarness h(Screen(480, 320));
  Open(h);
  MainGameCanvas& b = Board(h);
  auto* chooser = h.Get<MatchingGameDifficultyButton>("DifficultyToggle");
  ASSERT_NE(chooser, nullptr);
  struct Step {
    void (MatchingGameDifficultyButton::*handler)();
    EDifficulty now;
  } steps[] = {{&MatchingGameDifficultyButton::OnClickedHard, ED_HARD},
               {&MatchingGameDifficultyButton::OnClickedMidium, ED_MEDIUM},
               {&MatchingGameDifficultyButton::OnClickedEasy, ED_EASY}};
  // The scene starts on easy, so going to hard, medium and then easy makes each call a real
  // change. The toggle's face does not follow these handlers and can differ from eDifficulty.
  for (const Step& s : steps) {
    (chooser->*s.handler)();
    h.Frames(1);
    EXPECT_EQ(b.eDifficulty, s.now);
    EXPECT_TRUE(h.Find("DifficultyEasy")) << "the toggle still shows its own face";
    EXPECT_FALSE(h.Find("DifficultyMedium"));
  }
}

TEST(MatchingPlay, ANewGameDuringAMissFirstRunsTheStepsLeftOnNoCard) {
  GameHarness h(Screen(480, 320));
  Open(h);
  MainGameCanvas& b = Board(h);
  auto [x, y] = AMiss(b);
  Attempt(h, x, y);
  h.TapObject("DifficultyEasy");
  // The log is cleared and the sounds are marked after the switch, so what follows comes from the
  // steps still pending from the miss and then from the new deal. Starting a game does not cancel
  // those steps; the deal waits until they have run.
  h.log.Clear();
  size_t sounds = h.e().audio().History().size();
  ASSERT_TRUE(UntilIdle(h));
  std::vector<std::string> steps;
  // The lines of the steps begin with a space. Repeats in a row are folded into one, so the order
  // is compared and not the number of frames a step lasts.
  for (const std::string& line : h.log.Lines())
    if (line.front() == ' ' && (steps.empty() || steps.back() != line)) steps.push_back(line);
  ASSERT_GE(steps.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + 5),
            (std::vector<std::string>{" bChangeImage ", " bWait ", " bTurnCardsDown ", " bResetImage ",
                                      " bIsSettingOriginalPos "}));
  auto heard = SoundsSince(h, sounds);
  EXPECT_EQ(heard.front(), "pair_missed.ogg") << "the steps left still play their sounds";
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "deal.ogg"), 12);
}

TEST(MatchingPlay, TheBackKeyLeavesForTheMainMenuAtAnyMoment) {
  enum Moment { Dealing, FirstCardOpen, DuringAMiss, OnTheResults };
  // Each moment gets its own harness, since leaving ends the scene. For Dealing neither branch
  // applies, and the key arrives straight after opening. Unlike the back button, the key needs no
  // further frames before the menu is there.
  for (Moment m : {Dealing, FirstCardOpen, DuringAMiss, OnTheResults}) {
    SCOPED_TRACE(testing::Message() << "moment " << m);
    GameHarness h(Screen(480, 320));
    Open(h);
    MainGameCanvas& b = Board(h);
    if (m == FirstCardOpen || m == DuringAMiss) {
      auto [x, y] = AMiss(b);
      TapWhenIdle(h, x);
      if (m == DuringAMiss) TapWhenIdle(h, y);
    }
    if (m == OnTheResults) {
      PlayPerfectGame(h);
      UntilResults(h);
    }
    h.Back();
    EXPECT_EQ(h.e().currentScene(), "MenuScreen");
  }
}

TEST(MatchingPlay, TheBackButtonShowsTheOverlayAndLeavesHalfASecondLater) {
  GameHarness h(Screen(480, 320));
  Open(h);
  EXPECT_FALSE(h.Find("Loading"));
  h.TapObject("BackButton");
  const double pressed = h.e().time();
  EXPECT_TRUE(h.Find("Loading"));
  // Looks two frames before the half second is over and again in the frame that passes it, so the
  // change of scene has to fall in one of those two frames.
  h.Frames(FramesUntilPast(h, pressed + 0.5) - 2);
  EXPECT_EQ(h.e().currentScene(), "MatchingGame");
  h.Frames(2);
  EXPECT_EQ(h.e().currentScene(), "MenuScreen");
}

// Without its pictures a card still turns, pairs up and leaves; each missing
// picture is reported once.
TEST(MatchingPlay, CardsWithoutTheirPictureStillPlayToTheEnd) {
  namespace fs = std::filesystem;
  TestDir assets("cc-assets");
  fs::create_directories(assets.path());
  const fs::path real = CC_SOURCE_DIR "/assets";
  // Builds an asset folder out of links to the real one, except for MatchingGameImages, which is
  // made by hand and holds only the card back. The real assets stay untouched.
  for (const auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "MatchingGameImages") fs::create_directory_symlink(entry.path(), assets.path() / entry.path().filename());
  fs::create_directories(assets.path() / "MatchingGameImages");
  fs::create_symlink(real / "MatchingGameImages/Face.png", assets.path() / "MatchingGameImages/Face.png");

  GameHarness::Options o = Screen(480, 320);
  // Kept as a named string so that the pointer from c_str() stays valid while the harness is
  // created and used.
  const std::string root = assets.path().string();
  o.assetsDir = root.c_str();
  GameHarness h(o);
  Open(h);
  MainGameCanvas& b = Board(h);
  PlayPerfectGame(h);
  UntilResults(h);
  EXPECT_EQ(Text(h, "TextPairs"), "3");
  for (int i = 0; i < b.nTotalPairs; ++i) {
    std::string line = "Resources: no picture at \"MatchingGameImages/" + PictureName(b.aCardTypes[size_t(i)]) + "\"";
    // Two cards ask for each picture, yet the line may appear only once.
    EXPECT_EQ(h.log.Count(line), 1u) << line;
  }
  // This card has been turned up, so it no longer shows the back; with its picture missing the
  // texture is 0.
  EXPECT_EQ(CardTexture(h, {0, 0}), 0u);
}

}  // namespace

namespace {

// The documented scenario plays a whole game the same way on every run.
TEST(MatchingPlay, TheExampleScenarioPlaysAWholeGameToItsResults) {
  std::ifstream in(CC_SOURCE_DIR "/docs/examples/matching.play");
  std::string script((std::istreambuf_iterator<char>(in)), {});
  ASSERT_FALSE(script.empty());
  // The script names fixed cards, so it fits only the deck this seed deals. Another seed or a
  // change to the dealing would alter the pairs and with them the counts and the time expected
  // below.
  GameHarness h(matching_test::Screen(480, 320, 7));
  h.Load("MatchingGame");
  ASSERT_EQ(h.Play(script), "");
  MainGameCanvas& b = matching_test::Board(h);
  EXPECT_EQ(Text(h, "TextPairs"), "3");
  EXPECT_EQ(Text(h, "TextAttempts"), "4");
  EXPECT_EQ(Text(h, "TextMisses"), "1");
  EXPECT_EQ(Text(h, "TextAccuracy"), "75.00%");
  EXPECT_EQ(Text(h, "TextTotalTime"), "00:08");
  EXPECT_EQ(Text(h, "TextTotalTime"), matching::FormatTotalTime(b.fTimeEnded - b.fTimeStarted));
}

}  // namespace

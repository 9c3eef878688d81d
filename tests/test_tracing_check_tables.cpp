// The tracing check over every character: good traces, with a child's wobble,
// offset and short ends, in any order and direction, at every screen and finger
// speed, are accepted; drawing that is not tracing (dabs, taps, colouring,
// scribbles) is not, on any character; and one character's trace on another's
// board almost never is. The traces are computed as the scene records them
// (tests/TraceTables.h); tests/test_tracing_guide.cpp plays some through the scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "TraceTables.h"
#include "tracing/TraceCheck.h"

namespace {

using namespace tables;

float Length(const CharacterModel& m) {
  float total = 0;
  for (auto stroke : m.strokes) total += guide::StrokeLength(stroke);
  return total;
}

std::string Name(char16_t c) { return c == u'0' ? "10" : std::string(1, char(c)); }

bool Accepts(const CharacterModel& board, const Drawing& drawing) {
  guide::TraceCheck check(board);
  for (const Path& p : drawing) {
    check.AddStroke(p);
    if (check.Traced()) return true;  // the scene checks after every lift
  }
  return false;
}

// The check's figures after the drawing, or after the stroke that earned it, for a
// failure message.
std::string Figures(const CharacterModel& board, const Drawing& drawing) {
  guide::TraceCheck check(board);
  size_t strokes = 0;
  for (const Path& p : drawing) {
    check.AddStroke(p);
    ++strokes;
    if (check.Traced()) break;
  }
  std::string out = std::to_string(strokes) + " strokes: near " + std::to_string(check.NearShare()) + ", along " +
                    std::to_string(check.AlongShare()) + ", ink " + std::to_string(check.InkRatio()) +
                    " letters, covered";
  for (size_t i = 0; i < board.strokes.size(); ++i) out += " " + std::to_string(check.Covered(i));
  return out;
}

TEST(TraceCheckTables, EveryGoodTraceIsAcceptedOnEveryScreenAtAnySpeed) {
  const Deviation kTraces[] = {
      {},
      {.offset = 0.33f},
      {.wobble = 0.33f},
      {.shortEnds = 0.5f},
      {.offset = 0.33f, .wobble = 0.33f, .shortEnds = 0.5f},
      {.offset = 0.33f, .wobble = 0.33f, .shortEnds = 0.5f, .backwards = true},
      {.offset = 0.33f, .wobble = 0.33f, .shortEnds = 0.5f, .order = Deviation::Reversed},
      {.offset = 0.33f, .wobble = 0.33f, .shortEnds = 0.5f, .order = Deviation::Shuffled},
      {.offset = 0.25f, .wobble = 0.25f, .shortEnds = 0.3f, .backwards = true, .order = Deviation::Shuffled},
  };
  // A careful finger and a quick one, in shares of the letter picture a frame: a
  // long stroke in four seconds or in a third of one, on every screen.
  const float kSpeeds[] = {0.004f, 0.05f};
  int total = 0, accepted = 0;
  for (const Board& board : Boards()) {
    int here = 0, hereAccepted = 0;
    for (const CharacterModel& m : guide::kCharacterModels)
      for (size_t t = 0; t < std::size(kTraces); ++t)
        for (float speed : kSpeeds) {
          Rng rng = Rng::For(board.name + Name(m.character) + std::to_string(t));
          const Drawing d = Fingers(board, ChildTrace(m, kTraces[t], rng), speed * board.square.w);
          const bool ok = Accepts(m, d);
          ++here;
          hereAccepted += ok;
          EXPECT_TRUE(ok) << Name(m.character) << " on " << board.name << ", trace " << t << " at " << speed
                          << " of the picture a frame: " << Figures(m, d);
        }
    std::printf("good traces on %s: %d of %d accepted\n", board.name.c_str(), hereAccepted, here);
    total += here;
    accepted += hereAccepted;
  }
  std::printf("good traces: %d of %d accepted\n", accepted, total);
}

TEST(TraceCheckTables, NoKindOfDrawingThatIsNotTracingEarnsAnyCharacter) {
  const Board board = BoardFor(1280, 720, 320, true);
  const eng::RectF all = RegionInPicture(board);
  struct Kind {
    const char* what;
    float speedPx;  // of the finger, a frame
    Drawing (*make)(const CharacterModel&, eng::RectF board, Rng&);
  };
  const Kind kinds[] = {
      {"a grid of dabs over the board", 0, [](const CharacterModel&, eng::RectF b, Rng&) { return DabGrid(b, 0.04f); }},
      {"a coarse grid of dabs", 0, [](const CharacterModel&, eng::RectF b, Rng&) { return DabGrid(b, 0.09f); }},
      {"60 random taps", 0, [](const CharacterModel&, eng::RectF b, Rng& r) { return Taps(b, 60, r); }},
      {"200 taps on the letter's box", 0,
       [](const CharacterModel& m, eng::RectF, Rng& r) { return Taps(GlyphBox(m), 200, r); }},
      {"colouring the board", 6,
       [](const CharacterModel&, eng::RectF b, Rng&) { return Drawing{ZigZag(b, 0.03f, false)}; }},
      {"colouring the board fast", 120,
       [](const CharacterModel&, eng::RectF b, Rng&) { return Drawing{ZigZag(b, 0.03f, false)}; }},
      {"colouring the board up and down", 30,
       [](const CharacterModel&, eng::RectF b, Rng&) { return Drawing{ZigZag(b, 0.03f, true)}; }},
      {"colouring the letter's box", 6,
       [](const CharacterModel& m, eng::RectF, Rng&) { return Drawing{ZigZag(GlyphBox(m), 0.03f, false)}; }},
      {"colouring the letter's box fast", 120,
       [](const CharacterModel& m, eng::RectF, Rng&) { return Drawing{ZigZag(GlyphBox(m), 0.03f, false)}; }},
      {"colouring the letter's box up and down", 30,
       [](const CharacterModel& m, eng::RectF, Rng&) { return Drawing{ZigZag(GlyphBox(m), 0.03f, true)}; }},
      {"colouring the letter's box both ways, coarsely", 30,
       [](const CharacterModel& m, eng::RectF, Rng&) {
         return Drawing{ZigZag(GlyphBox(m), 0.06f, false), ZigZag(GlyphBox(m), 0.06f, true)};
       }},
      {"scribbling over the letter", 6,
       [](const CharacterModel& m, eng::RectF, Rng& r) { return Scribble(GlyphBox(m), 2, 2.5f * Length(m), r); }},
      {"scribbling over the letter fast", 60,
       [](const CharacterModel& m, eng::RectF, Rng& r) { return Scribble(GlyphBox(m), 2, 2.5f * Length(m), r); }},
      {"dabbing along the letter", 0,
       [](const CharacterModel& m, eng::RectF, Rng&) { return AlongTheLetter(m, Along::Dabs); }},
      {"loops along the letter", 6,
       [](const CharacterModel& m, eng::RectF, Rng&) { return AlongTheLetter(m, Along::Loops); }},
      {"zig-zagging across the letter's strokes", 6,
       [](const CharacterModel& m, eng::RectF, Rng&) { return AlongTheLetter(m, Along::Across); }},
  };
  for (const Kind& kind : kinds) {
    std::string earned;
    int count = 0;
    for (const CharacterModel& m : guide::kCharacterModels) {
      Rng rng = Rng::For(kind.what + Name(m.character));
      Drawing d = kind.make(m, all, rng);
      if (kind.speedPx > 0) d = Fingers(board, d, kind.speedPx);
      if (Accepts(m, d)) ++count, earned += Name(m.character) + " (" + Figures(m, d) + ") ";
    }
    std::printf("%s: earns %d of 62 %s\n", kind.what, count, earned.c_str());
    EXPECT_EQ(earned, "") << kind.what;
  }
}

// Pairs that differ only in size: in the letter pictures the lower-case letter is
// the upper-case one made smaller about nearly the same middle, so a forgiving
// trace of one lies on the other.
const std::set<std::pair<char16_t, char16_t>> kSizeOnlyPairs = {
    // v is V at x-height: the same two strokes, meeting at the same foot.
    {u'v', u'V'},
    {u'V', u'v'},
    // x is X at x-height: the same two strokes crossing about the same middle.
    {u'x', u'X'},
    {u'X', u'x'},
};

TEST(TraceCheckTables, AnotherCharactersTraceIsAlmostNeverAccepted) {
  const Board board = BoardFor(1280, 720, 320, true);
  const Deviation child{.offset = 0.25f, .wobble = 0.25f, .shortEnds = 0.3f};
  int pairs = 0, accepted = 0;
  std::string which, listed;
  for (const CharacterModel& drawn : guide::kCharacterModels) {
    Rng rng = Rng::For("confusion" + Name(drawn.character));
    const Drawing d = Fingers(board, ChildTrace(drawn, child, rng), 10);
    EXPECT_TRUE(Accepts(drawn, d)) << Name(drawn.character) << " on its own board: " << Figures(drawn, d);
    for (const CharacterModel& on : guide::kCharacterModels) {
      if (on.character == drawn.character) continue;
      if (kSizeOnlyPairs.count({drawn.character, on.character})) {
        if (Accepts(on, d)) listed += Name(drawn.character) + " on " + Name(on.character) + " ";
        continue;
      }
      ++pairs;
      if (Accepts(on, d)) {
        ++accepted;
        which += Name(drawn.character) + " on " + Name(on.character) + " (" + Figures(on, d) + "), ";
      }
    }
  }
  std::printf("confusion: %d of %d pairs accepted (%.2f %%): %s\n", accepted, pairs, 100.0 * accepted / pairs,
              which.c_str());
  std::printf("accepted of the pairs that differ only in size: %s\n", listed.c_str());
  EXPECT_LE(accepted * 100, pairs) << which;
}

}  // namespace

// The tracing guide: the stroke models against the letter pictures they were made
// from, the forgiving check, and the scene played as a child plays it: the
// demonstration, the dots, tracing a character to its celebration and its star.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <limits>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "TraceTables.h"
#include "common/SettingsKeys.h"
#include "common/TracingGameImageID.h"
#include "common/TracingProgress.h"
#include "engine/FileFaults.h"
#include "engine/Png.h"
#include "engine/UiImage.h"
#include "tracing/DrawManager.h"
#include "tracing/GuideMarks.h"
#include "tracing/SceneLayout.h"
#include "tracing/StrokeGuide.h"
#include "tracing/StrokeModels.h"
#include "tracing/TraceCheck.h"
#include "tracing/ShowMe.h"
#include "tracing/TracingGuide.h"

namespace {

using guide::CharacterModel;
using guide::ModelPoint;

// The stream is not checked here: a file that cannot be opened gives an empty byte vector, and the
// decoder's optional is what a caller tests before using the picture.
std::optional<eng::Image> LoadPicture(const std::string& path) {
  std::ifstream in(std::string(CC_ASSETS_DIR) + "/" + path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return eng::DecodePng(bytes);
}

// Inside the glyph: the letter's light fill, not its darker rim nor the clear background.
bool InGlyph(const eng::Image& img, float x, float y) {
  // Coordinates are shares of the picture's side, rounded to the nearest pixel. In a picture 800
  // wide, 0.5 gives column 400 and 1.0 gives column 800, which is one past the last and so counts
  // as outside. The range check must come before Pixel is read.
  const int px = int(std::lround(x * float(img.width))), py = int(std::lround(y * float(img.height)));
  if (px < 0 || py < 0 || px >= img.width || py >= img.height) return false;
  // A pixel is packed with red in the top byte and alpha in the lowest.
  const std::uint32_t c = img.Pixel(px, py);
  const float r = float(c >> 24), g = float((c >> 16) & 255), b = float((c >> 8) & 255), a = float(c & 255);
  // The weighted sum is the usual brightness of a colour: white gives 255 and passes, an even grey
  // of 180 fails. Alpha is tested as well because a see-through pixel can still hold a bright
  // colour.
  return a > 200 && 0.299f * r + 0.587f * g + 0.114f * b > 185;
}

struct ModelCase {
  char16_t character;
  const char* picture;
  size_t strokes;  // in the common school order; the bars of I and the flag and base of 1 count
};

// Every tracing character, its picture and how many strokes a child is taught.
const ModelCase kModelCases[] = {
    {u'A', "upper_A", 3}, {u'B', "upper_B", 3}, {u'C', "upper_C", 1}, {u'D', "upper_D", 2}, {u'E', "upper_E", 4},
    {u'F', "upper_F", 3}, {u'G', "upper_G", 1}, {u'H', "upper_H", 3}, {u'I', "upper_I", 3}, {u'J', "upper_J", 1},
    {u'K', "upper_K", 2}, {u'L', "upper_L", 1}, {u'M', "upper_M", 2}, {u'N', "upper_N", 2}, {u'O', "upper_O", 1},
    {u'P', "upper_P", 2}, {u'Q', "upper_Q", 2}, {u'R', "upper_R", 2}, {u'S', "upper_S", 1}, {u'T', "upper_T", 2},
    {u'U', "upper_U", 1}, {u'V', "upper_V", 1}, {u'W', "upper_W", 1}, {u'X', "upper_X", 2}, {u'Y', "upper_Y", 2},
    {u'Z', "upper_Z", 1}, {u'a', "lower_a", 2}, {u'b', "lower_b", 2}, {u'c', "lower_c", 1}, {u'd', "lower_d", 2},
    {u'e', "lower_e", 1}, {u'f', "lower_f", 2}, {u'g', "lower_g", 2}, {u'h', "lower_h", 2}, {u'i', "lower_i", 2},
    {u'j', "lower_j", 2}, {u'k', "lower_k", 2}, {u'l', "lower_l", 1}, {u'm', "lower_m", 3}, {u'n', "lower_n", 2},
    {u'o', "lower_o", 1}, {u'p', "lower_p", 2}, {u'q', "lower_q", 2}, {u'r', "lower_r", 2}, {u's', "lower_s", 1},
    {u't', "lower_t", 2}, {u'u', "lower_u", 2}, {u'v', "lower_v", 1}, {u'w', "lower_w", 1}, {u'x', "lower_x", 2},
    {u'y', "lower_y", 2}, {u'z', "lower_z", 1}, {u'1', "digit_1", 3}, {u'2', "digit_2", 1}, {u'3', "digit_3", 1},
    {u'4', "digit_4", 2}, {u'5', "digit_5", 2}, {u'6', "digit_6", 1}, {u'7', "digit_7", 1}, {u'8', "digit_8", 1},
    {u'9', "digit_9", 2}, {u'0', "digit_10", 4},
};

// The size check ties the table to the model list, so a character added to one and not the other
// fails at once. ModelFor then has to find each row's character, and its stroke count has to match
// the table.
TEST(StrokeModels, EveryPointLiesInsideItsGlyphAndEveryStrokeRunsAlongIt) {
  ASSERT_EQ(std::size(kModelCases), guide::kCharacterModels.size());
  for (const ModelCase& c : kModelCases) {
    SCOPED_TRACE(c.picture);
    const CharacterModel* model = guide::ModelFor(c.character);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->strokes.size(), c.strokes);
    EXPECT_GT(model->strokeWidth, 0.05f);
    EXPECT_LT(model->strokeWidth, 0.2f);
    auto img = LoadPicture(std::string("TracingLetters/") + c.picture + ".png");
    ASSERT_TRUE(img) << "picture missing";
    for (size_t s = 0; s < model->strokes.size(); ++s) {
      auto stroke = model->strokes[s];
      ASSERT_GE(stroke.size(), 2u) << "stroke " << s + 1;
      for (ModelPoint p : stroke) EXPECT_TRUE(InGlyph(*img, p.x, p.y)) << "stroke " << s + 1 << " at " << p.x << "," << p.y;
      // Along the stroke, in steps of about a pixel: it never leaves the glyph.
      const float length = guide::StrokeLength(stroke);
      // Samples outside are counted and reported once for the stroke, so one bad curve does not
      // print hundreds of failures. A stroke 0.5 long takes about 400 samples. The last sample may
      // fall just short of the end, but the end point was already checked with the model's own
      // points.
      int outside = 0;
      for (float d = 0; d <= length; d += 1.f / 800) {
        ModelPoint p = guide::PointAlong(stroke, d);
        if (!InGlyph(*img, p.x, p.y)) ++outside;
      }
      EXPECT_EQ(outside, 0) << "stroke " << s + 1 << " leaves the glyph";
    }
  }
  // A character without a model gives null, so callers that pass arbitrary characters must check
  // the result.
  EXPECT_EQ(guide::ModelFor(u' '), nullptr);
  EXPECT_EQ(guide::ModelFor(u'#'), nullptr);
}

TEST(StrokeModels, StartDotsStandClearOfEachOtherOnTheirStrokes) {
  for (const CharacterModel& model : guide::kCharacterModels) {
    SCOPED_TRACE(std::string(1, char(model.character)));
    auto marks = guide::MarksFor(model);
    ASSERT_EQ(marks.size(), model.strokes.size());
    // With a single stroke there is no second dot to compare with, so the first only has to have a
    // size above zero.
    EXPECT_GT(marks[0].diameter, marks.size() > 1 ? marks[1].diameter : 0.f) << "the first dot stands out";
    for (size_t i = 0; i < marks.size(); ++i) {
      // A dot may slide along its stroke to get clear of the others, but no further than 40% of
      // the length, so it still marks the beginning. The small addition allows for float rounding.
      EXPECT_LE(marks[i].along, guide::StrokeLength(model.strokes[i]) * 0.4f + 1e-4f);
      EXPECT_GE(marks[i].arrow.size(), 2u);
      for (size_t j = 0; j < i; ++j) {
        // Each pair is compared once, the later dot against the earlier ones. Two dots are clear
        // when their centres are at least the sum of their radii apart: diameters of 0.10 and 0.08
        // need 0.09.
        const float d = std::hypot(marks[i].dot.x - marks[j].dot.x, marks[i].dot.y - marks[j].dot.y);
        // Clear of each other, unless a stroke is too short to move its dot further.
        if (marks[i].along < guide::StrokeLength(model.strokes[i]) * 0.4f) {
          EXPECT_GE(d, (marks[i].diameter + marks[j].diameter) / 2 - 1e-3f) << "dots " << j + 1 << " and " << i + 1;
        }
      }
    }
  }
}

// ---- the forgiving check ----

std::vector<ModelPoint> Shifted(std::span<const ModelPoint> stroke, float dx, float dy, bool reversed = false) {
  // Builds a moved copy and leaves the model as it is. Reversing changes only the order of the
  // points, so the same line is drawn from its other end.
  std::vector<ModelPoint> out;
  for (ModelPoint p : stroke) out.push_back({p.x + dx, p.y + dy});
  if (reversed) std::reverse(out.begin(), out.end());
  return out;
}

// Even rows run from x0 to x1 and odd rows come back, so each row begins on the side where the
// last one ended and the whole is one unbroken line. A value of 3 for rows gives four lines and
// eight points. It must be above zero, as the height is divided by it.
std::vector<ModelPoint> Scribble(float x0, float y0, float x1, float y1, int rows) {
  std::vector<ModelPoint> out;
  for (int r = 0; r <= rows; ++r) {
    const float y = y0 + (y1 - y0) * float(r) / float(rows);
    out.push_back({r % 2 ? x1 : x0, y});
    out.push_back({r % 2 ? x0 : x1, y});
  }
  return out;
}

TEST(TraceCheck, CountsWhatAChildsFingerDoesAndNotWhatItDoesElsewhere) {
  struct Case {
    const char* what;
    char16_t character;
    float offsetWidths;  // the trace moved right by this many glyph stroke widths
    bool reversed;
    bool lastStroke;     // the last model stroke is traced too
    bool colourBoard;    // the letter's box coloured over as well
    bool traced;
  };
  // The shifts lie on both sides of what is forgiven: C still counts at 0.6 of a stroke width, E
  // no longer counts at 2.0. The last row has each stroke of H traced exactly, so it shows that
  // covering the model is not enough when much of the ink lies elsewhere.
  const Case cases[] = {
      {"along the model", u'E', 0, false, true, false, true},
      {"along the model, every stroke backwards", u'E', 0, true, true, false, true},
      {"half a stroke width beside it", u'E', 0.5f, false, true, false, true},
      {"one character, one stroke", u'C', 0.6f, false, true, false, true},
      {"a digit of four strokes", u'0', 0.3f, false, true, false, true},
      {"a stroke left out", u'E', 0, false, false, false, false},
      {"two stroke widths beside it", u'E', 2.0f, false, true, false, false},
      {"traced, but the letter coloured over too", u'H', 0, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CharacterModel& model = *guide::ModelFor(c.character);
    guide::TraceCheck check(model);
    // Turns stroke widths into shares of the picture: 0.5 of a width of 0.1 moves the trace by
    // 0.05.
    const float dx = c.offsetWidths * model.strokeWidth;
    // Leaving out the last stroke of E feeds three of its four.
    const size_t n = model.strokes.size() - (c.lastStroke ? 0 : 1);
    for (size_t s = 0; s < n; ++s) check.AddStroke(Shifted(model.strokes[s], dx, 0, c.reversed));
    // Thirty-one lines over a height of 0.7 lie about 0.023 apart, less than half the narrowest
    // stroke width the models may have, so the box is filled without gaps.
    if (c.colourBoard) check.AddStroke(Scribble(0.25f, 0.15f, 0.75f, 0.85f, 30));
    EXPECT_EQ(check.Traced(), c.traced) << "near share " << check.NearShare();
  }
}

TEST(TraceCheck, AScribbleBesideTheLetterMissesItChangesNothingAndClearStartsAfresh) {
  const CharacterModel& model = *guide::ModelFor(u'I');
  guide::TraceCheck check(model);
  // AddStroke returns true for a miss, not for success: ink that does not follow the letter gives
  // true, while a stroke along the model gives false.
  EXPECT_TRUE(check.AddStroke(Scribble(0.02f, 0.45f, 0.14f, 0.55f, 3)));  // at the left edge of the picture
  EXPECT_TRUE(check.AddStroke(std::vector<ModelPoint>{{0.9f, 0.9f}})) << "a dab away from it misses it too";
  // No points at all is not a miss either, so an empty stroke cannot add to a run of misses.
  EXPECT_FALSE(check.AddStroke(std::vector<ModelPoint>{}));
  for (size_t s = 0; s < model.strokes.size(); ++s) EXPECT_EQ(check.Covered(s), 0.f);
  // The two misses are still behind this trace. It must count in full all the same, so a miss may
  // not weigh against the ink that follows the letter.
  for (auto stroke : model.strokes) EXPECT_FALSE(check.AddStroke(Shifted(stroke, 0, 0)));
  EXPECT_TRUE(check.Traced());
  check.Clear();
  EXPECT_FALSE(check.Traced());
  // Tracing one stroke again tells whether Clear dropped the coverage of the other two; had it
  // stayed, the letter would count as traced here.
  check.AddStroke(Shifted(model.strokes[0], 0, 0));
  EXPECT_FALSE(check.Traced()) << "only one of three strokes since the clear";
}

TEST(TraceCheck, PointsNoFingerMakesChangeNothing) {
  const CharacterModel& model = *guide::ModelFor(u'L');
  guide::TraceCheck check(model);
  const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
  // Points that are not finite are dropped, which leaves nothing, so the answer is the same as for
  // an empty stroke.
  EXPECT_FALSE(check.AddStroke(std::vector<ModelPoint>{{nan, 0.5f}, {inf, -inf}}));
  // A line from far away across the letter: judged only where it passes the letter.
  EXPECT_TRUE(check.AddStroke(std::vector<ModelPoint>{{-900.f, 0.5f}, {900.f, 0.5f}}));
  // 1e30 is a finite number, so a test for infinity alone lets it through, yet its square is too
  // large for a float. What is left to judge is the dab at the other end.
  EXPECT_TRUE(check.AddStroke(std::vector<ModelPoint>{{1e30f, 1e30f}, {0.9f, 0.1f}})) << "a dab away from it";
  // The long line did cross the letter, yet coverage is exactly zero: a stroke judged a miss adds
  // nothing, not even where it touched.
  EXPECT_EQ(check.Covered(0), 0.f);
  for (auto stroke : model.strokes) check.AddStroke(Shifted(stroke, 0, 0));
  EXPECT_TRUE(check.Traced()) << "what missed is set aside";
}

// ---- the progress file ----

TEST(TracingProgressFile, ReadsOnlyWhatItWrites) {
  struct Case {
    std::string bytes;
    bool ok;
    size_t count;
  };
  // The accepted form is the header line, then one line of characters, with the last newline
  // optional. Upper and lower case are different characters. Another version number, an unknown
  // character, a repeated one or a second line refuses the whole file instead of keeping the good
  // part. The length 24 is the 20 bytes of the header line plus 4; without it the string would end
  // at the zero byte and become a valid file holding just A.
  const Case cases[] = {
      {"CrayonCornerStars 1\nABa70\n", true, 5},
      {"CrayonCornerStars 1\n\n", true, 0},
      {"CrayonCornerStars 1\nAB", true, 2},
      {"CrayonCornerStars 1\n", true, 0},
      {"CrayonCornerStars 2\nAB\n", false, 0},
      {"CrayonCornerStars 1\nA#\n", false, 0},
      {"CrayonCornerStars 1\nAA\n", false, 0},
      {"CrayonCornerStars 1\nAB\nC\n", false, 0},
      {std::string("CrayonCornerStars 1\nA\0B\n", 24), false, 0},
      {"", false, 0},
      {"CrayonCornerStars 1\n" + std::string(300, 'A'), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.substr(0, 40));
    auto traced = tracing_progress::Parse(
        std::span(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size()));
    // This has to be an ASSERT, since the lines after it read the parsed value.
    ASSERT_EQ(traced.has_value(), c.ok);
    if (traced) {
      EXPECT_EQ(traced->size(), c.count);
      // Encoding what was parsed and parsing it again must give the same set, the empty one
      // included.
      EXPECT_EQ(tracing_progress::Parse(tracing_progress::Encode(*traced)), traced) << "round trip";
    }
  }
}

// ---- the scene, played ----

class TracingGuidePlay : public ::testing::Test {
 protected:
  // The scene takes its character from this setting, so it is written before the load. Each call
  // also begins a new visit, with its own demonstration and its own celebration.
  void Open(int id) {
    h.e().settings().SetInt(keys::TracingingGameImageId, id);
    h.Load("TracingGame");
    h.Frames(2);
  }
  // Manager and Guide look their object up on each call, so a test does not hold a reference from
  // before a Load or Restart. Both need the tracing scene to be loaded.
  DrawManager& Manager() { return *h.Get<DrawManager>("DrawManager"); }
  guide::TracingGuide& Guide() { return *h.Get<guide::TracingGuide>("TracingGuide"); }
  // Uses the letter's present rectangle on the screen, so model points land on the glyph whatever
  // the layout.
  eng::Vec2 OnScreen(ModelPoint p) { return guide::FromPicture(guide::PictureSquare(h.Rect("AlphabetLetter")), p); }
  // Draws along a model stroke, moved by (dx, dy) in the picture's frame.
  void Trace(std::span<const ModelPoint> stroke, float dx = 0, float dy = 0) {
    // The stroke must have at least one point, since its first and last are where the finger goes
    // down and comes up.
    h.Down(OnScreen({stroke[0].x + dx, stroke[0].y + dy}));
    for (ModelPoint p : stroke) h.Move(OnScreen({p.x + dx, p.y + dy}));
    h.Up(OnScreen({stroke.back().x + dx, stroke.back().y + dy}));
  }
  void TraceAll(float dx = 0, float dy = 0) {
    // Follows the character shown now, so after a tap on the case or next button it traces the new
    // one.
    for (auto stroke : guide::ModelFor(Manager().CurrentCharacter)->strokes) Trace(stroke, dx, dy);
    h.Frames(1);
  }
  // Reads through the engine's data store and not straight from the disk, so a star still waiting
  // to be written is included. AStarTheDiskRefusesIsShownAndStoredLater depends on that.
  tracing_progress::Traced Stars() { return tracing_progress::Load(h.e().data(), h.log); }
  // Whether `parent` (shown or on the hidden side of the menu) has a child `name`.
  bool HasChild(const std::string& parent, const std::string& name) {
    // Goes through a snapshot of the world's ids, where an id may have no object any more, hence
    // the null checks. A parent without the child does not end the search, as another object may
    // have the same name.
    for (eng::ObjectId p : h.world().Snapshot()) {
      eng::GameObject* o = h.world().Get(p);
      if (!o || o->name() != parent) continue;
      for (eng::ObjectId id : o->children())
        if (h.world().Get(id) && h.world().Get(id)->name() == name) return true;
    }
    return false;
  }

  // gtest builds a new fixture for each test, so no stars or strokes pass from one test to the
  // next. Within a test, Restart keeps what was stored and drops what was only in memory.
  GameHarness h;
};

TEST_F(TracingGuidePlay, TracingAlongTheModelCelebratesOnceAndStarsTheCard) {
  struct Case {
    int id;
    bool lowerCase;
    char16_t character;
    const char* card;
    const char* star;
  };
  const Case cases[] = {
      {TGID_C, false, u'C', "carousel_003", "TracedStar"},       // one stroke
      {TGID_E, true, u'e', "carousel_005", "TracedStarLower"},   // lower case
      {TGID_H, false, u'H', "carousel_008", "TracedStar"},       // several strokes
      {TGID_4, false, u'4', "carousel_104", "TracedStar"},       // a digit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    Open(c.id);
    if (c.lowerCase) h.TapObject("CaseButton");
    h.Frames(1);
    ASSERT_EQ(Manager().CurrentCharacter, c.character);
    ASSERT_TRUE(h.Find("StartDot1"));
    EXPECT_EQ(h.Get<eng::UiImage>("StartDot1")->color.a, 1.f);
    Trace(guide::ModelFor(c.character)->strokes[0]);
    // The dot is looked at after one stroke and before TraceAll, so the fading belongs to that
    // stroke and not to the finished letter. TraceAll then goes over the first stroke again, which
    // does no harm.
    h.Frames(1);
    EXPECT_LT(h.Get<eng::UiImage>("StartDot1")->color.a, 1.f) << "a traced stroke's dot fades";
    TraceAll();
    EXPECT_TRUE(h.Find("Celebration")) << "the celebration plays once the letter is traced";
    EXPECT_TRUE(Stars().count(c.character));
    h.Wait(3);
    EXPECT_FALSE(h.Find("Celebration")) << "and goes when it is done";
    TraceAll();
    EXPECT_FALSE(h.Find("Celebration")) << "once per visit";
  }
  // The restart makes the menu build its stars from the stored progress.
  h.Restart();
  h.Load("TracingGameMenu");
  h.Frames(2);
  for (const Case& c : cases) {
    EXPECT_TRUE(HasChild(c.card, c.star)) << c.card;
    // Upper and lower case earn separate stars: e gives carousel_005 the lower star and not the
    // other. Names are compared whole, because stars still to win also have names that begin with
    // TracedStar.
    EXPECT_FALSE(HasChild(c.card, std::string(c.star) == "TracedStar" ? "TracedStarLower" : "TracedStar")) << c.card;
  }
  EXPECT_FALSE(HasChild("carousel_001", "TracedStar"));
}

TEST_F(TracingGuidePlay, AStrokeThatMissesPulsesTheNextDotAndTwoInARowShowTheWayAgain) {
  Open(TGID_T);
  const guide::CharacterModel& t = *guide::ModelFor(u'T');
  const float w = t.strokeWidth;
  const eng::RectF area = h.Rect("DrawArea"), letter = guide::PictureSquare(h.Rect("AlphabetLetter"));
  // Beside the letter: the board's left part, away from the glyph.
  auto miss = [&](int i) {
    // Screen y grows upwards, so this runs from low on the board's left side up to just beside the
    // letter. Each i raises the start and lowers the end by 20, so the misses do not lie on top of
    // each other.
    h.Drag({area.x + 30, area.y + 50 + float(i) * 20}, {letter.x - 30, area.Top() - 40 - float(i) * 20}, 8);
    h.Frames(1);
  };
  // Sounds made while the scene opened would otherwise be taken for the miss's own.
  h.e().audio().ClearHistory();
  miss(0);
  EXPECT_FALSE(h.Find("ShowMe")) << "the first touch stopped the demonstration";
  EXPECT_EQ(Guide().pulsingDot(), "StartDot1") << "where to begin";
  EXPECT_GT(h.Object("StartDot1")->localScale().x, 1.f);
  EXPECT_TRUE(h.e().audio().History().empty()) << "a miss makes no sound";
  h.Wait(guide::TracingGuide::kPulseSeconds);
  EXPECT_EQ(Guide().pulsingDot(), "");
  EXPECT_EQ(h.Object("StartDot1")->localScale().x, 1.f) << "the dot settles back";
  // A stroke that follows the letter ends the run of misses; the next miss points
  // at the stroke still to trace.
  Trace(t.strokes[0], 0.3f * w, 0);
  h.Frames(1);
  EXPECT_EQ(Guide().pulsingDot(), "");
  // The count began again with the good stroke, so this is the second miss in all but the first in
  // a row, and it only pulses a dot. The next one makes two.
  miss(1);
  EXPECT_EQ(Guide().pulsingDot(), "StartDot2");
  EXPECT_FALSE(h.Find("ShowMe"));
  miss(2);
  EXPECT_TRUE(h.Find("ShowMe")) << "two misses in a row: the way is shown again";
  EXPECT_FALSE(h.Find("Celebration"));
  // Three misses and the one good stroke.
  EXPECT_EQ(Manager().DrawnLinesXposition.size(), 4u) << "the misses are drawn as ever";
  // Shown the way, the child traces the rest: the misses do not stand in the way.
  Trace(t.strokes[1], 0.3f * w, -0.3f * w);
  h.Frames(1);
  EXPECT_TRUE(h.Find("Celebration"));
}

TEST_F(TracingGuidePlay, StrokesOfEarlierVisitsShowButDoNotCount) {
  Open(TGID_L);
  TraceAll();
  ASSERT_TRUE(h.Find("Celebration"));
  h.Restart();
  Open(TGID_L);
  // L has a single stroke, so one stored line shows that the drawing came back whole.
  ASSERT_EQ(Manager().DrawnLinesXposition.size(), 1u);
  h.Frames(5);
  EXPECT_FALSE(h.Find("Celebration")) << "reopening a traced letter does not celebrate at once";
  // A new stroke makes the guide judge the letter again. If the restored line counted, this
  // harmless mark at the board's edge would set off the celebration.
  h.Drag(h.PointIn("DrawArea", 0.05f, 0.5f), h.PointIn("DrawArea", 0.08f, 0.6f), 4);
  h.Frames(1);
  EXPECT_FALSE(h.Find("Celebration"));
  // Reset clears the drawing, not the star.
  h.TapObject("ResetButton");
  h.Frames(1);
  EXPECT_TRUE(Stars().count(u'L'));
  TraceAll();
  EXPECT_TRUE(h.Find("Celebration")) << "traced again in this visit";
}

TEST_F(TracingGuidePlay, TheDemonstrationPlaysOnOpeningStopsOnATouchAndReplaysFromTheCard) {
  Open(TGID_A);
  EXPECT_TRUE(h.Find("ShowMe"));
  h.Wait(1);
  ASSERT_TRUE(h.Find("ShowMe"));
  // Only the press has happened at this point: the demonstration stops before the finger moves or
  // lifts.
  h.Down(h.PointIn("DrawArea", 0.1f, 0.5f));
  EXPECT_FALSE(h.Find("ShowMe")) << "the first touch on the board stops it";
  h.Move(h.PointIn("DrawArea", 0.12f, 0.55f));
  h.Up(h.PointIn("DrawArea", 0.12f, 0.55f));
  EXPECT_EQ(Manager().DrawnLinesXposition.size(), 1u) << "and draws as always";
  h.TapObject("LetterCard");
  h.Frames(1);
  EXPECT_TRUE(h.Find("ShowMe")) << "a tap on the letter card shows it again";
  // It plays out by itself and leaves no stroke.
  h.Wait(guide::ShowMe::TotalSeconds(*guide::ModelFor(u'A')) + 0.1);
  EXPECT_FALSE(h.Find("ShowMe"));
  // Still the child's one line, so the demonstration adds nothing to the drawing.
  EXPECT_EQ(Manager().DrawnLinesXposition.size(), 1u);
  h.Wait(2.5);  // the lift's star effect has gone too
  // The engine draws only when something changes, so thirty frames without a new drawing mean that
  // no animation is still running.
  const auto drawn = h.e().framesDrawn();
  h.Frames(30);
  EXPECT_EQ(h.e().framesDrawn(), drawn) << "once played, the guide leaves the screen at rest";
  // The next character is a new visit: it is shown again.
  h.TapObject("NextButton");
  h.Frames(1);
  EXPECT_TRUE(h.Find("ShowMe"));
  EXPECT_TRUE(h.Find("StartDot3")) << "B has three strokes";
}

TEST_F(TracingGuidePlay, TheProgressSurvivesARestartAndADamagedCopy) {
  Open(TGID_O);
  TraceAll();
  h.Restart();
  EXPECT_TRUE(Stars().count(u'O'));
  ASSERT_TRUE(h.e().data().WriteAtomic(tracing_progress::kFileName,
                                       std::vector<std::uint8_t>{'g', 'a', 'r', 'b', 'a', 'g', 'e'}));
  h.Restart();
  // Cleared so that the count below covers this load alone.
  h.log.Clear();
  h.Load("TracingGameMenu");
  h.Frames(2);
  EXPECT_FALSE(HasChild("carousel_015", "TracedStar")) << "a damaged file means no stars";
  int lines = 0;
  // Each matching line adds one, and exactly one is wanted: the damage is reported, but not again
  // for each card.
  for (const std::string& l : h.log.Lines()) lines += l.find("TracingStars") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(h.e().data().Exists(std::string(tracing_progress::kFileName) + ".damaged")) << "kept aside";
  Open(TGID_X);
  TraceAll();
  // X alone: the new file starts from nothing, and O does not come back from the damaged copy.
  EXPECT_EQ(Stars(), tracing_progress::Traced{u'X'});
  // A second damaged file is kept beside the first, which stays as it was.
  ASSERT_TRUE(h.e().data().WriteAtomic(tracing_progress::kFileName, std::vector<std::uint8_t>{'t', 'o', 'r', 'n'}));
  h.Restart();
  // This must come before the two reads below, since loading the damaged file is what sets it
  // aside.
  EXPECT_TRUE(Stars().empty());
  const std::string aside = std::string(tracing_progress::kFileName) + ".damaged";
  EXPECT_EQ(h.e().data().ReadAll(aside), (std::vector<std::uint8_t>{'g', 'a', 'r', 'b', 'a', 'g', 'e'}));
  EXPECT_EQ(h.e().data().ReadAll(aside + ".2"), (std::vector<std::uint8_t>{'t', 'o', 'r', 'n'}));
}

// A star the disk refuses is kept: the menu shows it, and the first save point
// after the disk takes writes again stores it.
TEST_F(TracingGuidePlay, AStarTheDiskRefusesIsShownAndStoredLater) {
  bool full = true;
  // The hook answers with an error number to make a write fail, or 0 to let it through. Only the
  // star file is refused, so other files are stored as usual. The flag is captured by reference,
  // so clearing it later frees the disk without a new hook.
  h.e().data().SetFaultHook([&full](eng::FileStep step, std::string_view name) {
    return full && step == eng::FileStep::BeforeWrite && name == tracing_progress::kFileName ? ENOSPC : 0;
  });
  Open(TGID_O);
  TraceAll();
  // Asks the file system itself, because the data store would also answer for what it still holds
  // in memory.
  EXPECT_FALSE(std::filesystem::exists(h.dataDir() / tracing_progress::kFileName));
  h.Load("TracingGameMenu");
  h.Frames(2);
  EXPECT_TRUE(HasChild("carousel_015", "TracedStar")) << "the star the child earned is shown";
  Open(TGID_X);
  TraceAll();  // the file read while the disk is full holds O already
  EXPECT_EQ(Stars(), (tracing_progress::Traced{u'O', u'X'}));
  full = false;
  h.Load("TracingGameMenu");  // a save point
  EXPECT_FALSE(h.e().data().HasUnsaved());
  // After the restart nothing is left in memory, so both stars must have reached the disk.
  h.Restart();
  EXPECT_EQ(Stars(), (tracing_progress::Traced{u'O', u'X'}));
}

}  // namespace

// ---- the check through the scene, on every screen ----

namespace {

// Plays a drawing made in the letter picture's frame through the scene's input, the
// finger moving `speed` of the picture's side a frame.
void PlayDrawing(GameHarness& h, const tables::Drawing& drawing, float speed) {
  // Taken once for the whole drawing, as the letter does not move while the finger draws.
  const eng::RectF square = guide::PictureSquare(h.Rect("AlphabetLetter"));
  const tables::Board board{"", square, {-1e6f, -1e6f, 2e6f, 2e6f}};  // the scene holds the points itself
  for (const tables::Path& path : drawing) {
    // The speed becomes pixels a frame: 0.02 of a square 500 wide is 10. The path must give at
    // least one point, since the first and last are used below.
    const tables::Path points = tables::Finger(board, path, speed * square.w);
    h.Down(guide::FromPicture(square, points.front()));
    for (size_t i = 1; i < points.size(); ++i) h.Move(guide::FromPicture(square, points[i]));
    h.Up(guide::FromPicture(square, points.back()));
  }
  h.Frames(1);
}

TEST(TracingCheckOnEveryScreen, AChildsTraceCelebratesAndColouringOrTappingDoesNot) {
  struct Screen {
    int w, h;
  };
  const Screen screens[] = {{480, 320}, {854, 480}, {1280, 720}, {1920, 1080}, {2560, 1600}, {1024, 768}};
  struct Character {
    int id;
    bool lowerCase;
    char16_t c;
  };
  // Many strokes with sharp corners, a descender, a dot, and a digit of four strokes.
  const Character characters[] = {
      {TGID_M, false, u'M'}, {TGID_G, true, u'g'}, {TGID_I, true, u'i'}, {TGID_10, false, u'0'}};
  const tables::Deviation child{
      .offset = 0.33f, .wobble = 0.33f, .shortEnds = 0.5f, .order = tables::Deviation::Shuffled};
  for (const Screen& s : screens) {
    const std::string name = std::to_string(s.w) + "x" + std::to_string(s.h);
    SCOPED_TRACE(name);
    // A new harness for each screen, so stars and strokes from one size cannot help the next.
    GameHarness h({.width = s.w, .height = s.h, .platform = eng::Platform::Android});
    // A failed ASSERT in here leaves only this lambda, and the loop goes on with the failure
    // recorded.
    auto open = [&](const Character& c) {
      h.e().settings().SetInt(keys::TracingingGameImageId, c.id);
      h.Load("TracingGame");
      h.Frames(2);
      if (c.lowerCase) h.TapObject("CaseButton");
      h.Frames(1);
      ASSERT_EQ(h.Get<DrawManager>("DrawManager")->CurrentCharacter, c.c);
    };
    for (const Character& c : characters) {
      open(c);
      // Seeded from the screen and the character, such as 480x320M, so each pair gets its own
      // wobble and a failure can be repeated.
      tables::Rng rng = tables::Rng::For(name + char(c.c));
      PlayDrawing(h, tables::ChildTrace(*guide::ModelFor(c.c), child, rng), 0.02f);
      EXPECT_TRUE(h.Find("Celebration")) << char(c.c);
    }
    const Character o{TGID_O, false, u'O'};
    open(o);
    const eng::RectF region = tracing_layout::StrokeRegion(h.Rect("DrawArea"));
    const eng::RectF square = guide::PictureSquare(h.Rect("AlphabetLetter"));
    // Screen y grows upwards and picture y downwards, so the region's top left corner becomes the
    // low corner and its bottom right the high one. That keeps the width and height below
    // positive.
    const guide::ModelPoint lo = guide::ToPicture(square, {region.x, region.Top()});
    const guide::ModelPoint hi = guide::ToPicture(square, {region.Right(), region.y});
    const eng::RectF board{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    // This and the two drawings after it pile up in one visit without a reset, so they must fail
    // to count together as well as singly. The colouring moves ten times as fast as a trace
    // because it has the whole board to cover.
    PlayDrawing(h, {tables::ZigZag(board, 0.03f, false)}, 0.2f);
    tables::Rng rng = tables::Rng::For(name + "taps");
    PlayDrawing(h, tables::Taps(board, 60, rng), 0.02f);
    PlayDrawing(h, tables::DabGrid(tables::GlyphBox(*guide::ModelFor(u'O')), 0.06f), 0.02f);
    EXPECT_FALSE(h.Find("Celebration")) << "colouring and tapping";
    // The digit 0 traced above is a different character from the letter O, so its star does not
    // get in the way of this check.
    EXPECT_FALSE(tracing_progress::Load(h.e().data(), h.log).count(u'O'));
  }
}

}  // namespace

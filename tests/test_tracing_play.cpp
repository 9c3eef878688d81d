// The tracing scene played as a child plays it: drags on the board, taps on the
// toolbar, and new runs of the game on the same data folder.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameHarness.h"
#include "engine/FloatListCodec.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "menus/TracingGameMenuScript.h"
#include "common/SettingsKeys.h"
#include "strokes/DrawLine.h"
#include "tracing/DrawManager.h"
#include "tracing/TraceGameUICanvasScript.h"

namespace {

using eng::Vec2;

// Base of the TEST_F cases below. The test framework builds a new fixture, and so a new harness,
// for each test, and what has to outlive a run inside one test goes through Reopen. Tests act
// through the helpers for dragging and tapping, then check both sides of a stroke: the live
// DrawLine objects from Strokes() and the stored lists from File().
class TracingPlay : public ::testing::Test {
 protected:
  // The framework constructs the fixture without arguments, so these tests run with the harness's
  // default options. Tests that need another screen size build their own GameHarness instead, as
  // the TracingScreens ones do.
  explicit TracingPlay(GameHarness::Options o = {}) : h(o) {}

  // Opens the scene as the tracing menu would, on item `id` (-1: nothing stored).
  void Open(int id) {
    // With -1 no setting is written, but none is cleared either: a choice stored by an earlier
    // Open in the same test stays in force.
    if (id != -1) h.e().settings().SetInt(keys::TracingingGameImageId, id);
    h.Load("TracingGame");
    h.Frames(2);
  }
  // Restarts before opening, so strokes found afterwards were rebuilt from the files and not left
  // over in memory. Copy whatever you need from Strokes() first, because its pointers belong to
  // the run that ends here.
  void Reopen(int id) {
    h.Restart();
    Open(id);
  }
  DrawManager& Manager() { return *h.Get<DrawManager>("DrawManager"); }
  std::string Label() { return h.Get<eng::UiText>("DisplayText")->text; }
  int LabelSize() { return h.Get<eng::UiText>("DisplayText")->fontSize; }

  // Collects the strokes a child would see now. Objects that are hidden or already marked for
  // destruction are skipped, so the list is right straight after a reset or a character change,
  // even while the old objects still exist. Any active object with a DrawLine counts, not only
  // those named ALine. The pointers are borrowed from the world, so fetch them again after a step
  // that may destroy strokes.
  std::vector<DrawLine*> Strokes() {
    std::vector<DrawLine*> out;
    for (eng::ObjectId id : h.world().Snapshot())
      if (auto* o = h.world().Get(id); o && o->activeInHierarchy() && !o->destroyPending())
        if (auto* dl = o->Get<DrawLine>()) out.push_back(dl);
    return out;
  }
  // An absent file gives nullopt, which keeps it apart from a file that is there but holds no
  // strokes. The outer list has one entry per stroke.
  std::optional<eng::FloatLists> File(const std::string& name) {
    auto bytes = h.e().data().ReadAll(name);
    if (!bytes) return std::nullopt;
    return eng::DecodeFloatLists(*bytes);
  }
  // Gives 0 for an absent file as well, so use HasAnyFile when the test is about the file being
  // gone.
  size_t FileStrokes(const std::string& name) {
    auto lists = File(name);
    return lists ? lists->size() : 0;
  }
  // True only when the X, Y and colour files are all there. Its negation is weak, since it also
  // holds when just one of the three is missing.
  bool HasFiles(const std::string& key) {
    auto& d = h.e().data();
    return d.Exists("LineDataX" + key) && d.Exists("LineDataY" + key) && d.Exists("LineColor" + key);
  }
  // The check to negate when nothing may be left: false here means that all three files are
  // absent.
  bool HasAnyFile(const std::string& key) {
    auto& d = h.e().data();
    return d.Exists("LineDataX" + key) || d.Exists("LineDataY" + key) || d.Exists("LineColor" + key);
  }
  Vec2 In(float fx, float fy) { return h.PointIn("DrawArea", fx, fy); }
  void DragIn(float fx1, float fy1, float fx2, float fy2, int moves = 10) { h.Drag(In(fx1, fy1), In(fx2, fy2), moves); }
  // Runs one more frame after the tap, so that labels, strokes and files can be checked at once.
  void Tap(const std::string& name) {
    h.TapObject(name);
    h.Frames(1);
  }
  // Searches the whole log for the word "failed" after a space, so one such line from any earlier
  // step of the test is enough to return false.
  bool NoFrameFailed() {
    for (const std::string& line : h.log.Lines())
      if (line.find(" failed") != std::string::npos) return false;
    return true;
  }

  GameHarness h;
};

// Follows one stroke from the finger to the disk: the points in DrawLine, the same number in the
// line renderer, then the three files. DragIn makes 10 moves by default, which is where the 10 in
// each count comes from.
TEST_F(TracingPlay, DragDrawsAStrokeAndLiftingWritesTheCharactersFiles) {
  Open(TGID_A);
  ASSERT_TRUE(Strokes().empty());
  DragIn(0.3f, 0.5f, 0.7f, 0.5f);
  auto strokes = Strokes();
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_EQ(strokes[0]->gameObject().name(), "ALine");
  EXPECT_TRUE(strokes[0]->HasLineEnded);
  EXPECT_EQ(strokes[0]->pointsList.size(), 10u);  // one point per frame the finger moved
  auto* line = strokes[0]->gameObject().Get<eng::LineRenderer>();
  EXPECT_EQ(line->positionCount(), 10);
  EXPECT_EQ(line->sortingLayerName, "Layer2");

  // The three files run in parallel: entry i of each belongs to stroke i, and within a stroke the
  // X and Y lists pair up by point.
  auto x = File("LineDataXAA"), y = File("LineDataYAA"), c = File("LineColorAA");
  ASSERT_TRUE(x && y && c);
  ASSERT_EQ(x->size(), 1u);
  ASSERT_EQ((*x)[0].size(), 10u);
  EXPECT_EQ((*y)[0].size(), 10u);
  EXPECT_EQ((*x)[0].back(), strokes[0]->pointsList.back().x);
  EXPECT_EQ((*y)[0].back(), strokes[0]->pointsList.back().y);
  // A stroke's colour is stored as red, green and blue, with no alpha.
  eng::Color chosen = Manager().ColorSelected;
  EXPECT_EQ((*c)[0], (std::vector<float>{chosen.r, chosen.g, chosen.b}));
  EXPECT_FALSE(HasAnyFile("A"));  // upper case never uses the single-letter name
}

// The two strokes differ in pencil, direction and number of moves (10 and 6), so a mix-up of their
// order, points or colours on reloading would show.
TEST_F(TracingPlay, ANewRunRedrawsTheSameStrokes) {
  Open(TGID_A);
  DragIn(0.3f, 0.5f, 0.7f, 0.5f);
  h.TapObject("Pencil8");
  h.Wait(0.5);
  DragIn(0.5f, 0.2f, 0.5f, 0.8f, 6);
  std::vector<std::vector<eng::Vec3>> drawn;
  // The positions are copied by value here, because the renderers they come from do not outlast
  // the restart.
  for (DrawLine* s : Strokes()) drawn.push_back(s->gameObject().Get<eng::LineRenderer>()->positions());
  ASSERT_EQ(drawn.size(), 2u);

  Reopen(TGID_A);
  auto strokes = Strokes();
  ASSERT_EQ(strokes.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    auto* line = strokes[i]->gameObject().Get<eng::LineRenderer>();
    EXPECT_EQ(line->positions(), drawn[i]) << "stroke " << i;
    EXPECT_TRUE(strokes[i]->HasLineEnded);
  }
  EXPECT_EQ(strokes[1]->gameObject().Get<eng::LineRenderer>()->startColor, eng::Rgb255(30, 100, 230));
  // A rebuilt stroke never follows the finger again.
  h.Drag(In(0.1f, 0.9f), In(0.9f, 0.1f));
  EXPECT_EQ(strokes[0]->gameObject().Get<eng::LineRenderer>()->positions(), drawn[0]);
}

// Draws on A, then on a, then on A again. The count of 2 before the reset shows that the second
// upper-case stroke was added to the one reloaded from the files and did not replace it.
TEST_F(TracingPlay, ResetRemovesTheStrokesAndTheFilesOfThisCaseOnly) {
  Open(TGID_A);
  DragIn(0.3f, 0.5f, 0.7f, 0.5f);
  Tap("CaseButton");
  DragIn(0.3f, 0.3f, 0.7f, 0.3f);
  Tap("CaseButton");
  DragIn(0.3f, 0.7f, 0.7f, 0.7f);
  ASSERT_EQ(FileStrokes("LineDataXAA"), 2u);
  Tap("ResetButton");
  EXPECT_TRUE(Strokes().empty());
  EXPECT_FALSE(HasAnyFile("AA"));
  // The manager's list in memory has to empty together with the files, not only the objects on the
  // board.
  EXPECT_TRUE(Manager().DrawnLinesXposition.empty());
  EXPECT_TRUE(HasFiles("a"));  // the other case keeps its tracing
  Reopen(TGID_A);
  EXPECT_TRUE(Strokes().empty());
}

// Where the finger goes down decides. This drag starts 30 pixels left of the area and ends well
// inside it, yet it leaves no stroke, no file and no star.
TEST_F(TracingPlay, ADragFromOutsideTheAreaDrawsNothing) {
  Open(TGID_B);
  eng::RectF area = h.Rect("DrawArea");
  h.Drag({area.x - 30, area.y + area.h / 2}, In(0.6f, 0.5f));
  EXPECT_TRUE(Strokes().empty());
  EXPECT_FALSE(HasAnyFile("BB"));
  EXPECT_FALSE(h.world().FindWithTag("ParticleSystem"));
}

TEST_F(TracingPlay, ADragThatLeavesTheAreaEndsAtTheClampedEdgePoint) {
  Open(TGID_B);
  eng::RectF area = h.Rect("DrawArea");
  Vec2 start = In(0.5f, 0.5f);
  h.Down(start);
  // Each step is a seventh of the area's width. From the middle, three steps cover 3/7, less than
  // the half that is available, and the fourth reaches 4/7 and is out. That gives three points
  // inside and one clamped point, four in all.
  for (int i = 1; i <= 10; ++i) h.Move({start.x + float(i) * area.w / 7, start.y});  // out at the fourth step
  h.Move(In(0.4f, 0.4f));  // coming back does not continue the stroke
  h.Up(In(0.4f, 0.4f));
  auto strokes = Strokes();
  ASSERT_EQ(strokes.size(), 1u);
  const auto& pts = strokes[0]->pointsList;
  ASSERT_EQ(pts.size(), 4u);
  // The last point lies 20 pixels inside the right border, at the height of the drag, and not
  // where the finger really was.
  eng::Vec3 edge = h.e().camera().ScreenToWorldPoint({area.Right() - 20, start.y, 0});
  EXPECT_FLOAT_EQ(pts.back().x, edge.x);
  EXPECT_FLOAT_EQ(pts.back().y, edge.y);
  EXPECT_EQ(pts.back().z, 0);
  EXPECT_EQ(FileStrokes("LineDataXBB"), 1u);  // recorded wherever the finger lifts
}

// Twenty moves to the same place must not pile up equal points: a point is added only when the
// position changes.
TEST_F(TracingPlay, AFingerHeldStillAddsOnePoint) {
  Open(TGID_C);
  Vec2 p = In(0.5f, 0.5f);
  h.Down(p);
  for (int i = 0; i < 20; ++i) h.Move(p);
  h.Up(p);
  auto strokes = Strokes();
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_EQ(strokes[0]->pointsList.size(), 1u);
}

// SanitizePosition does two things at once: it returns whether the raw pointer was inside the
// area, and it writes the clamped point in world units. The margins are 20 pixels at the left,
// right and top but 40 at the bottom. A pointer 5 pixels from the left edge is inside and moves to
// 20; one a pixel beyond that edge returns false and still gets a point at 20.
TEST_F(TracingPlay, PointsArePulledInsideTheAreaMargins) {
  Open(TGID_C);
  eng::RectF r = h.Rect("DrawArea");
  // Strokes() would count this extra DrawLine as well, so this test does not use that helper.
  auto& dl = h.world().Get(h.Find("DrawManager"))->Add<DrawLine>();  // a live script to measure with
  eng::ObjectId area = h.Find("DrawArea");
  struct Case {
    Vec2 pointer;
    bool inside;
    Vec2 clamped;
  } cases[] = {
      {{r.x, r.y}, true, {r.x + 20, r.y + 40}},                      // the border counts as inside
      {{r.Right(), r.Top()}, true, {r.Right() - 20, r.Top() - 20}},
      {{r.x + 5, r.y + r.h / 2}, true, {r.x + 20, r.y + r.h / 2}},
      {{r.x + r.w / 2, r.y + 30}, true, {r.x + r.w / 2, r.y + 40}},
      {{r.x + r.w / 2, r.Top() - 10}, true, {r.x + r.w / 2, r.Top() - 20}},
      {{r.x + 100, r.y + 100}, true, {r.x + 100, r.y + 100}},
      {{r.x - 1, r.y + 100}, false, {r.x + 20, r.y + 100}},
      {{r.Right() + 50, r.Top() + 50}, false, {r.Right() - 20, r.Top() - 20}},
  };
  for (const Case& k : cases) {
    eng::Vec3 out;
    EXPECT_EQ(dl.SanitizePosition(area, k.pointer, out), k.inside) << k.pointer.x << "," << k.pointer.y;
    eng::Vec3 want = h.e().camera().ScreenToWorldPoint({k.clamped.x, k.clamped.y, 0});
    EXPECT_FLOAT_EQ(out.x, want.x);
    EXPECT_FLOAT_EQ(out.y, want.y);
  }
}

// Checks three rules: a lift inside makes a star, a new star replaces the one before, and a lift
// outside makes none.
TEST_F(TracingPlay, AStarBurstsOnlyWhereTheFingerLiftsInsideAndOnlyOneAtATime) {
  Open(TGID_D);
  DragIn(0.3f, 0.5f, 0.5f, 0.5f);
  ASSERT_EQ(h.world().FindAllWithTag("ParticleSystem").size(), 1u);
  eng::ObjectId first = h.world().FindWithTag("ParticleSystem");
  h.Wait(1.0);
  DragIn(0.3f, 0.3f, 0.6f, 0.3f);
  auto stars = h.world().FindAllWithTag("ParticleSystem");
  ASSERT_EQ(stars.size(), 1u);
  EXPECT_NE(stars[0], first);
  // The second star is still there after 1.5 seconds and gone after 2.1, so a star lives for a
  // time between the two. By now the first star's time would be over, about 2.5 seconds after it
  // began, so a removal timer left running from it would take the second star away and fail the
  // next check.
  h.Wait(1.5);  // the second star keeps its full time after the first would have ended
  EXPECT_TRUE(h.world().FindWithTag("ParticleSystem"));
  h.Wait(0.6);
  EXPECT_FALSE(h.world().FindWithTag("ParticleSystem"));

  eng::RectF area = h.Rect("DrawArea");
  // The finger lifts 40 pixels beyond the right edge. There is no star, but the stroke is still
  // stored as the third one.
  h.Drag(In(0.5f, 0.5f), {area.Right() + 40, area.y + area.h / 2});
  EXPECT_FALSE(h.world().FindWithTag("ParticleSystem"));
  EXPECT_EQ(FileStrokes("LineDataXDD"), 3u);
}

// The material is named after the pencil's number as it appears in the object name, counted from
// 1, unlike brushNo, which counts from 0.
TEST_F(TracingPlay, TheStarTakesTheChosenPencilsMaterial) {
  Open(TGID_D);
  for (int n : {5, 14}) {
    h.TapObject("Pencil" + std::to_string(n));
    h.Wait(0.5);
    DragIn(0.3f, 0.5f, 0.5f, 0.5f);
    auto* star = h.world().GetComponent<eng::ParticleSystem>(h.world().FindWithTag("ParticleSystem"));
    ASSERT_TRUE(star);
    EXPECT_EQ(star->material.name, "Star" + std::to_string(n));
  }
}

// Letters and digits are separate rows: Next on Z does not run on to 1, and Previous on 1 does not
// go back to Z. At an end the tap must change nothing, the sound included.
TEST_F(TracingPlay, NextAndPreviousStopAtTheEndsOfTheirRow) {
  struct Case {
    int id;
    const char* button;
    const char* label;
  } cases[] = {{TGID_Z, "NextButton", "Z Z"}, {TGID_10, "NextButton", "10"},
               {TGID_A, "PrevButton", "A A"}, {TGID_1, "PrevButton", "1 1"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    Open(k.id);
    DragIn(0.3f, 0.5f, 0.7f, 0.5f);
    DrawLine* stroke = Strokes().at(0);
    // Cleared just before the tap, so that whatever is in the history afterwards came from the
    // button.
    h.e().audio().ClearHistory();
    Tap(k.button);
    EXPECT_EQ(Label(), k.label);
    EXPECT_EQ(Manager().currentCharacterIndex(), k.id);
    EXPECT_TRUE(h.e().audio().History().empty());
    ASSERT_EQ(Strokes().size(), 1u);
    // Comparing the pointers shows that the stroke was left alone. One destroyed and rebuilt from
    // the files would look the same but be another object.
    EXPECT_EQ(Strokes()[0], stroke);
  }
}

TEST_F(TracingPlay, StepsThroughLettersAndDigitsWithSoundAndStrokes) {
  Open(TGID_C);
  DragIn(0.3f, 0.5f, 0.7f, 0.5f);
  Tap("NextButton");
  EXPECT_EQ(Label(), "D D");
  EXPECT_TRUE(Strokes().empty());
  // Exactly one sound so far means that opening C and drawing on it played none; only the step to
  // D did.
  ASSERT_EQ(h.e().audio().History().size(), 1u);
  EXPECT_EQ(h.e().audio().History()[0].clip.find("sounds/letters/D") != std::string::npos, true);
  Tap("PrevButton");
  EXPECT_EQ(Label(), "C C");
  EXPECT_EQ(Strokes().size(), 1u);

  Open(TGID_9);
  Tap("NextButton");
  EXPECT_EQ(Label(), "10");
  EXPECT_EQ(LabelSize(), 820);
  EXPECT_FALSE(h.Find("CaseButton"));  // digits have no case
  DragIn(0.3f, 0.5f, 0.7f, 0.5f);
  // The item 10 is stored under the key "0", not "10" or a doubled form.
  EXPECT_TRUE(HasFiles("0"));
  Tap("PrevButton");
  EXPECT_EQ(Label(), "9 9");
}

// Upper case stores under the doubled letter ("CC") and lower case under the single one ("c"). The
// test leaves one stroke in the first set and two in the second, so that the counts tell which set
// is on the board.
TEST_F(TracingPlay, CaseSwitchingKeepsTwoStrokeSetsApart) {
  Open(TGID_C);
  DragIn(0.3f, 0.5f, 0.7f, 0.5f);
  Tap("CaseButton");
  EXPECT_EQ(Label(), "c c");
  EXPECT_TRUE(Strokes().empty());
  EXPECT_EQ(h.Get<eng::UiText>("ChangeCaseButtonText")->text, "C");
  DragIn(0.3f, 0.3f, 0.7f, 0.3f);
  DragIn(0.3f, 0.7f, 0.7f, 0.7f);
  EXPECT_EQ(FileStrokes("LineDataXCC"), 1u);
  EXPECT_EQ(FileStrokes("LineDataXc"), 2u);
  EXPECT_EQ(Strokes().size(), 2u);
  EXPECT_TRUE(h.log.Contains("DrawManager DestroyLineRenderersForCurrentCharacter"));
  h.e().audio().ClearHistory();
  Tap("CaseButton");
  EXPECT_EQ(Label(), "C C");
  EXPECT_EQ(Strokes().size(), 1u);
  EXPECT_TRUE(h.e().audio().History().empty());  // switching case says nothing
  Tap("CaseButton");
  EXPECT_EQ(Strokes().size(), 2u);
  // Next from lower-case c is upper-case D, with D's own strokes.
  Tap("NextButton");
  EXPECT_EQ(Label(), "D D");
  EXPECT_EQ(h.Get<eng::UiText>("ChangeCaseButtonText")->text, "d");
  EXPECT_TRUE(Strokes().empty());
}

// The button's caption is the case it would switch to, so A shows "a". The label usually repeats
// the character with a space between, but W is written without the space and 10 stands once.
TEST_F(TracingPlay, LabelPictureAndCaseButtonFollowTheCharacter) {
  struct Case {
    int id;
    const char* label;
    const char* picture;
    const char* caseCaption;  // null: hidden
  } cases[] = {{TGID_A, "A A", "TracingLetters/upper_A", "a"}, {TGID_W, "WW", "TracingLetters/upper_W", "w"},
               {TGID_7, "7 7", "TracingLetters/digit_7", nullptr}, {TGID_10, "10", "TracingLetters/digit_10", nullptr}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    Open(k.id);
    EXPECT_EQ(Label(), k.label);
    EXPECT_EQ(h.Get<eng::UiImage>("AlphabetLetter")->sprite.path, k.picture);
    EXPECT_EQ(bool(h.Find("CaseButton")), k.caseCaption != nullptr);
    if (k.caseCaption) {
      EXPECT_EQ(h.Get<eng::UiText>("ChangeCaseButtonText")->text, k.caseCaption);
    }
    EXPECT_EQ(h.Object("DisplayText")->AnchoredPosition3D(), (eng::Vec3{-177, 50, -10}));
  }
  Open(TGID_W);
  Tap("CaseButton");
  EXPECT_EQ(Label(), "ww");
  EXPECT_EQ(h.Get<eng::UiImage>("AlphabetLetter")->sprite.path, "TracingLetters/lower_w");
}

// The colour file has no place for alpha. A stroke drawn at 0.5 keeps that during this run and
// comes back at 1 in the next.
TEST_F(TracingPlay, AStrokeChosenSeeThroughComesBackOpaque) {
  Open(TGID_E);
  Manager().ChangeColor({0.2f, 0.4f, 0.6f, 0.5f});
  DragIn(0.3f, 0.5f, 0.7f, 0.5f);
  EXPECT_EQ(Strokes()[0]->gameObject().Get<eng::LineRenderer>()->startColor.a, 0.5f);
  auto colors = File("LineColorEE");
  ASSERT_TRUE(colors);
  EXPECT_EQ((*colors)[0].size(), 3u);
  Reopen(TGID_E);
  auto* line = Strokes().at(0)->gameObject().Get<eng::LineRenderer>();
  EXPECT_EQ(line->startColor, (eng::Color{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_EQ(line->endColor, line->startColor);
}

TEST_F(TracingPlay, TheFirstStrokeOnAnEmptyCharacterCreatesAllThreeFiles) {
  Open(TGID_F);
  EXPECT_FALSE(HasAnyFile("FF"));
  DragIn(0.3f, 0.5f, 0.7f, 0.5f);
  EXPECT_EQ(FileStrokes("LineDataXFF"), 1u);
  EXPECT_EQ(FileStrokes("LineDataYFF"), 1u);
  EXPECT_EQ(FileStrokes("LineColorFF"), 1u);
}

// A dab expects a dot: whether its press and release share a frame or not, it
// is a stroke of one point where the finger touched, never an empty one.
TEST_F(TracingPlay, ATapTooQuickToMovePaintsADot) {
  Open(TGID_F);
  Vec2 p = In(0.5f, 0.5f);
  // Pushed straight into the input queue with no frame run between them, so that one frame has to
  // handle both the press and the lift.
  h.e().input().Push({eng::InputKind::PointerDown, p});  // down and up in one frame
  h.e().input().Push({eng::InputKind::PointerUp, p});
  h.Frames(2);
  h.Tap(In(0.6f, 0.5f));  // and down and up on consecutive frames
  h.Frames(2);
  ASSERT_EQ(Strokes().size(), 2u);
  for (DrawLine* s : Strokes()) EXPECT_EQ(s->pointsList.size(), 1u);
  const eng::Vec3 dot = h.e().camera().ScreenToWorldPoint({p.x, p.y, 0});
  EXPECT_NEAR(Strokes()[0]->pointsList[0].x, dot.x, 1e-3);
  EXPECT_NEAR(Strokes()[0]->pointsList[0].y, dot.y, 1e-3);
  EXPECT_EQ(FileStrokes("LineDataXFF"), 2u);
  EXPECT_TRUE(NoFrameFailed());
}

// Pencils are tapped in order because the picture on the main pencil depends on the tap before:
// with -1 the old one stays, so pencil 3 still shows picture 1, set by pencil 2. The fourteen
// pencils share eight pictures.
TEST_F(TracingPlay, PencilTable) {
  Open(TGID_A);
  auto& bar = *h.Get<TraceGameUICanvasScript>("TracingGameUICanvas");
  struct Row {
    eng::Color color;
    int mainPicture;  // -1 keeps the picture of the pencil before
  } rows[14] = {
      {eng::Rgb255(255, 77, 77), 0},   {eng::Rgb255(255, 149, 0), 1},  {eng::Rgb255(255, 214, 0), -1},
      {eng::Rgb255(139, 214, 41), 2},  {eng::Rgb255(34, 177, 76), -1}, {eng::Rgb255(0, 184, 169), 3},
      {eng::Rgb255(41, 171, 226), -1}, {eng::Rgb255(30, 100, 230), 4}, {eng::Rgb255(128, 70, 200), -1},
      {eng::Rgb255(255, 105, 180), 5}, {eng::Rgb255(220, 40, 160), -1}, {eng::Rgb255(150, 90, 50), 6},
      {eng::Rgb255(128, 128, 128), 7}, {eng::Rgb255(30, 30, 30), -1},
  };
  eng::Sprite shown = bar.NewPaintPencil[0];
  for (int n = 1; n <= 14; ++n) {
    SCOPED_TRACE("pencil " + std::to_string(n));
    h.TapObject("Pencil" + std::to_string(n));
    // Gives the chosen pencil time to grow to its full scale of 1.5 before it is measured.
    h.Wait(0.4);
    const Row& row = rows[n - 1];
    EXPECT_EQ(Manager().ColorSelected, row.color);
    EXPECT_EQ(TraceGameUICanvasScript::brushNo, n - 1);
    if (row.mainPicture >= 0) shown = bar.NewPaintPencil[size_t(row.mainPicture)];
    EXPECT_EQ(h.Get<eng::UiImage>("MainPencil")->sprite, shown);
    EXPECT_FLOAT_EQ(h.Object("Pencil" + std::to_string(n) + "Picture")->localScale().x, 1.5f);
  }
  // The chosen colour is what the next stroke is drawn and stored in.
  DragIn(0.3f, 0.5f, 0.7f, 0.5f);
  EXPECT_EQ(Strokes().at(0)->gameObject().Get<eng::LineRenderer>()->startColor, rows[13].color);
}

// brushNo is static, so it outlives the scene. It is set before Open to prove that loading the
// scene puts it back to 0, along with the colour and the enlarged pencil.
TEST_F(TracingPlay, TheToolbarStartsOnPencilOne) {
  TraceGameUICanvasScript::brushNo = 9;  // left over from an earlier visit in the same process
  Open(TGID_A);
  h.Wait(0.4);
  EXPECT_EQ(TraceGameUICanvasScript::brushNo, 0);
  EXPECT_EQ(Manager().ColorSelected, eng::Rgb255(255, 77, 77));
  EXPECT_FLOAT_EQ(h.Object("Pencil1Picture")->localScale().x, 1.5f);
  EXPECT_FLOAT_EQ(h.Object("Pencil2Picture")->localScale().x, 1.2f);
}

// The manager takes red, green and blue from the button object it is given and keeps its own
// alpha, here 0.25.
TEST_F(TracingPlay, ABrushButtonReportsItsColourThroughTheManager) {
  Open(TGID_A);
  Manager().ColorSelected = {0, 0, 0, 0.25f};
  Manager().OnColorChanged(h.Find("Pencil6"));
  EXPECT_EQ(Manager().ColorSelected, (eng::Color{0, 184 / 255.f, 169 / 255.f, 0.25f}));  // alpha stays
}

// The scene is opened a second time because Back has already left it.
TEST_F(TracingPlay, BackOpensTheTracingMenuAndHomeTheMainMenu) {
  Open(TGID_A);
  h.Back();
  EXPECT_EQ(h.e().currentScene(), "TracingGameMenu");
  Open(TGID_A);
  h.TapObject("HomeButton");
  EXPECT_EQ(h.e().currentScene(), "MenuScreen");
}

// Only some widths have a case of their own, and 1280 falls into "else". The size is logged in
// brackets and the case without, so the two searches cannot match the same text.
TEST(TracingScreens, TheScreenCaseIsLogged) {
  struct Case {
    int width, height;
    const char* size;
    const char* screenCase;
  } cases[] = {{480, 320, "(480,320)", "480"}, {854, 480, "(854,480)", "854"}, {1280, 720, "(1280,720)", "else"}};
  for (const Case& k : cases) {
    GameHarness h(GameHarness::Options{.width = k.width, .height = k.height});
    h.Load("TracingGame");
    h.Frames(2);
    EXPECT_TRUE(h.log.Contains(std::string("AdjustPositionForLetters = ") + k.size));
    EXPECT_TRUE(h.log.Contains(std::string("AdjustPositionForLetters = ") + k.screenCase));
  }
}

// The label's font size depends on letter, case and screen: upper-case O is 910 at 480x320 and 900
// at 854x480. Whether the label is also moved varies too: lower-case z is placed at 854x480 but
// not on the other three screens.
TEST(TracingScreens, LabelSizeAndPlaceDependOnTheScreen) {
  struct Case {
    int id;
    bool lower;
    int size;
    bool placed;
  };
  struct Screen {
    int width, height;
    std::vector<Case> cases;
  } screens[] = {
      {480, 320, {{TGID_O, false, 910, true}, {TGID_W, false, 870, true}, {TGID_K, true, 850, true},
                  {TGID_B, true, 830, false}, {TGID_F, true, 830, true}, {TGID_Z, true, 920, false}}},
      {854, 480, {{TGID_O, false, 900, true}, {TGID_Z, true, 920, true}, {TGID_A, true, 830, true}}},
      {1280, 720, {{TGID_O, false, 900, true}, {TGID_W, false, 915, true}, {TGID_K, true, 850, true},
                   {TGID_Z, true, 920, false}, {TGID_Y, true, 830, true}, {TGID_L, false, 935, true}}},
      {1920, 1080, {{TGID_F, false, 925, true}, {TGID_Z, true, 920, false}}},
  };
  for (const Screen& screen : screens) {
    GameHarness h(GameHarness::Options{.width = screen.width, .height = screen.height});
    for (const Case& k : screen.cases) {
      SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + " item " +
                   std::to_string(k.id) + (k.lower ? " lower" : " upper"));
      h.e().settings().SetInt(keys::TracingingGameImageId, k.id);
      h.Load("TracingGame");
      h.Frames(2);
      eng::GameObject* label = h.Object("DisplayText");
      // Moved to zero first, so that a letter which is not placed shows up as (0,0,0) and does not
      // pass with the position left from loading.
      label->SetAnchoredPosition3D({0, 0, 0});
      if (k.lower) {
        h.TapObject("CaseButton");
      } else {  // there and back again, so the label is placed anew
        // Next and then Previous returns to the same letter only if there is a next one. Do not
        // add upper-case Z to the table: Next would stay on Z and Previous would end on Y.
        h.TapObject("NextButton");
        h.TapObject("PrevButton");
      }
      h.Frames(1);
      EXPECT_EQ(h.Get<eng::UiText>("DisplayText")->fontSize, k.size);
      EXPECT_EQ(label->AnchoredPosition3D(), k.placed ? (eng::Vec3{-177, 50, -10}) : (eng::Vec3{0, 0, 0}));
    }
  }
}

// With no character chosen the index is -1 and the scene falls back to showing "A A", without a
// case button, and Next does nothing. Strokes drawn in this state go to the "AA" files, the same
// ones that upper-case A uses.
TEST_F(TracingPlay, AStoredChoiceOutsideTheItemsIsNoChoice) {
  Open(99);
  EXPECT_TRUE(h.log.Contains("DrawManager: stored TracingingGameImageId 99 is not a tracing item; no character chosen"));
  EXPECT_EQ(Manager().currentCharacterIndex(), -1);
  EXPECT_EQ(Label(), "A A");
  EXPECT_FALSE(h.Find("CaseButton"));
  Tap("NextButton");
  EXPECT_EQ(Label(), "A A");
  EXPECT_TRUE(h.e().audio().History().empty());
  DragIn(0.3f, 0.5f, 0.7f, 0.5f);  // drawing still works
  EXPECT_EQ(FileStrokes("LineDataXAA"), 1u);
}

}  // namespace

// The stroke marks of all 62 characters as the tracing scene shows them at the
// sizes the game is tried on: each numbered start dot is centred on its stroke's
// first point (or, where an earlier dot stands there, on its place along its own
// stroke), and each arrowhead is a clean wedge on the end of its shaft, pointing
// the way the stroke goes, the shaft never turning aside under it or running past
// it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameHarness.h"
#include "common/SettingsKeys.h"
#include "common/TracingGameImageID.h"
#include "tracing/DrawManager.h"
#include "tracing/StrokeGuide.h"
#include "tracing/StrokeModels.h"

namespace {

using eng::Vec2;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
Vec2 Unit(Vec2 v) {
  const float l = std::hypot(v.x, v.y);
  return l > 0 ? v * (1 / l) : v;
}
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const float d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
  return (d1 >= -1e-3f && d2 >= -1e-3f && d3 >= -1e-3f) || (d1 <= 1e-3f && d2 <= 1e-3f && d3 <= 1e-3f);
}

// What is wrong with one arrow's shape; "" when it is a clean arrow.
std::string ArrowProblem(const std::vector<Vec2>& shaft, float head) {
  const guide::ArrowShape a = guide::ShapeArrow(shaft, head);
  if (!a.ok) return "no arrow";
  const Vec2 base = (a.left + a.right) * 0.5f, axis = Unit(a.point - base);
  if (Dot(axis, shaft.back() - shaft.front()) <= 0) return "the head points against the stroke";
  if (!InTriangle(a.body.back(), a.point, a.left, a.right)) return "the shaft ends outside the head";
  // Under the head the shaft runs along its axis and never past where it ends.
  const float endAlong = Dot(a.body.back() - base, axis);
  for (size_t i = 0; i + 1 < a.body.size(); ++i) {
    const Vec2 p = a.body[i], q = a.body[i + 1];
    if (Dot(p - base, axis) > endAlong + 0.5f) return "the shaft runs past the head";
    const float step = std::hypot(q.x - p.x, q.y - p.y);
    // Where it meets the head's base, the shaft comes in along the head's axis
    // (as a curved stroke does, turning a little): no kink.
    if (step > 0.05f && Dot(q - base, axis) > -head * 0.5f && Dot(Unit(q - p), axis) < std::cos(0.5f))
      {
        std::string out = "the shaft turns aside under the head:";
        for (Vec2 v : shaft) out += " (" + std::to_string(v.x) + "," + std::to_string(v.y) + ")";
        out += " | body";
        for (Vec2 v : a.body) out += " (" + std::to_string(v.x) + "," + std::to_string(v.y) + ")";
        out += " | head (" + std::to_string(a.point.x) + "," + std::to_string(a.point.y) + ") (" + std::to_string(a.left.x) + "," + std::to_string(a.left.y) + ") (" + std::to_string(a.right.x) + "," + std::to_string(a.right.y) + ")";
        return out;
      }
  }
  return "";
}

void CheckArrowsOnScreen(GameHarness& h, const std::string& what) {
  auto* guide = h.Get<guide::StrokeGuide>("StrokeGuide");
  ASSERT_NE(guide, nullptr) << what;
  ASSERT_FALSE(guide->marks.empty()) << what;
  const eng::RectF square = guide::PictureSquare(h.Rect("StrokeGuide"));
  const guide::ArrowSize size = guide::ArrowSizeFor(square);
  for (size_t i = 0; i < guide->marks.size(); ++i) {
    std::vector<Vec2> shaft;
    for (guide::ModelPoint p : guide->marks[i].arrow) shaft.push_back(guide::FromPicture(square, p));
    // The coloured arrow and the white edge drawn under it.
    for (float head : {size.head, size.head + 3})
      EXPECT_EQ(ArrowProblem(shaft, head), "") << what << ", stroke " << i + 1 << ", head " << head << " px";
  }
}

// Each dot picture's centre on screen against where its stroke begins.
void CheckDotsOnScreen(GameHarness& h, char16_t c, const std::string& what) {
  auto* guide = h.Get<guide::StrokeGuide>("StrokeGuide");
  const guide::CharacterModel* model = guide::ModelFor(c);
  ASSERT_TRUE(guide && model) << what;
  ASSERT_EQ(guide->marks.size(), model->strokes.size()) << what;
  const eng::RectF square = guide::PictureSquare(h.Rect("AlphabetLetter"));
  for (size_t i = 0; i < guide->marks.size(); ++i) {
    const guide::StrokeMark& m = guide->marks[i];
    const guide::ModelPoint start = model->strokes[i].front();
    if (m.along == 0) EXPECT_TRUE(m.dot.x == start.x && m.dot.y == start.y) << what << ", stroke " << i + 1;
    const Vec2 want = guide::FromPicture(square, m.along == 0 ? start : m.dot);
    const eng::RectF dot = h.Rect("StartDot" + std::to_string(i + 1));
    const Vec2 centre{dot.x + dot.w / 2, dot.y + dot.h / 2};
    EXPECT_LT(std::hypot(centre.x - want.x, centre.y - want.y), 1.5f)
        << what << ", dot " << i + 1 << " at (" << centre.x << ", " << centre.y << "), its stroke begins at ("
        << want.x << ", " << want.y << ")";
  }
}

TEST(TracingMarks, EveryDotSitsOnItsStrokesStartAndEveryArrowheadIsACleanWedgeAtEverySize) {
  struct Screen {
    int w, h;
  };
  for (Screen s : {Screen{480, 320}, {1024, 768}, {1280, 720}}) {
    GameHarness h({.width = s.w, .height = s.h, .platform = eng::Platform::Android});
    for (int id = TGID_A; id <= TGID_10; ++id) {
      h.e().settings().SetInt(keys::TracingingGameImageId, id);
      h.Load("TracingGame");
      h.Frames(2);
      auto* dm = h.Get<DrawManager>("DrawManager");
      ASSERT_NE(dm, nullptr);
      const std::string where = " at " + std::to_string(s.w) + "x" + std::to_string(s.h);
      const std::string upper = std::string(1, char(dm->CurrentCharacter)) + where;
      CheckArrowsOnScreen(h, upper);
      CheckDotsOnScreen(h, dm->CurrentCharacter, upper);
      if (id > TGID_Z) continue;
      dm->ChangeCharacterCase();  // the lower case letter
      h.Frames(2);
      const std::string lower = std::string(1, char(dm->CurrentCharacter)) + where;
      CheckArrowsOnScreen(h, lower);
      CheckDotsOnScreen(h, dm->CurrentCharacter, lower);
    }
  }
}

}  // namespace

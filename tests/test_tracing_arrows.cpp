// The direction arrows of all 62 characters as the tracing scene draws them at
// the sizes the game is tried on: each head is a clean wedge on the end of its
// shaft, pointing the way the stroke goes, the shaft never turning aside under it
// or running past it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameHarness.h"
#include "common/SettingsKeys.h"
#include "common/TracingGameImageID.h"
#include "tracing/DrawManager.h"
#include "tracing/StrokeGuide.h"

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

TEST(TracingArrows, EveryArrowheadIsACleanWedgeOnItsShaftAtEverySize) {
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
      CheckArrowsOnScreen(h, std::string(1, char(dm->CurrentCharacter)) + where);
      if (id > TGID_Z) continue;
      dm->ChangeCharacterCase();  // the lower case letter
      h.Frames(2);
      CheckArrowsOnScreen(h, std::string(1, char(dm->CurrentCharacter)) + where);
    }
  }
}

}  // namespace

// A stroke is drawn in the chosen pencil's colour, on top of the letter picture,
// and changes nothing else on the screen. The expected picture is built in code
// from the screen before the stroke; on a mismatch the actual, expected and
// difference images are written next to the build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "GameHarness.h"
#include "ImageCompare.h"
#include "engine/Png.h"
#include "menus/TracingGameMenuScript.h"
#include "common/SettingsKeys.h"
#include "strokes/DrawLine.h"

namespace {

struct Rgb {
  int r, g, b;
};

Rgb At(const eng::Image& img, int x, int y) {
  const std::uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
  return {p[0], p[1], p[2]};
}

void Put(eng::Image& img, int x, int y, Rgb c) {
  std::uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
  p[0] = std::uint8_t(c.r), p[1] = std::uint8_t(c.g), p[2] = std::uint8_t(c.b), p[3] = 255;
}

bool Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Distance from a point to a polyline, in pixels.
float DistanceTo(const std::vector<eng::Vec2>& line, eng::Vec2 p) {
  float best = 1e9f;
  for (size_t i = 0; i < line.size(); ++i) {
    eng::Vec2 a = line[i], b = i + 1 < line.size() ? line[i + 1] : line[i];
    eng::Vec2 d = b - a, q = p - a;
    float len2 = d.x * d.x + d.y * d.y;
    float t = len2 > 0 ? std::clamp((q.x * d.x + q.y * d.y) / len2, 0.f, 1.f) : 0.f;
    eng::Vec2 c = a + d * t;
    best = std::min(best, std::hypot(p.x - c.x, p.y - c.y));
  }
  return best;
}

void SaveImages(const std::string& stem, const eng::Image& actual, const eng::Image& expected, const eng::Image& diff) {
  std::filesystem::path dir = std::filesystem::path(CC_BINARY_DIR) / "test-images";
  std::filesystem::create_directories(dir);
  for (auto [suffix, img] : {std::pair{"actual", &actual}, {"expected", &expected}, {"diff", &diff}})
    test_images::WritePng(*img, dir / (stem + "-" + suffix + ".png"));
}

TEST(TracingPixels, AStrokeIsDrawnInThePencilColourOverTheLetterPicture) {
  GameHarness h;
  h.e().settings().SetInt(keys::TracingingGameImageId, TGID_A);
  h.Load("TracingGame");
  h.Frames(2);
  h.TapObject("Pencil8");
  h.Wait(0.5);
  // The demonstration that opens the character has played out, and the guide's dots
  // and arrows (which fade as strokes count) are put away: only the stroke changes.
  for (int i = 0; i < 1200 && h.Find("ShowMe"); ++i) h.Frames(1);
  ASSERT_TRUE(h.Object("StrokeGuide"));
  h.Object("StrokeGuide")->SetActive(false);
  const eng::Image before = h.Screenshot();

  h.Drag(h.PointIn("DrawArea", 0.3f, 0.45f), h.PointIn("DrawArea", 0.7f, 0.45f));
  h.Wait(2.5);  // the star effect has gone
  const eng::Image after = h.Screenshot();
  ASSERT_FALSE(before.Empty());
  ASSERT_EQ(after.width, before.width);

  eng::ObjectId strokeId = h.Find("ALine");
  ASSERT_TRUE(strokeId);
  std::vector<eng::Vec2> line;
  for (eng::Vec3 p : h.world().GetComponent<DrawLine>(strokeId)->pointsList)
    line.push_back(h.e().camera().WorldToScreenPoint(p).xy());
  const float radius = 0.25f * h.e().camera().PixelsPerUnit() / 2;
  const Rgb blue{30, 100, 230};

  eng::Image expected = before, diff = before;
  int covered = 0, overLetter = 0, wrong = 0;
  std::string first;
  for (int y = 0; y < after.height; ++y)
    for (int x = 0; x < after.width; ++x) {
      float d = DistanceTo(line, {float(x) + 0.5f, float(after.height - y) - 0.5f});
      bool inside = d <= radius - 1.5f, outside = d >= radius + 1.5f;
      if (inside) {
        Put(expected, x, y, blue);
        ++covered;
        Rgb under = At(before, x, y);
        overLetter += !Near(under, {255, 255, 255}, 8);  // the letter picture, not the white board
      }
      bool ok = inside ? Near(At(after, x, y), blue, 3) : !outside || Near(At(after, x, y), At(before, x, y), 3);
      Put(diff, x, y, ok ? Rgb{0, 0, 0} : Rgb{255, 0, 255});
      if (!ok && wrong++ == 0) {
        Rgb a = At(after, x, y), e = At(expected, x, y);
        first = "first differing pixel at (" + std::to_string(x) + "," + std::to_string(y) + "): " +
                std::to_string(a.r) + "," + std::to_string(a.g) + "," + std::to_string(a.b) + " instead of " +
                std::to_string(e.r) + "," + std::to_string(e.g) + "," + std::to_string(e.b);
      }
    }
  if (wrong) SaveImages("tracing-stroke", after, expected, diff);
  EXPECT_EQ(wrong, 0) << first;
  EXPECT_GT(covered, 1000);
  EXPECT_GT(overLetter, 100) << "the stroke should cross the letter's picture";
}

}  // namespace

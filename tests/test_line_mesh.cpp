// Thick polylines: a stroke must cover everything within half its width of the
// finger's path, corners and ends included, and nothing much beyond.
#include "engine/LineMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace eng {
namespace {

// The tests check BuildThickPolyline from two sides. The fixture draws the mesh with a headless
// renderer, reads the frame back and compares each pixel with a distance computed independently of
// the mesh, so it judges coverage and not how the triangles are laid out. The plain tests need no
// renderer and look at the vertices themselves: colours, appending, refused input and the triangle
// count of a dot. The builder appends to the vector it is given, so a test that counts or scans
// vertices starts with a fresh one.
constexpr int kW = 128;
constexpr int kH = 96;
constexpr float kWidth = 10;

// Projects p onto the line and clamps t to the segment, so a point past an end is measured to that
// end, which makes the ideal stroke's ends round. For a = (20, 48), b = (108, 48) and p = (10,
// 48), t is -880 / 7744, clamped to 0, and the distance is 10. A segment without length takes t =
// 0 instead of dividing by zero.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a, ap = p - a;
  float len2 = ab.x * ab.x + ab.y * ab.y;
  float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.f, 1.f) : 0.f;
  Vec2 d = p - (a + ab * t);
  return std::sqrt(d.x * d.x + d.y * d.y);
}

// Needs at least one point. Starting from the first point as a segment without length gives a
// single-point shape a distance too; the minimum over the segments makes the outside of a corner
// round.
float DistanceToPolyline(Vec2 p, const std::vector<Vec2>& points) {
  float best = DistanceToSegment(p, points[0], points[0]);
  for (size_t i = 1; i < points.size(); ++i) best = std::min(best, DistanceToSegment(p, points[i - 1], points[i]));
  return best;
}

struct Shape {
  const char* name;
  std::vector<Vec2> points;
};

class LineMeshRaster : public testing::Test {
 protected:
  void SetUp() override {
    log.SetEcho(false);
    renderer = Renderer::Create({.width = kW, .height = kH, .headless = true}, log);
    // A fatal failure in SetUp keeps the test body from running, so Rasterise can use the renderer
    // without a check.
    ASSERT_NE(renderer, nullptr);
  }

  // White stroke on black, read back; row 0 is the top.
  Image Rasterise(const std::vector<Vec2>& points) {
    std::vector<Vertex> mesh;
    BuildThickPolyline(points, kWidth, Color{}, Color{}, mesh);
    renderer->BeginFrame(Color{0, 0, 0, 1});
    renderer->DrawTriangles(mesh, 0);
    return renderer->ReadPixels();
  }

  // Members are destroyed in reverse order, so the log outlives the renderer created with it.
  Log log;
  std::unique_ptr<Renderer> renderer;
};

TEST_F(LineMeshRaster, CoversTheWidthAroundThePathWithRoundCornersAndEnds) {
  // The hairpin turns back almost on itself, where a pointed join would shoot far past the corner.
  // The duplicates make segments that have no direction to build a width from.
  const Shape shapes[] = {
      {"straight", {{20, 48}, {108, 48}}},
      {"right-angle corner", {{20, 20}, {90, 20}, {90, 80}}},
      {"hairpin", {{20, 40}, {100, 46}, {20, 52}}},
      {"single point", {{64, 48}}},
      {"duplicate points", {{20, 30}, {20, 30}, {60, 70}, {60, 70}, {60, 70}, {100, 30}}},
      {"acute zigzag", {{15, 15}, {40, 80}, {60, 15}, {85, 80}, {110, 15}}},
  };
  const float radius = kWidth / 2;
  for (const Shape& shape : shapes) {
    Image frame = Rasterise(shape.points);
    int gaps = 0, spills = 0;
    std::string first;
    for (int row = 0; row < kH; ++row)
      for (int col = 0; col < kW; ++col) {
        // Samples at the pixel's centre. Rows count down from the top while y grows upwards, so
        // row 0 is y 95.5 and row 95 is y 0.5.
        Vec2 centre{col + 0.5f, kH - row - 0.5f};
        float d = DistanceToPolyline(centre, shape.points);
        // The stroke is white and the background black, so the top byte of the packed pixel tells
        // them apart, split at half its range.
        bool covered = (frame.Pixel(col, row) >> 24) > 127;
        // One pixel of slack either side for the rasteriser's edge rule and the
        // disc being a polygon.
        bool gap = d <= radius - 1 && !covered;
        // With a radius of 5, pixels up to 4 from the path must be covered and pixels beyond 6
        // must not; in between either result passes.
        bool spill = d > radius + 1 && covered;
        // Only the first bad pixel is described, so a broken shape gives one readable message
        // instead of thousands.
        if ((gap || spill) && first.empty())
          first = (gap ? "gap" : "spill") + std::string(" at (") + std::to_string(centre.x) + ", " +
                  std::to_string(centre.y) + "), distance " + std::to_string(d);
        gaps += gap;
        spills += spill;
      }
    EXPECT_EQ(gaps, 0) << shape.name << ": " << first;
    EXPECT_EQ(spills, 0) << shape.name << ": " << first;
  }
}

// The colour of the mesh at a point of the line: the vertices nearest to it (a
// segment's end corners or an end cap's centre) carry the point's colour.
Color ColorAt(const std::vector<Vertex>& mesh, Vec2 pos) {
  const Vertex* best = nullptr;
  float bestD = 1e9f;
  for (const Vertex& v : mesh) {
    float d = std::hypot(v.pos.x - pos.x, v.pos.y - pos.y);
    // The small margin keeps the earlier vertex when distances are equal but for rounding.
    if (d < bestD - 1e-4f) best = &v, bestD = d;
  }
  // The caller's line is 4 wide, so a segment's corners lie 2 from its point and pass the limit of
  // 3, while its distinct points are at least 10 apart and cannot be confused.
  if (best && bestD <= 3) return best->color;
  ADD_FAILURE() << "no vertex at (" << pos.x << ", " << pos.y << ")";
  return {};
}

TEST(LineMesh, ColourRunsByLengthNotByPointCount) {
  const Color black{0, 0, 0, 0}, white{1, 1, 1, 1};
  // The length is 40, so the point at x 10 is a quarter of the way: 10 / 40 = 0.25. Counting
  // points would give 1/3 or 2/3 there, and the duplicate must add nothing. From all zeros to all
  // ones, each channel equals t itself.
  const std::vector<Vec2> points{{0, 0}, {10, 0}, {10, 0}, {40, 0}};
  std::vector<Vertex> mesh;
  BuildThickPolyline(points, 4, black, white, mesh);
  struct Case {
    Vec2 pos;
    float t;
  };
  for (Case c : {Case{{0, 0}, 0.f}, Case{{10, 0}, 0.25f}, Case{{40, 0}, 1.f}}) {
    Color got = ColorAt(mesh, c.pos);
    EXPECT_NEAR(got.r, c.t, 1e-5) << "at x " << c.pos.x;
    EXPECT_NEAR(got.a, c.t, 1e-5) << "alpha at x " << c.pos.x;
  }
}

TEST(LineMesh, WithoutLengthEveryVertexHasTheStartColour) {
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  // One point and three equal points both have a total length of zero, where dividing by the
  // length would give NaN colours or positions.
  for (std::vector<Vec2> points : {std::vector<Vec2>{{5, 5}}, std::vector<Vec2>{{5, 5}, {5, 5}, {5, 5}}}) {
    std::vector<Vertex> mesh;
    BuildThickPolyline(points, 6, red, blue, mesh);
    ASSERT_FALSE(mesh.empty());
    for (const Vertex& v : mesh) {
      EXPECT_EQ(v.color, red);
      EXPECT_FALSE(std::isnan(v.pos.x) || std::isnan(v.pos.y));
    }
  }
}

TEST(LineMesh, AppendsWholeTrianglesWithZeroUv) {
  // The odd uv marks the vertex that was there before, so clearing or overwriting the vector would
  // show. It is also why the count below subtracts one.
  std::vector<Vertex> mesh{Vertex{{-1, -1}, {}, {7, 7}}};
  BuildThickPolyline(std::vector<Vec2>{{0, 0}, {30, 10}, {60, 0}}, 8, Color{}, Color{}, mesh);
  ASSERT_GT(mesh.size(), 1u);
  EXPECT_EQ(mesh[0].uv, (Vec2{7, 7})) << "what was there stays";
  EXPECT_EQ((mesh.size() - 1) % 3, 0u);
  for (size_t i = 1; i < mesh.size(); ++i) EXPECT_EQ(mesh[i].uv, (Vec2{0, 0}));
}

TEST(LineMesh, NothingToDrawAddsNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    float width;
  };
  // NaN needs its own row because every ordered comparison with it is false, so a plain "width <=
  // 0" check lets it through. In the last row each point has one coordinate that is not finite,
  // which leaves no usable point.
  const Case cases[] = {
      {"no points", {}, 10},
      {"zero width", {{0, 0}, {10, 0}}, 0},
      {"negative width", {{0, 0}, {10, 0}}, -3},
      {"width not a number", {{0, 0}, {10, 0}}, nan},
      {"only bad points", {{nan, 0}, {0, std::numeric_limits<float>::infinity()}}, 10},
  };
  for (const Case& c : cases) {
    std::vector<Vertex> mesh;
    BuildThickPolyline(c.points, c.width, Color{}, Color{}, mesh);
    EXPECT_TRUE(mesh.empty()) << c.name;
  }
}

TEST(LineMesh, RoundnessFollowsTheRadius) {
  // Triangles in one dot: small dots stay round, huge ones stay cheap.
  struct Case {
    float width;
    size_t triangles;
  };
  // The expected counts equal the radius held between 8 and 48: width 2 has radius 1 and gets 8,
  // width 40 has radius 20 and gets 20, width 400 has radius 200 and gets 48.
  for (Case c : {Case{2, 8}, Case{16, 8}, Case{40, 20}, Case{96, 48}, Case{400, 48}}) {
    std::vector<Vertex> mesh;
    BuildThickPolyline(std::vector<Vec2>{{0, 0}}, c.width, Color{}, Color{}, mesh);
    // Triangles share no vertices, so each one adds three.
    EXPECT_EQ(mesh.size(), c.triangles * 3) << "width " << c.width;
    for (const Vertex& v : mesh) {
      float d = std::sqrt(v.pos.x * v.pos.x + v.pos.y * v.pos.y);
      // The dot sits at the origin, so a vertex's length is its distance from the centre: exactly
      // 0 for the hub, half the width for the rim.
      EXPECT_TRUE(d == 0 || std::abs(d - c.width / 2) < 1e-3f) << "rim vertex off the circle: " << d;
    }
  }
}

}  // namespace
}  // namespace eng

// What reaches the screen: draw order, lines (live and cached) and the
// screenshot read-back, checked as pixels.
#include "engine/Canvas.h"
#include "engine/LineRenderer.h"
#include "engine/UiImage.h"
#include "tests/EngineFixture.h"
#include "tests/ImageCompare.h"

namespace {

// Lets tests count y upwards as the world does: 0 is the bottom row, which the image stores last,
// at height - 1.
std::uint32_t At(const eng::Image& img, int x, int yFromBottom) { return img.Pixel(x, img.height - 1 - yFromBottom); }

// The request is answered during the one frame run here, so the picture is complete on return.
// That frame also advances the scene.
eng::Image Shot(eng::Engine& e) {
  eng::Image out;
  e.RequestScreenshot([&](const eng::Image& img) { out = img; });
  e.Frame(1.0f / 60.0f);
  return out;
}

// Both ends get the same colour, so a pixel anywhere on the line can be compared with one value.
// The returned reference lets a test move or destroy the line later.
eng::LineRenderer& Line(eng::World& w, std::vector<eng::Vec3> pts, eng::Color c, const char* layer) {
  auto& l = w.Create("line").Add<eng::LineRenderer>();
  l.SetPositions(pts);
  l.SetColors(c, c);
  l.width = 0.5f;  // 36 px at 720 px for 10 units
  l.sortingLayerName = layer;
  return l;
}

}  // namespace

TEST_F(EngineTest, LinesOnAHigherLayerDrawOverACameraCanvasAndOverlayDrawsOverAll) {
  auto& canvas = world().CreateUI("c");
  auto& cv = canvas.Add<eng::Canvas>();
  cv.renderMode = eng::RenderMode::ScreenSpaceCamera;
  cv.Layout();
  auto& page = world().CreateUI("page", canvas.id());
  page.rect() = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}};
  page.Add<eng::UiImage>().color = {0, 0, 1, 1};
  Line(world(), {{-3, 0, 0}, {3, 0, 0}}, {1, 0, 0, 1}, "Layer2");
  auto& overlay = world().CreateUI("o");
  overlay.Add<eng::Canvas>();
  auto& corner = world().CreateUI("corner", overlay.id());
  corner.rect() = {{0, 0}, {0, 0}, {0, 0}, {40, 40}};
  // Covers x 620 to 660 and y 340 to 380, around the screen centre. The line spans x 424 to 856
  // and y 342 to 378, so (640, 360) lies on both, (500, 360) on the line only, and (500, 400) just
  // above it on the page.
  corner.SetAnchoredPosition({620, 340});
  corner.Add<eng::UiImage>().color = {0, 1, 0, 1};
  auto img = Shot(*engine);
  EXPECT_EQ(At(img, 10, 10), 0x0000FFFFu) << "the page fills the screen";
  EXPECT_EQ(At(img, 500, 360), 0xFF0000FFu) << "the line crosses the page";
  EXPECT_EQ(At(img, 640, 360), 0x00FF00FFu) << "the overlay is on top of the line";
  EXPECT_EQ(At(img, 500, 400), 0x0000FFFFu) << "the line is 36 px thick, not more";
}

TEST_F(EngineTest, CachedLinesLookTheSameAsLiveOnesAndGoWhenRemoved) {
  auto& a = Line(world(), {{-4, -2, 0}, {0, 2, 0}, {4, -2, 0}}, {0.2f, 0.6f, 0.1f, 1}, "Default");
  auto live = Shot(*engine);            // first frame: drawn live
  Frames(2);
  auto cached = Shot(*engine);          // unchanged since: drawn from the cached layer
  EXPECT_TRUE(ImagesMatch(cached, live, 0, "cached-vs-live")) << "the cached layer must match the live drawing pixel for pixel";
  auto& b = Line(world(), {{-4, 3, 0}, {4, 3, 0}}, {1, 0, 0, 1}, "Default");
  Frames(2);
  auto both = Shot(*engine);
  EXPECT_EQ(At(both, 640, 360 + 216), 0xFF0000FFu);
  world().Destroy(b.objectId());
  Frames(2);
  auto after = Shot(*engine);
  EXPECT_TRUE(ImagesMatch(after, cached, 0, "line-removed")) << "a removed line leaves the cached layer";
  a.SetPosition(1, {0, -2, 0});
  // No frames pass between the change and this shot, so a stale cached picture would show at once.
  // Lowering the middle point turns the bent line into a flat one.
  auto changed = Shot(*engine);
  EXPECT_FALSE(changed.rgba == cached.rgba) << "a changed line is redrawn";
}

TEST_F(EngineTest, ALineDrawnAfterAllOthersWentAwayDoesNotBringThemBack) {
  auto& old = Line(world(), {{-4, 2, 0}, {4, 2, 0}}, {1, 0, 0, 1}, "Layer2");
  Frames(3);  // settled into the cached layer
  world().Destroy(old.objectId());
  Frames(2);  // no line on screen at all
  // Uses the same layer as the destroyed line on purpose: leftovers in that layer's cache would
  // reappear with the new line.
  Line(world(), {{-4, -2, 0}, {4, -2, 0}}, {0, 0, 1, 1}, "Layer2");
  Frames(3);  // the new one settles into the same layer
  auto img = Shot(*engine);
  // Two units are 144 pixels, so this is where the red line was, and white is the empty
  // background.
  EXPECT_EQ(At(img, 640, 360 + 144), 0xFFFFFFFFu) << "the removed red line must stay gone";
  EXPECT_EQ(At(img, 640, 360 - 144), 0x0000FFFFu);
}

// The renderer draws what the game asks, in bottom-left-origin coordinates, and
// reads the frame back with row 0 at the top. Both backends are run: the headless
// one, and the windowed one on SDL's dummy video driver (no display needed).
#include "engine/Renderer.h"

#include "tests/ImageCompare.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace eng {
namespace {

// The width and height differ, so swapped axes show up as a wrong picture. Tests turn a
// bottom-left y into an image row with kH - y - h: a block at y 2 that is 6 high starts at row 48
// - 2 - 6 = 40.
constexpr int kW = 64;
constexpr int kH = 48;

// Colours are packed as 0xRRGGBBAA, the same packing the tests expect from Image::Pixel. The low
// byte is alpha, so these five are opaque.
constexpr std::uint32_t kBlack = 0x000000FF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kGreen = 0x00FF00FF;
constexpr std::uint32_t kBlue = 0x0000FFFF;

Color ToColor(std::uint32_t rgba) {
  // The shift binds tighter than the mask, so each byte is moved down before it is cut out:
  // 0x0A141EFF gives 10, 20, 30 and 255.
  return Rgb255(int(rgba >> 24), int(rgba >> 16 & 0xFF), int(rgba >> 8 & 0xFF), int(rgba & 0xFF));
}

Image Solid(int w, int h, std::uint32_t rgba) {
  // Four bytes a pixel, in the order R, G, B, A. Widening w first makes the whole product a
  // size_t, not an int.
  Image image{w, h, std::vector<std::uint8_t>(size_t(w) * h * 4)};
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    // The cast keeps the low eight bits, so no mask is needed: 0x0A141EFF >> 16 is 0x0A14, stored
    // as 0x14.
    image.rgba[i] = std::uint8_t(rgba >> 24);
    image.rgba[i + 1] = std::uint8_t(rgba >> 16);
    image.rgba[i + 2] = std::uint8_t(rgba >> 8);
    image.rgba[i + 3] = std::uint8_t(rgba);
  }
  return image;
}

// Paints a block given in image rows (row 0 at the top), as the expected picture.
void Paint(Image& image, int x, int topRow, int w, int h, std::uint32_t rgba) {
  // Nothing is clipped here: the block must lie inside the image, or the writes below run outside
  // the vector or into a neighbouring row.
  for (int row = topRow; row < topRow + h; ++row)
    for (int col = x; col < x + w; ++col) {
      // Rows are stored one after another without padding, so in a 64-wide image column 2 of row 1
      // starts at byte (64 + 2) * 4 = 264.
      auto* p = &image.rgba[(size_t(row) * image.width + col) * 4];
      p[0] = std::uint8_t(rgba >> 24), p[1] = std::uint8_t(rgba >> 16);
      p[2] = std::uint8_t(rgba >> 8), p[3] = std::uint8_t(rgba);
    }
}

// A 2x2 picture with a different colour in each corner shows flips and mix-ups.
Image Quadrants() {
  Image image = Solid(2, 2, kRed);  // top-left
  Paint(image, 1, 0, 1, 1, kGreen);  // top-right
  Paint(image, 0, 1, 1, 1, kBlue);   // bottom-left
  Paint(image, 1, 1, 1, 1, kWhite);  // bottom-right
  return image;
}

// Headless draws only when read back; HeadlessEveryFrame rasterises every draw at
// once. Both must read back the same pixels.
enum class Backend { Headless, HeadlessEveryFrame, Window };

// GoogleTest builds a new fixture for each test and backend, so no texture, target, clip or log
// line carries over from one case to the next.
class RendererTest : public testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    log.SetEcho(false);
    log.SetCapture(true);
    // Both headless variants create the same kind of renderer and differ only in drawUnreadFrames
    // below.
    bool headless = GetParam() != Backend::Window;
    RendererDesc desc{.width = kW, .height = kH, .headless = headless, .vsync = false,
                      .drawUnreadFrames = GetParam() == Backend::HeadlessEveryFrame};
    renderer = Renderer::Create(desc, log);
    // Only the window backend may be skipped. A headless renderer that cannot be made falls
    // through to the assertion and fails. Either way the test body does not run, so the tests use
    // the pointer without checking it.
    if (!renderer && !headless) GTEST_SKIP() << "SDL has no dummy video driver here";
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->Headless(), headless);
    log.Clear();  // a window names the renderer it chose; the cases count their own lines
  }

  // Declared before the renderer and therefore destroyed after it, so the log handed to Create
  // outlives the renderer.
  Log log;
  std::unique_ptr<Renderer> renderer;
};

INSTANTIATE_TEST_SUITE_P(Backends, RendererTest,
                         testing::Values(Backend::Headless, Backend::HeadlessEveryFrame, Backend::Window),
                         [](const auto& p) {
                           // The returned text ends the test's name, as in
                           // Backends/RendererTest.ClearFillsEveryPixel/Window, so each backend
                           // needs its own name made of letters and digits.
                           switch (p.param) {
                             case Backend::Headless: return "Headless";
                             case Backend::HeadlessEveryFrame: return "HeadlessEveryFrame";
                             default: return "Window";
                           }
                         });

TEST_P(RendererTest, ClearFillsEveryPixel) {
  // One renderer is cleared four times, so a pixel left over from the colour before would show.
  // The third colour has four different bytes, which reveals swapped channels that black or white
  // would hide.
  for (std::uint32_t colour : {kBlack, kWhite, 0x0A141EFFu, kBlue}) {
    renderer->BeginFrame(ToColor(colour));
    EXPECT_TRUE(ImagesMatch(renderer->ReadPixels(), Solid(kW, kH, colour))) << std::hex << colour;
  }
  EXPECT_EQ(renderer->Width(), kW);
  EXPECT_EQ(renderer->Height(), kH);
}

TEST_P(RendererTest, ReadBackIsOpaqueEvenAfterATranslucentClear) {
  renderer->BeginFrame(Rgb255(200, 100, 50, 0));
  // Only the alpha byte is checked; what the colour channels become after a clear with alpha 0 is
  // left open.
  EXPECT_EQ(renderer->ReadPixels().Pixel(10, 10) & 0xFF, 0xFFu);
}

TEST_P(RendererTest, FillRectLandsOnTheFlippedRows) {
  struct Case {
    RectF rect;     // bottom-left origin
    int topRow;     // where it must show in the read-back
  };
  // Each topRow is kH - y - h: 40 for the first, 48 - 40 - 8 = 0 for the second and 47 for the
  // third.
  const Case cases[] = {
      {{4, 2, 10, 6}, kH - 2 - 6},  // near the bottom
      {{0, 40, 5, 8}, 0},           // touching the top
      {{30, 0, 4, 1}, kH - 1},      // the last row
  };
  for (const Case& c : cases) {
    renderer->BeginFrame(ToColor(kBlack));
    renderer->FillRect(c.rect, ToColor(kRed));
    Image expected = Solid(kW, kH, kBlack);
    Paint(expected, int(c.rect.x), c.topRow, int(c.rect.w), int(c.rect.h), kRed);
    EXPECT_TRUE(ImagesMatch(renderer->ReadPixels(), expected)) << "rect at y " << c.rect.y;
  }
}

TEST_P(RendererTest, TextureIsUprightAndTinted) {
  TextureId tex = renderer->CreateTexture(Quadrants());
  ASSERT_NE(tex, 0u);
  EXPECT_EQ(renderer->TextureSize(tex), (Vec2{2, 2}));
  renderer->BeginFrame(ToColor(kBlack));
  // An empty source rectangle takes the whole texture and a default Color leaves its colours
  // alone. The untinted draw is repeated after the tinted one so that a tint that stuck to the
  // texture would show.
  renderer->DrawTexture(tex, {4, 8, 16, 16}, {}, Color{});
  renderer->DrawTexture(tex, {24, 8, 16, 16}, {}, Color{1, 0, 0, 1});
  renderer->DrawTexture(tex, {44, 8, 16, 16}, {}, Color{});
  // The source rectangle counts from the texture's top-left while the destination counts from the
  // screen's bottom-left, so column 1, row 0 picks the green texel and it lands in the last four
  // rows.
  renderer->DrawTexture(tex, {0, 0, 4, 4}, {1, 0, 1, 1}, Color{});  // only the top-right texel

  Image expected = Solid(kW, kH, kBlack);
  // 48 - 8 - 16 = 24. Stretching 2 texels over 16 pixels gives each an 8 x 8 block with hard
  // edges.
  const int top = kH - 8 - 16;
  for (int x : {4, 44}) {
    Paint(expected, x, top, 8, 8, kRed);
    Paint(expected, x + 8, top, 8, 8, kGreen);
    Paint(expected, x, top + 8, 8, 8, kBlue);
    Paint(expected, x + 8, top + 8, 8, 8, kWhite);
  }
  // The tint multiplies each channel, so under a pure red tint green and blue turn black and
  // vanish into the background. Only the red and white quarters remain to be painted.
  Paint(expected, 24, top, 8, 8, kRed);
  Paint(expected, 32, top + 8, 8, 8, kRed);  // white tinted red
  Paint(expected, 0, kH - 4, 4, 4, kGreen);
  EXPECT_TRUE(ImagesMatch(renderer->ReadPixels(), expected));
}

TEST_P(RendererTest, TranslucentDrawingBlendsWithWhatIsBelow) {
  TextureId blue = renderer->CreateTexture(Solid(1, 1, kBlue));
  const Color halfGreen{0, 1, 0, 0.5f};
  const Vertex tri[] = {{{40, 0}, halfGreen, {}}, {{64, 0}, halfGreen, {}}, {{40, 24}, halfGreen, {}}};
  renderer->BeginFrame(ToColor(kWhite));
  renderer->FillRect({0, 0, 10, 10}, Color{1, 0, 0, 0.5f});
  renderer->DrawTexture(blue, {20, 0, 10, 10}, {}, Color{1, 1, 1, 0.5f});
  // Texture id 0 here means plain vertex colours, unlike an unknown id, which draws nothing.
  renderer->DrawTriangles(tri, 0);
  Image frame = renderer->ReadPixels();

  // Half alpha over white leaves about 127.5 in the channels the drawing lacks, and backends may
  // round that differently, so each byte may be off by 2. The bytes become int before subtracting
  // because 0x7F - 0x80 would wrap round as unsigned.
  auto near = [](std::uint32_t got, std::uint32_t want) {
    for (int shift : {24, 16, 8, 0})
      if (std::abs(int(got >> shift & 0xFF) - int(want >> shift & 0xFF)) > 2) return false;
    return true;
  };
  EXPECT_TRUE(near(frame.Pixel(5, kH - 5), 0xFF8080FF)) << std::hex << frame.Pixel(5, kH - 5);
  EXPECT_TRUE(near(frame.Pixel(25, kH - 5), 0x8080FFFF)) << std::hex << frame.Pixel(25, kH - 5);
  EXPECT_TRUE(near(frame.Pixel(42, kH - 2), 0x80FF80FF)) << std::hex << frame.Pixel(42, kH - 2);
}

TEST_P(RendererTest, TargetIsDrawnWithItsOwnBottomLeftOrigin) {
  renderer->BeginFrame(ToColor(kBlack));
  TextureId target = renderer->CreateTarget(16, 16);
  TextureId untouched = renderer->CreateTarget(16, 16);
  ASSERT_NE(target, 0u);
  EXPECT_EQ(renderer->TextureSize(target), (Vec2{16, 16}));
  renderer->SetTarget(target);
  renderer->ClearTarget(ToColor(kGreen));
  renderer->FillRect({0, 0, 8, 4}, ToColor(kRed));  // the target's bottom-left corner
  // Id 0 selects the screen again. This has to come before the target is drawn, or the target
  // would be drawn into itself.
  renderer->SetTarget(0);
  renderer->DrawTexture(target, {20, 10, 16, 16}, {}, Color{});
  renderer->DrawTexture(untouched, {40, 10, 16, 16}, {}, Color{});  // starts transparent

  Image expected = Solid(kW, kH, kBlack);
  // 48 - 10 - 16 = 22. The red block fills the target's lowest four rows, so it shows from row 22
  // + 12 = 34; a target drawn upside down would put it at row 22.
  const int top = kH - 10 - 16;
  Paint(expected, 20, top, 16, 16, kGreen);
  Paint(expected, 20, top + 12, 8, 4, kRed);
  EXPECT_TRUE(ImagesMatch(renderer->ReadPixels(), expected));
}

TEST_P(RendererTest, ReadPixelsReadsTheScreenWhileATargetIsSet) {
  renderer->BeginFrame(ToColor(kBlue));
  TextureId target = renderer->CreateTarget(8, 8);
  renderer->SetTarget(target);
  renderer->ClearTarget(ToColor(kRed));
  // Reading the current target instead would give an 8 x 8 red picture, wrong in both size and
  // colour.
  EXPECT_TRUE(ImagesMatch(renderer->ReadPixels(), Solid(kW, kH, kBlue)));
  // Drawing carries on into the target afterwards.
  renderer->FillRect({0, 0, 8, 8}, ToColor(kGreen));
  renderer->SetTarget(0);
  renderer->DrawTexture(target, {0, 0, 8, 8}, {}, Color{});
  // Had the read-back left the screen selected, the green fill would have gone there and the still
  // red target would then have covered it, making this pixel red.
  EXPECT_EQ(renderer->ReadPixels().Pixel(4, kH - 4), kGreen);
}

TEST_P(RendererTest, ClipInsideATargetUsesTheTargetsOriginAndOutlivesAReadBack) {
  renderer->BeginFrame(ToColor(kBlack));
  TextureId target = renderer->CreateTarget(16, 16);
  renderer->SetTarget(target);
  renderer->ClearTarget(ToColor(kBlue));
  renderer->SetClip({0, 0, 4, 4});
  // The result is dropped on purpose: the call is here to disturb the state between setting the
  // clip and drawing under it. If it lost the clip, the whole target would turn red.
  renderer->ReadPixels();
  renderer->FillRect({0, 0, 16, 16}, ToColor(kRed));
  renderer->SetTarget(0);
  // The full 16 x 16 target must appear, so the 4 x 4 clip set inside the target does not limit
  // drawing on the screen.
  renderer->DrawTexture(target, {0, 0, 16, 16}, {}, Color{});
  Image expected = Solid(kW, kH, kBlack);
  Paint(expected, 0, kH - 16, 16, 16, kBlue);
  Paint(expected, 0, kH - 4, 4, 4, kRed);
  EXPECT_TRUE(ImagesMatch(renderer->ReadPixels(), expected));
}

TEST_P(RendererTest, TrianglesUseBottomLeftOriginAndClampColours) {
  const Color over{2, -1, 0.5f, 3};  // out of range: must clamp, not wrap
  const Vertex tri[] = {{{0, 0}, over, {}}, {{32, 0}, over, {}}, {{0, 24}, over, {}}};
  renderer->BeginFrame(ToColor(kBlack));
  renderer->DrawTriangles(tri, 0);
  Image frame = renderer->ReadPixels();
  // The colour clamps to 1, 0, 0.5, 1, which is FF, 00, 80, FF. The pixel lies near the
  // right-angled corner at the bottom left; with y flipped, the pixel checked next would be
  // coloured instead.
  EXPECT_EQ(frame.Pixel(2, kH - 2), 0xFF0080FFu);
  EXPECT_EQ(frame.Pixel(2, 2), kBlack);
  EXPECT_EQ(frame.Pixel(60, kH - 2), kBlack);
}

TEST_P(RendererTest, TexturedTrianglesMapUvFromTheTextureTopLeft) {
  TextureId tex = renderer->CreateTexture(Quadrants());
  const Color white{};
  // A 16x16 square at (8, 8) as two triangles; uv (0,0) is the texture's top-left.
  const Vertex quad[] = {
      {{8, 24}, white, {0, 0}}, {{8, 8}, white, {0, 1}},  {{24, 8}, white, {1, 1}},
      {{8, 24}, white, {0, 0}}, {{24, 8}, white, {1, 1}}, {{24, 24}, white, {1, 0}},
  };
  renderer->BeginFrame(ToColor(kBlack));
  // It lies at x 40 to 48, clear of the square. A blue tint or half alpha left on the texture
  // would spoil the exact colours expected of the triangles that follow.
  renderer->DrawTexture(tex, {40, 0, 8, 8}, {}, Color{0, 0, 1, 0.5f});  // tinted draw first
  renderer->DrawTriangles(quad, tex);
  Image frame = renderer->ReadPixels();
  // The square covers rows 24 to 39 and columns 8 to 23, its quarters meeting at row 32 and column
  // 16. The four samples stay clear of those seams.
  const int top = kH - 24;
  EXPECT_EQ(frame.Pixel(11, top + 3), kRed);
  EXPECT_EQ(frame.Pixel(20, top + 3), kGreen);
  EXPECT_EQ(frame.Pixel(11, top + 12), kBlue);
  EXPECT_EQ(frame.Pixel(20, top + 12), kWhite);
}

TEST_P(RendererTest, ClipLimitsDrawingUntilTurnedOff) {
  renderer->BeginFrame(ToColor(kBlack));
  renderer->SetClip({0, 0, 10, 5});
  // The fill asks for the whole screen, so whatever stays black is the work of the clip: only rows
  // 43 to 47 of the first ten columns turn red.
  renderer->FillRect({0, 0, kW, kH}, ToColor(kRed));
  Image expected = Solid(kW, kH, kBlack);
  Paint(expected, 0, kH - 5, 10, 5, kRed);
  EXPECT_TRUE(ImagesMatch(renderer->ReadPixels(), expected));

  renderer->SetClip({0, 0, 0, 0});  // zero size: off
  renderer->FillRect({0, 0, kW, kH}, ToColor(kGreen));
  EXPECT_TRUE(ImagesMatch(renderer->ReadPixels(), Solid(kW, kH, kGreen)));

  renderer->SetClip({20, 20, 4, 4});
  renderer->BeginFrame(ToColor(kBlack));  // a new frame starts unclipped
  renderer->FillRect({0, 0, kW, kH}, ToColor(kBlue));
  EXPECT_TRUE(ImagesMatch(renderer->ReadPixels(), Solid(kW, kH, kBlue)));
}

TEST_P(RendererTest, UnknownAndDestroyedTexturesDrawNothing) {
  TextureId tex = renderer->CreateTexture(Solid(4, 4, kRed));
  renderer->DestroyTexture(tex);
  renderer->DestroyTexture(tex);  // twice is harmless
  EXPECT_EQ(renderer->TextureSize(tex), (Vec2{0, 0}));
  EXPECT_EQ(renderer->TextureSize(12345), (Vec2{0, 0}));
  // With default colours these would cover half the screen, so treating the unknown id as plain
  // colour would be noticed.
  const Vertex tri[] = {{{0, 0}, {}, {}}, {{64, 0}, {}, {}}, {{0, 48}, {}, {}}};
  renderer->BeginFrame(ToColor(kBlack));
  renderer->DrawTexture(tex, {0, 0, kW, kH}, {}, Color{});
  renderer->DrawTexture(0, {0, 0, kW, kH}, {}, Color{});
  renderer->DrawTriangles(tri, 12345);
  renderer->SetTarget(tex);  // not a target any more: stays on the screen
  // This pixel proves that drawing still reaches the screen after the refused SetTarget.
  renderer->FillRect({0, 0, 1, 1}, ToColor(kGreen));
  Image expected = Solid(kW, kH, kBlack);
  Paint(expected, 0, kH - 1, 1, 1, kGreen);
  EXPECT_TRUE(ImagesMatch(renderer->ReadPixels(), expected));
  EXPECT_NE(renderer->CreateTexture(Solid(1, 1, kRed)), tex) << "ids are never reused";
}

TEST_P(RendererTest, DestroyingTheCurrentTargetReturnsToTheScreen) {
  renderer->BeginFrame(ToColor(kBlack));
  TextureId target = renderer->CreateTarget(8, 8);
  renderer->SetTarget(target);
  renderer->DestroyTexture(target);
  // The fill is larger than the 8 x 8 target was, so it also shows that no limit of the destroyed
  // target remains.
  renderer->FillRect({0, 0, kW, kH}, ToColor(kRed));
  EXPECT_TRUE(ImagesMatch(renderer->ReadPixels(), Solid(kW, kH, kRed)));
}

TEST_P(RendererTest, BadImagesMakeNoTextureAndUpdatesMustFit) {
  EXPECT_EQ(renderer->CreateTexture(Image{}), 0u);
  EXPECT_TRUE(log.Lines().empty()) << "an empty image is not an error";
  // A 4 x 4 image needs 64 bytes and this one has 10. The line counts below add up through the
  // test, from the empty log that SetUp leaves.
  Image torn{4, 4, std::vector<std::uint8_t>(10)};
  EXPECT_EQ(renderer->CreateTexture(torn), 0u);
  EXPECT_EQ(log.Lines().size(), 1u);

  TextureId tex = renderer->CreateTexture(Solid(2, 2, kRed));
  renderer->UpdateTexture(tex, Solid(3, 3, kGreen));  // wrong size: logged, kept as it was
  EXPECT_EQ(log.Lines().size(), 2u);
  renderer->BeginFrame(ToColor(kBlack));
  renderer->DrawTexture(tex, {0, 0, 2, 2}, {}, Color{});
  EXPECT_EQ(renderer->ReadPixels().Pixel(0, kH - 1), kRed);
  renderer->UpdateTexture(tex, Solid(2, 2, kGreen));
  renderer->DrawTexture(tex, {0, 0, 2, 2}, {}, Color{});
  EXPECT_EQ(renderer->ReadPixels().Pixel(0, kH - 1), kGreen);
}

// A window draws the game's screen scaled into whatever pixels it has (a resize
// the window did not follow, or one it could not), letterboxed where the shapes
// differ; the read-back is still the screen, at the screen's size, and reads no
// more than that. Left half red, right half black, looked at away from the edge.
TEST_P(RendererTest, ReadsTheScreenAtItsOwnSizeAfterAResize) {
  struct Case {
    int w, h;
  };
  // The sizes go smaller in the same shape, wider, taller, twice the first size and back to it,
  // all on one renderer, so each resize starts from the state the last one left.
  const Case cases[] = {{40, 30}, {50, 20}, {30, 40}, {128, 96}, {kW, kH}};
  for (const Case& c : cases) {
    ASSERT_TRUE(renderer->Resize(c.w, c.h)) << c.w << "x" << c.h;
    renderer->BeginFrame(ToColor(kBlack));
    renderer->FillRect({0, 0, float(c.w) / 2, float(c.h)}, ToColor(kRed));
    Image frame = renderer->ReadPixels();
    ASSERT_EQ(frame.width, c.w);
    ASSERT_EQ(frame.height, c.h);
    ASSERT_EQ(frame.rgba.size(), size_t(c.w) * size_t(c.h) * 4);
    for (int row : {2, c.h / 2, c.h - 3}) {
      // A quarter and three quarters across are far from the colour edge: at width 50 the edge is
      // at 25 and the samples are columns 12 and 37.
      EXPECT_EQ(frame.Pixel(c.w / 4, row), kRed) << c.w << "x" << c.h << " row " << row;
      EXPECT_EQ(frame.Pixel(c.w * 3 / 4, row), kBlack) << c.w << "x" << c.h << " row " << row;
    }
  }
}

// What the renderer keeps is counted, so a run can show that it stays bounded.
TEST_P(RendererTest, CountsTheTexturesAndTargetsItKeeps) {
  // The later counts are compared with this one, so textures the renderer may hold for itself do
  // not matter.
  const RendererCounts none = renderer->Counts();
  TextureId picture = renderer->CreateTexture(Solid(4, 4, kRed));
  TextureId later = renderer->CreateTextureLater(4, 4, [] { return Solid(4, 4, kGreen); });
  TextureId target = renderer->CreateTarget(16, 16);
  RendererCounts now = renderer->Counts();
  // A target counts as a texture as well, and the deferred texture counts before its picture has
  // been made, hence three.
  EXPECT_EQ(now.textures, none.textures + 3);
  EXPECT_EQ(now.targets, none.targets + 1);
  renderer->BeginFrame(ToColor(kBlack));
  renderer->DrawTexture(later, {0, 0, 4, 4}, {}, Color{});  // made now: still one texture
  // The plain headless backend draws only when read back, so without this the deferred picture
  // might not have been made when the count is taken.
  renderer->ReadPixels();
  EXPECT_EQ(renderer->Counts().textures, none.textures + 3);
  for (TextureId id : {picture, later, target}) renderer->DestroyTexture(id);
  now = renderer->Counts();
  EXPECT_EQ(now.textures, none.textures);
  EXPECT_EQ(now.targets, none.targets);
}

TEST(RendererCreate, RefusesImpossibleSizesWithOneLine) {
  Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  // The first two sizes fail for being zero or negative, the third for a width of 1048576. The
  // last asks for a window, so the refusal covers both kinds of renderer.
  for (RendererDesc desc : {RendererDesc{.width = 0, .height = 48, .headless = true},
                            RendererDesc{.width = 64, .height = -1, .headless = true},
                            RendererDesc{.width = 1 << 20, .height = 48, .headless = false}}) {
    // Cleared for each size so that the final count means one line per refusal, not a running
    // total.
    log.Clear();
    EXPECT_EQ(Renderer::Create(desc, log), nullptr);
    EXPECT_TRUE(log.Contains("Renderer: bad size " + std::to_string(desc.width) + "x" +
                             std::to_string(desc.height)));
    EXPECT_EQ(log.Lines().size(), 1u);
  }
}

// GL_RENDERER strings as Mesa and the GPU drivers give them.
TEST(RendererCreate, ASoftwareRasteriserIsToldFromAGpuByItsOpenGlName) {
  // One of the GPU names also mentions LLVM, so that word alone must not mark a renderer as
  // software.
  const std::pair<const char*, bool> cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"Gallium 0.4 on llvmpipe (LLVM 3.4, 128 bits)", true},
      {"Gallium 0.4 on softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa DRI swrast", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"virgl (Intel(R) UHD Graphics)", false},
      {"", false},
  };
  for (const auto& [name, soft] : cases) EXPECT_EQ(NamesSoftwareRasteriser(name), soft) << name;
  EXPECT_EQ(ParseRendererKind("auto"), RendererKind::Automatic);
  EXPECT_EQ(ParseRendererKind("software"), RendererKind::Software);
  EXPECT_EQ(ParseRendererKind("accelerated"), RendererKind::Accelerated);
  // Matching is case-sensitive, and an unknown word yields no value instead of falling back to
  // Automatic, which leaves the caller to decide.
  EXPECT_EQ(ParseRendererKind("Software"), std::nullopt);
}

}  // namespace
}  // namespace eng

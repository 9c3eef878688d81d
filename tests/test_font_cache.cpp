// Text comes out as real glyphs at the asked size; a missing font is one log line,
// however often it is asked for, and the system font draws the text instead.
#include "engine/FontCache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <cstdlib>

namespace eng {
namespace {

// The tests need this font installed at this exact path. Otherwise the cache would log a line and
// those expecting an empty log would fail.
const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kMissing = "/nonexistent/fonts/NoSuchFont.ttf";

// Each test gets its own log and cache, so line counts start at zero and no font opened by another
// test is reused.
class FontCacheTest : public testing::Test {
 protected:
  FontCacheTest() {
    log.SetEcho(false);
    log.SetCapture(true);
  }
  Log log;
  // Must stay below log: members are built in order and destroyed in reverse, so the log exists
  // before the cache receives it and outlives it.
  FontCache fonts{log};
};

TEST_F(FontCacheTest, RendersWhiteAntialiasedGlyphsOneLineHigh) {
  Image text = fonts.RenderLine(kFont, 40, false, "Aa");
  ASSERT_FALSE(text.Empty());
  ASSERT_EQ(text.rgba.size(), size_t(text.width) * text.height * 4);
  FontMetrics m = fonts.Metrics(kFont, 40, false);
  EXPECT_GT(m.ascent, 25);
  EXPECT_LT(m.descent, 0);
  // descent is negative, below the baseline, so subtracting it adds: an ascent of 38 and a descent
  // of -9 make 47.
  EXPECT_GE(m.lineSkip, m.ascent - m.descent);
  EXPECT_GE(text.height, 40);
  EXPECT_LE(text.height, 60);
  EXPECT_NEAR(text.height, m.ascent - m.descent, 1);
  EXPECT_EQ(text.width, fonts.MeasureWidth(kFont, 40, false, "Aa"));

  int opaque = 0, clear = 0, partial = 0;
  for (size_t i = 0; i < text.rgba.size(); i += 4) {
    // The AND is 255 only if all three channels are. This holds for clear pixels too, so coverage
    // lives in alpha alone.
    EXPECT_EQ(text.rgba[i] & text.rgba[i + 1] & text.rgba[i + 2], 255) << "pixel " << i / 4 << " not white";
    std::uint8_t a = text.rgba[i + 3];
    (a == 255 ? opaque : a == 0 ? clear : partial)++;
  }
  EXPECT_GT(opaque, 50);
  EXPECT_GT(clear, 50);
  EXPECT_GT(partial, 0) << "edges are anti-aliased";
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FontCacheTest, WidthGrowsWithSizeAndText) {
  int small = fonts.MeasureWidth(kFont, 40, false, "Aa");
  int large = fonts.MeasureWidth(kFont, 80, false, "Aa");
  // The cast avoids integer division, which would turn 105 / 53 into 1. The tolerance leaves room
  // for rounding to whole pixels.
  EXPECT_NEAR(double(large) / small, 2.0, 0.2);
  EXPECT_GT(fonts.MeasureWidth(kFont, 40, false, "AaAa"), small);
  // UTF-8 is read as text, not bytes: one glyph each.
  EXPECT_NEAR(fonts.MeasureWidth(kFont, 40, false, "\xC3\x84"), fonts.MeasureWidth(kFont, 40, false, "A"), 2);
}

TEST_F(FontCacheTest, BoldIsWiderAndDoesNotChangeTheRegularFace) {
  int regular = fonts.MeasureWidth(kFont, 40, false, "Hello");
  int bold = fonts.MeasureWidth(kFont, 40, true, "Hello");
  EXPECT_GT(bold, regular);
  EXPECT_GT(fonts.RenderLine(kFont, 40, true, "Hello").width, fonts.RenderLine(kFont, 40, false, "Hello").width);
  // Measured again after the bold calls, so a bold style left set on a shared face would show as a
  // changed width.
  EXPECT_EQ(fonts.MeasureWidth(kFont, 40, false, "Hello"), regular);
}

TEST_F(FontCacheTest, SizesOutsideTheRangeAreClamped) {
  FontMetrics one = fonts.Metrics(kFont, 1, false);
  for (int size : {0, -7}) {
    FontMetrics m = fonts.Metrics(kFont, size, false);
    EXPECT_EQ(m.ascent, one.ascent) << size;
    EXPECT_EQ(m.lineSkip, one.lineSkip) << size;
  }
  // Equal results show that both sizes end at the same upper bound, without fixing what that bound
  // is.
  EXPECT_EQ(fonts.Metrics(kFont, 1000000, false).lineSkip, fonts.Metrics(kFont, 2000, false).lineSkip);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FontCacheTest, EmptyTextIsEmptyWithoutComplaint) {
  EXPECT_TRUE(fonts.RenderLine(kFont, 40, false, "").Empty());
  EXPECT_EQ(fonts.MeasureWidth(kFont, 40, false, ""), 0);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FontCacheTest, MissingFontLogsOneLineAndTheSystemFontTakesItsPlace) {
  // Size 40 comes twice on purpose. Four sizes, two weights and three calls make 24 requests for
  // the missing font, all covered by one log line.
  for (int size : {12, 40, 40, 90})
    for (bool bold : {false, true}) {
      EXPECT_FALSE(fonts.RenderLine(kMissing, size, bold, "Aa").Empty());
      EXPECT_GT(fonts.MeasureWidth(kMissing, size, bold, "Aa"), 0);
      EXPECT_GT(fonts.Metrics(kMissing, size, bold).lineSkip, 0);
    }
  ASSERT_EQ(log.Lines().size(), 1u);
  // rfind with position 0 can match only at the start, so this is a prefix test. The reason after
  // the colon is left open.
  EXPECT_EQ(log.Lines()[0].rfind("FontCache: cannot open " + kMissing + ": ", 0), 0u) << log.Lines()[0];
  EXPECT_FALSE(fonts.RenderLine(kFont, 40, false, "Aa").Empty()) << "other fonts still work";
}

TEST(FontCacheLifetime, OneCacheClosingLeavesAnotherWorking) {
  Log log;
  log.SetEcho(false);
  auto first = std::make_unique<FontCache>(log);
  FontCache second(log);
  EXPECT_FALSE(first->RenderLine(kFont, 20, false, "A").Empty());
  // The second cache has not rendered anything yet, so it must still be able to open a font after
  // the first one has shut down.
  first.reset();
  EXPECT_FALSE(second.RenderLine(kFont, 20, false, "A").Empty());
}

}  // namespace
}  // namespace eng

#ifdef __linux__
namespace eng {
namespace {

// The iterator holds a descriptor of its own while it runs. It is counted on every call, so it
// cancels out when two results are compared.
size_t OpenFiles() {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// Every window size asks for text at sizes of its own; the fonts kept open (each
// holding its file) stay few however many sizes come, and text still renders.
TEST_F(FontCacheTest, ManySizesKeepFewFilesOpen) {
  // Rendering once first puts the files opened on first use into the baseline.
  fonts.RenderLine(FontCache::kSystemFont, 20, false, "A");
  const size_t before = OpenFiles();
  // 200 new sizes, bold for the odd ones. If each kept its file open, the count would rise far
  // beyond the 16 allowed below.
  for (int size = 21; size < 221; ++size) ASSERT_FALSE(fonts.RenderLine(FontCache::kSystemFont, size, size % 2, "A").Empty());
  EXPECT_LE(OpenFiles(), before + 16);
  EXPECT_FALSE(fonts.RenderLine(FontCache::kSystemFont, 20, false, "A").Empty()) << "a closed size opens again";
}

}  // namespace
}  // namespace eng
#endif

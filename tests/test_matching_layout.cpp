// The matching board's arithmetic and the results texts: pure functions, checked
// against tables of screens and games.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "matching/BoardLayout.h"
#include "matching/ResultsText.h"
#include "ui/Units.h"

namespace {

using matching::BoardLayout;
using matching::ComputeBoardLayout;

BoardLayout LayoutFor(EDifficulty d, int w, int h) {
  auto l = ComputeBoardLayout(d, float(w) / 1920, float(h) / 1080, float(h));
  EXPECT_TRUE(l.has_value());
  return l.value_or(BoardLayout{});
}

struct PositionCase {
  EDifficulty d;
  int w, h;
  int cellW, cellH;
  std::vector<float> xs, ys;
  float scale;
};

TEST(MatchingLayout, CellCentresAndScalesAtTheReferenceAndAt720p) {
  const PositionCase cases[] = {
      {ED_EASY, 1920, 1080, 424, 325, {598, 1102, 1606}, {734, 339}, 1.2f},
      {ED_MEDIUM, 1920, 1080, 390, 299, {535, 905, 1275, 1645}, {851, 572, 293}, 0.92f},
      {ED_HARD, 1920, 1080, 275, 211, {531, 801, 1071, 1341, 1611}, {875, 669, 463, 257}, 0.65f},
      {ED_EASY, 1280, 720, 282, 216, {398, 733, 1068}, {490, 228}, 0.8f},
  };
  for (const PositionCase& k : cases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << k.d << " at " << k.w << "x" << k.h);
    BoardLayout l = LayoutFor(k.d, k.w, k.h);
    EXPECT_EQ(l.nHButtonSize, k.cellW);
    EXPECT_EQ(l.nVButtonSize, k.cellH);
    ASSERT_EQ(l.positions.rows, int(k.ys.size()));
    ASSERT_EQ(l.positions.columns, int(k.xs.size()));
    for (int r = 0; r < l.positions.rows; ++r)
      for (int c = 0; c < l.positions.columns; ++c)
        EXPECT_EQ(l.positions.at(r, c), (eng::Vec3{k.xs[size_t(c)], k.ys[size_t(r)], 0})) << r << "," << c;
    EXPECT_FLOAT_EQ(l.scale.x, k.scale);
    EXPECT_FLOAT_EQ(l.scale.y, k.scale);
    EXPECT_EQ(l.scale.z, 1.f);
  }
}

TEST(MatchingLayout, TheTableIsSizedFromItsOwnDifficulty) {
  EXPECT_EQ(LayoutFor(ED_EASY, 1280, 720).positions.cells.size(), 6u);
  EXPECT_EQ(LayoutFor(ED_MEDIUM, 1280, 720).positions.cells.size(), 12u);
  EXPECT_EQ(LayoutFor(ED_HARD, 1280, 720).positions.cells.size(), 20u);
  EXPECT_FALSE(ComputeBoardLayout(EDifficulty(3), 1, 1, 1080));
  EXPECT_FALSE(matching::GridSizeFor(EDifficulty(-1)));
}

// Every named screen at the density such a device has, and a few far denser
// ones: laid out above the banner strip, the cards stay on the screen and clear
// of the strip, and even a hard card is a good target.
TEST(MatchingLayout, CardsFitEveryScreenAboveTheBannerAndStayLargeEnough) {
  struct Screen {
    int w, h;
    float dpi;  // 0: the usual density for the size
  } screens[] = {{480, 320, 0},   {854, 480, 0},   {1280, 720, 0},  {1920, 1080, 0}, {2560, 1600, 0},
                 {2960, 1848, 0}, {1024, 768, 0},  {2048, 1536, 0}, {2732, 2048, 0}, {800, 480, 0},
                 {1280, 720, 480}, {480, 320, 320}, {2960, 1848, 640}};
  for (const Screen& s : screens) {
    ui::Units u{s.dpi > 0 ? s.dpi : eng::DefaultDpiForSize(s.w, s.h), s.w, s.h, true};  // a phone: the strip kept
    matching::BoardScaling k = matching::ScalingAboveBanner(u);
    float strip = ui::BannerStripPx(u);
    for (EDifficulty d : {ED_EASY, ED_MEDIUM, ED_HARD}) {
      SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " at " << u.dpi << " dpi, difficulty " << d);
      BoardLayout l = *ComputeBoardLayout(d, k.x, k.y, float(s.h));
      eng::RectF board = matching::BoardBounds(l);
      EXPECT_GE(board.x, 0);
      EXPECT_LE(board.Right(), float(s.w));
      EXPECT_LE(board.Top(), float(s.h));
      EXPECT_GE(board.y, strip) << "the bottom row reaches into the banner strip";
      eng::RectF card = matching::CardRectAt(l, 0, 0);
      if (s.dpi == 0) {  // the denser cases are about the strip only
        EXPECT_GE(u.Dp(card.w), ui::kMinTargetDp);
        EXPECT_GE(u.Dp(card.h), ui::kMinTargetDp);
      }
    }
  }
}

// The reference arithmetic holds wherever its board clears the strip: on the
// desktop (no strip) and on a phone at every named screen; only a screen too dense
// for it has its rows compressed into the height above the strip.
TEST(MatchingLayout, TheReferenceRowsHoldWhereverTheBoardClearsTheStrip) {
  struct Screen {
    int w, h;
    float dpi;  // 0: the usual density for the size
    bool phone, reference;
  } screens[] = {{480, 320, 0, true, true},     {854, 480, 0, true, true},   {1280, 720, 0, true, true},
                 {1920, 1080, 0, true, true},   {2560, 1600, 0, true, true}, {1024, 768, 0, true, true},
                 {1280, 720, 160, true, true},  {1280, 720, 0, false, true}, {854, 480, 480, true, false},
                 {480, 320, 320, true, false},  {854, 480, 480, false, true}};
  for (const Screen& s : screens) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " at " << s.dpi << " dpi" << (s.phone ? " on a phone" : ""));
    const ui::Units u{s.dpi > 0 ? s.dpi : eng::DefaultDpiForSize(s.w, s.h), s.w, s.h, s.phone};
    const matching::BoardScaling k = matching::ScalingAboveBanner(u);
    EXPECT_FLOAT_EQ(k.x, float(s.w) / 1920);
    EXPECT_FLOAT_EQ(k.y, s.reference ? float(s.h) / 1080 : (float(s.h) - ui::BannerStripPx(u)) / 1080);
  }
  // At 1280 x 720 on a phone the easy board is the reference's own.
  const ui::Units phone{320, 1280, 720, true};
  const matching::BoardScaling k = matching::ScalingAboveBanner(phone);
  const BoardLayout easy = *ComputeBoardLayout(ED_EASY, k.x, k.y, 720);
  EXPECT_EQ(easy.nHButtonSize, 282);
  EXPECT_EQ(easy.nVButtonSize, 216);
  EXPECT_EQ(easy.positions.at(0, 0), (eng::Vec3{398, 490, 0}));
  EXPECT_EQ(easy.positions.at(1, 2), (eng::Vec3{1068, 228, 0}));
  EXPECT_NEAR(easy.scale.x, 0.8f, 1e-6f);
}

TEST(MatchingResults, AccuracyTexts) {
  struct Case {
    int pairs, attempts;
    const char* text;
  } cases[] = {{3, 4, "75.00%"},  {10, 11, "90.91%"}, {6, 6, "100.00%"}, {3, 50, "06.00%"},
               {6, 9, "66.67%"},  {10, 64, "15.63%"}, {3, 3, "100.00%"}, {10, 1000, "01.00%"},
               {3, 0, "00.00%"}};
  for (const Case& k : cases)
    EXPECT_EQ(matching::FormatAccuracy(k.pairs, k.attempts), k.text) << k.pairs << " of " << k.attempts;
}

TEST(MatchingResults, TimeTexts) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {{75.9, "01:15"}, {3725, "62:05"}, {6000, "100:00"}, {0, "00:00"},
               {59.99, "00:59"}, {60, "01:00"}, {-1, "00:00"}};
  for (const Case& k : cases) EXPECT_EQ(matching::FormatTotalTime(k.seconds), k.text) << k.seconds;
  EXPECT_EQ(matching::FormatCount(10), "10");
  EXPECT_EQ(matching::FormatCount(-3), "-3");
}

}  // namespace

// Layout units: density per screen size, dp conversion and the banner strip.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "ui/Units.h"

TEST(Units, TheBannerStripFollowsTheScreenHeightInDp) {
  struct Case {
    int w, h;
    float dpi;       // 0: the default for the size
    float strip;     // pixels
  };
  const Case cases[] = {
      {480, 320, 0, 32},     // 320 dp high: 32 dp at 1 px per dp
      {854, 480, 0, 48},     // 320 dp at 240 dpi: 32 dp = 48 px
      {1280, 720, 0, 64},    // 360 dp at 320 dpi: 32 dp = 64 px
      {1920, 1080, 0, 96},   // 360 dp at 480 dpi: 32 dp = 96 px
      {2560, 1600, 0, 180},  // 800 dp at 320 dpi: 90 dp
      {1024, 768, 0, 90},    // 768 dp at 160 dpi: 90 dp
      {800, 400, 160, 32},   // exactly 400 dp is still a short screen
      {800, 720, 160, 50},   // exactly 720 dp is still a phone
      {1280, 720, 160, 50},  // --dpi overrides the default
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    float dpi = c.dpi > 0 ? c.dpi : eng::DefaultDpiForSize(c.w, c.h);
    ui::Units phone{dpi, c.w, c.h, true};
    EXPECT_FLOAT_EQ(ui::BannerStripPx(phone), c.strip);
    eng::RectF above = ui::AboveBanner(phone);
    EXPECT_FLOAT_EQ(above.y, c.strip);
    EXPECT_FLOAT_EQ(above.Top(), float(c.h));
    ui::Units desktop{dpi, c.w, c.h, false};
    EXPECT_FLOAT_EQ(ui::BannerStripPx(desktop), 0) << "the desktop shows no banner and keeps no strip";
    EXPECT_FLOAT_EQ(ui::AboveBanner(desktop).h, float(c.h));
  }
}

TEST(Units, OnlyThePhonePlatformsKeepTheStrip) {
  EXPECT_TRUE(ui::KeepsBannerStrip(eng::Platform::Android));
  EXPECT_TRUE(ui::KeepsBannerStrip(eng::Platform::IPhonePlayer));
  EXPECT_FALSE(ui::KeepsBannerStrip(eng::Platform::Desktop));
  EXPECT_FALSE(ui::KeepsBannerStrip(eng::Platform::WindowsEditor));
}

TEST(Units, DensityDefaultsHoldInBothOrientationsAndUnknownSizesAre160) {
  EXPECT_EQ(eng::DefaultDpiForSize(720, 1280), 320);
  EXPECT_EQ(eng::DefaultDpiForSize(1000, 700), 160);
  ui::Units u{320, 1280, 720};
  EXPECT_FLOAT_EQ(u.Px(44), 88);
  EXPECT_FLOAT_EQ(u.Dp(88), 44);
}

// The layout's density is the screen's own down to the smallest phone held either
// way (480 x 320 dp); a denser screen smaller than that counts as that phone.
TEST(Units, TheLayoutDensityStopsWhereTheScreenIsSmallerThanTheSmallestPhone) {
  struct Case {
    int w, h;
    float dpi, layout;
  };
  const Case cases[] = {
      {480, 320, 160, 160},   {854, 480, 240, 240},  {1280, 720, 320, 320}, {1920, 1080, 480, 480},
      {2560, 1600, 320, 320}, {1024, 768, 160, 160}, {720, 1280, 320, 320},  // every usual screen keeps its own
      {480, 320, 240, 160},   {320, 480, 240, 160},  // too dense for its size, either way up
      {640, 400, 320, 200},   {854, 480, 480, 240},  {1280, 720, 96, 96},    // 200 = 160 x 400 / 320
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(int(c.dpi)));
    EXPECT_FLOAT_EQ(ui::LayoutDpi(c.dpi, c.w, c.h), c.layout);
  }
}

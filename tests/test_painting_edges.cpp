// The picture's own rectangle at the screens the game is tried on: its snapshot
// holds the picture and nothing of the paper's orange rim around it, and a fill
// of the whole sheet covers exactly that rectangle, every pixel of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "GameHarness.h"
#include "common/PaintingGameImageID.h"
#include "common/SettingsKeys.h"
#include "engine/ImageOps.h"
#include "engine/Png.h"
#include "strokes/Palette.h"

namespace {

struct Screen {
  int w, h;
  eng::Platform platform;
};

const Screen kScreens[] = {
    {480, 320, eng::Platform::Android},   {854, 480, eng::Platform::Android},  {1280, 720, eng::Platform::Android},
    {1920, 1080, eng::Platform::Android}, {2560, 1600, eng::Platform::Android}, {1024, 768, eng::Platform::Android},
    {1280, 720, eng::Platform::Desktop},  {1024, 768, eng::Platform::Desktop},  {480, 320, eng::Platform::Desktop},
    {854, 480, eng::Platform::Desktop},   {1920, 1080, eng::Platform::Desktop}, {2560, 1600, eng::Platform::Desktop},
};

std::string Name(const Screen& s) {
  return std::to_string(s.w) + "x" + std::to_string(s.h) + (s.platform == eng::Platform::Desktop ? " desktop" : " phone");
}

// The line art is black on white: anything with colour in it came from elsewhere.
bool Coloured(std::uint32_t rgba) {
  const int r = int(rgba >> 24 & 0xff), g = int(rgba >> 16 & 0xff), b = int(rgba >> 8 & 0xff);
  return std::max({r, g, b}) - std::min({r, g, b}) > 24;
}

TEST(PaintingEdges, ASnapshotHoldsNothingOfThePapersRimAtAnySize) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(Name(s));
    GameHarness h({.width = s.w, .height = s.h, .platform = s.platform});
    for (int picture : {PGID_2, PGID_3}) {  // apple and bumblebee
      h.e().settings().SetInt(keys::PaintingGameImageId, picture);
      h.Load("PaintingGame");
      h.Frames(2);
      const std::string name = painting_items::ImageNameFor(picture);
      h.TapObject("BackButton");
      h.Frames(2);
      auto bytes = h.e().data().ReadAll(name + ".png");
      ASSERT_TRUE(bytes);
      auto shot = eng::DecodePng(*bytes);
      ASSERT_TRUE(shot);
      int rim = 0, firstX = -1, firstY = -1;
      for (int y = 0; y < shot->height; ++y)
        for (int x = 0; x < shot->width; ++x)
          if (Coloured(shot->Pixel(x, y)) && rim++ == 0) firstX = x, firstY = y;
      EXPECT_EQ(rim, 0) << name << ": " << rim << " rim-coloured pixels in its " << shot->width << "x" << shot->height
                        << " snapshot, the first at (" << firstX << ", " << firstY << ")";
    }
  }
}

TEST(PaintingEdges, AFillOfTheWholeSheetCoversThePicturesRectangleExactly) {
  const eng::Color blue = strokes::kBrushColors[7];
  const std::uint32_t want = std::uint32_t(std::lround(blue.r * 255)) << 24 | std::uint32_t(std::lround(blue.g * 255)) << 16 |
                             std::uint32_t(std::lround(blue.b * 255)) << 8 | 0xffu;
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(Name(s));
    GameHarness h({.width = s.w, .height = s.h, .platform = s.platform});
    h.e().settings().SetInt(keys::PaintingGameImageId, -1);  // the empty page: one region, the whole sheet
    h.Load("PaintingGame");
    h.Frames(2);
    h.TapObject("FillButton");
    h.TapObject("Brush8");
    h.Tap(h.PointIn("MainImage", 0.5f, 0.5f));
    h.Frames(2);
    const eng::RectF r = h.Rect("MainImage");  // whole pixels, give or take a rounding error
    const eng::RectF whole{std::round(r.x), std::round(r.y), std::round(r.w), std::round(r.h)};
    EXPECT_NEAR(r.x, whole.x, 0.01f);
    EXPECT_NEAR(r.Top(), whole.Top(), 0.01f);
    const eng::Image page = eng::CropScreenRect(h.Screenshot(), whole);
    ASSERT_FALSE(page.Empty());
    int missing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < page.height; ++y)
      for (int x = 0; x < page.width; ++x)
        if (page.Pixel(x, y) != want && missing++ == 0) firstX = x, firstY = y;
    EXPECT_EQ(missing, 0) << missing << " pixels of the " << page.width << "x" << page.height
                          << " picture not filled, the first at (" << firstX << ", " << firstY << ")";
  }
}

}  // namespace

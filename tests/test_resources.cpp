// The resource cache: pictures decoded when first drawn, at the size they are
// drawn, released when no scene asks for them, within a memory budget.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/ImageScale.h"
#include "engine/Png.h"
#include "engine/UiImage.h"
#include "tests/TestDirs.h"

namespace {

eng::Image Solid(int w, int h, std::uint32_t rgba) {
  eng::Image img{w, h, std::vector<std::uint8_t>(size_t(w) * size_t(h) * 4)};
  for (size_t i = 0; i < img.rgba.size(); i += 4)
    for (int c = 0; c < 4; ++c) img.rgba[i + size_t(c)] = std::uint8_t(rgba >> (24 - 8 * c));
  return img;
}

void WriteFile(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"a", "b", "c"}) WriteFile(assets_.path() / "pics" / (std::string(name) + ".png"),
                                                       eng::EncodePng(Solid(400, 200, 0x3366CCFF)));
    log.SetEcho(false);
    log.SetCapture(true);
    eng::EngineDesc d;
    d.dataDir = data_.path();
    d.assetsDir = assets_.path();
    engine = eng::Engine::Create(d, log);
    ASSERT_TRUE(engine);
    engine->RegisterScene("Empty", [](eng::Engine&) {});
    engine->RegisterScene("Shows", [this](eng::Engine& e) { Show(e, shown); });
    engine->LoadSceneNow("Empty");
  }
  // An overlay image of `size` pixels showing pics/NAME.
  eng::GameObject& Show(eng::Engine& e, const std::string& name, eng::Vec2 size = {100, 50}) {
    auto& canvas = e.world().CreateUI("canvas" + name);
    canvas.Add<eng::Canvas>().renderMode = eng::RenderMode::ScreenSpaceOverlay;
    canvas.Get<eng::Canvas>()->Layout();
    auto& o = e.world().CreateUI("image" + name, canvas.id());
    o.rect() = {{0, 0}, {0, 0}, {0, 0}, size};
    o.SetAnchoredPosition3D({10, 10, 0});
    o.Add<eng::UiImage>().sprite = e.resources().LoadSprite("pics/" + name);
    return o;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60.0f);
  }
  eng::Resources& res() { return engine->resources(); }

  TestDir assets_{"cc-assets"}, data_{"cc-data"};
  eng::Log log;
  std::unique_ptr<eng::Engine> engine;
  std::string shown = "a";
};

TEST_F(ResourcesTest, APictureIsDecodedWhenFirstDrawnAtTheSizeItIsDrawn) {
  eng::Sprite s = res().LoadSprite("pics/a");
  ASSERT_TRUE(s) << "named from its header, before any decoding";
  EXPECT_EQ(s.size, (eng::Vec2{400, 200}));
  EXPECT_FALSE(res().IsResident("pics/a"));
  auto& image = Show(*engine, "a");
  Frames(1);
  EXPECT_TRUE(res().IsResident("pics/a"));
  EXPECT_EQ(res().ResidentBytes(), size_t(100 * 50 * 4)) << "shrunk once to the 100 x 50 it is drawn at";
  // The colour survives the shrinking, and the picture lands where the image is.
  eng::Image shot;
  engine->RequestScreenshot([&](const eng::Image& img) { shot = img; });
  Frames(1);
  EXPECT_EQ(shot.Pixel(60, 720 - 35), 0x3366CCFFu);
  // Shown larger, it is decoded once more, at its full size, and stays so.
  image.rect().sizeDelta = {300, 150};
  Frames(1);
  EXPECT_EQ(res().ResidentBytes(), size_t(400 * 200 * 4));
  image.rect().sizeDelta = {120, 60};
  Frames(1);
  EXPECT_EQ(res().ResidentBytes(), size_t(400 * 200 * 4));
}

TEST_F(ResourcesTest, WhatTheNextSceneDoesNotAskForIsReleased) {
  shown = "a";
  engine->LoadSceneNow("Shows");
  Frames(1);
  ASSERT_TRUE(res().IsResident("pics/a"));
  shown = "b";
  engine->LoadSceneNow("Shows");
  EXPECT_FALSE(res().IsResident("pics/a")) << "released as the scene that showed it ended";
  Frames(1);
  EXPECT_TRUE(res().IsResident("pics/b"));
  engine->LoadSceneNow("Shows");  // the same picture again: kept
  EXPECT_TRUE(res().IsResident("pics/b"));
}

TEST_F(ResourcesTest, TheBudgetReleasesThePictureDrawnLongestAgoButNeverOneOnScreen) {
  res().SetBudget(100 * 50 * 4 * 2);
  auto& a = Show(*engine, "a");
  Frames(1);
  a.SetActive(false);
  auto& b = Show(*engine, "b");
  Frames(1);
  b.SetActive(false);
  Show(*engine, "c");
  Frames(1);
  EXPECT_FALSE(res().IsResident("pics/a")) << "drawn longest ago";
  EXPECT_TRUE(res().IsResident("pics/b"));
  EXPECT_TRUE(res().IsResident("pics/c"));
  a.SetActive(true);
  b.SetActive(true);
  Frames(1);  // all three on screen: over the budget rather than a blank picture
  EXPECT_TRUE(res().IsResident("pics/a") && res().IsResident("pics/b") && res().IsResident("pics/c"));
  a.SetActive(false);
  Frames(1);
  res().SetBudget(res().budget());  // checked again now that one has left the screen
  EXPECT_FALSE(res().IsResident("pics/a"));
  EXPECT_LE(res().ResidentBytes(), res().budget());
}

TEST_F(ResourcesTest, ADamagedPictureLogsOnceAndDrawsNothing) {
  auto bytes = eng::EncodePng(Solid(40, 40, 0xFF0000FF));
  bytes.resize(bytes.size() / 2);  // the header is whole, the pixels are not
  WriteFile(assets_.path() / "pics" / "torn.png", bytes);
  WriteFile(assets_.path() / "pics" / "junk.png", {1, 2, 3});
  EXPECT_FALSE(res().LoadSprite("pics/junk")) << "not a PNG at all";
  Show(*engine, "torn");
  for (int i = 0; i < 3; ++i) {
    engine->RequestScreenshot([](const eng::Image&) {});  // drawn for real, so decoded
    Frames(1);
  }
  int lines = 0;
  for (const auto& l : log.Lines()) lines += l.find("pics/torn") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

struct ShrinkCase {
  const char* what;
  eng::Image source;
  int w, h;
  std::uint32_t expected;  // every pixel of the result
};

TEST(ShrinkImage, AveragesWhatEachPixelCoversWeightedByAlpha) {
  eng::Image halves = Solid(4, 2, 0xFF0000FF);
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x < 4; ++x) halves.rgba[size_t(y * 4 + x) * 4 + 3] = 0;  // right half see-through red
  eng::Image mixed = Solid(2, 2, 0x000000FF);
  mixed.rgba[0] = mixed.rgba[1] = mixed.rgba[2] = 255;  // one white of four
  const ShrinkCase cases[] = {
      {"solid stays solid", Solid(9, 7, 0x3366CCFF), 4, 3, 0x3366CCFF},
      {"colour under zero alpha does not bleed", halves, 1, 1, 0xFF000080},
      {"four pixels average", mixed, 1, 1, 0x404040FF},
  };
  for (const auto& c : cases) {
    eng::Image r = eng::ShrinkImage(c.source, c.w, c.h);
    ASSERT_EQ(r.width, c.w) << c.what;
    ASSERT_EQ(r.height, c.h) << c.what;
    for (int y = 0; y < r.height; ++y)
      for (int x = 0; x < r.width; ++x) EXPECT_EQ(r.Pixel(x, y), c.expected) << c.what << " at " << x << "," << y;
  }
  EXPECT_EQ(eng::ShrinkImage(mixed, 5, 5).width, 2) << "never enlarged";
}

}  // namespace

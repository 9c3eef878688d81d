// The resource cache: pictures decoded when first drawn, at the size they are
// drawn, released when no scene asks for them, within a memory budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/ImageOps.h"
#include "engine/ImageScale.h"
#include "engine/ParticleSystem.h"
#include "engine/Png.h"
#include "engine/ScrollRect.h"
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

// An overlay image of `size` pixels at `at` showing pics/NAME.
eng::GameObject& ShowPicture(eng::Engine& e, const std::string& name, eng::Vec2 size = {100, 50},
                             eng::Vec3 at = {10, 10, 0}) {
  auto& canvas = e.world().CreateUI("canvas" + name);
  canvas.Add<eng::Canvas>().renderMode = eng::RenderMode::ScreenSpaceOverlay;
  canvas.Get<eng::Canvas>()->Layout();
  auto& o = e.world().CreateUI("image" + name, canvas.id());
  o.rect() = {{0, 0}, {0, 0}, {0, 0}, size};
  o.SetAnchoredPosition3D(at);
  o.Add<eng::UiImage>().sprite = e.resources().LoadSprite("pics/" + name);
  return o;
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
  eng::GameObject& Show(eng::Engine& e, const std::string& name, eng::Vec2 size = {100, 50}) {
    return ShowPicture(e, name, size);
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

// A thumbnail kept into the next scene, which draws the picture larger: that
// scene gets it at the size it draws, not the whole file.
TEST_F(ResourcesTest, APictureDrawnLargerInALaterSceneIsDecodedAtThatScenesSize) {
  engine->RegisterScene("Small", [](eng::Engine& e) { ShowPicture(e, "a", {40, 20}); });
  engine->RegisterScene("Larger", [](eng::Engine& e) { ShowPicture(e, "a", {200, 100}); });
  engine->LoadSceneNow("Small");
  Frames(1);
  ASSERT_EQ(res().DecodedSize("pics/a"), (std::pair{40, 20}));
  engine->LoadSceneNow("Larger");
  Frames(1);
  EXPECT_EQ(res().DecodedSize("pics/a"), (std::pair{200, 100}));
  EXPECT_EQ(res().ResidentBytes(), size_t(200 * 100 * 4));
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

// A picture decoded ahead changes nothing a run shows or keeps: the same pixels,
// the same memory once its scene is on screen, the same log, whether it fits
// the scene or not, and whether frames are drawn always or only when read back.
struct AheadCase {
  const char* what;
  const char* path;
  eng::Vec2 drawn;
  std::pair<int, int> decodedAhead;  // what Prefetch starts on
};

struct AheadRun {
  eng::Image shot;
  std::size_t bytes = 0;
  std::vector<std::string> log;
};

// A scene showing a gradient shrunk to a quarter and a damaged picture, opened
// `wait` frames after `ahead` (if any) is prefetched in an empty scene: soon, or
// late enough for the prefetch to have been made a texture.
AheadRun RunShowing(const std::filesystem::path& assets, const std::filesystem::path& data, bool drawEveryFrame,
                    const AheadCase* ahead, int wait) {
  AheadRun run;
  eng::Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  eng::EngineDesc d;
  d.dataDir = data;
  d.assetsDir = assets;
  d.drawUnreadFrames = drawEveryFrame;
  auto e = eng::Engine::Create(d, log);
  if (!e) return run;
  e->RegisterScene("Empty", [](eng::Engine&) {});
  e->RegisterScene("Shows", [](eng::Engine& engine) {
    ShowPicture(engine, "gradient", {100, 50});
    ShowPicture(engine, "torn", {40, 40}, {200, 10, 0});
  });
  e->LoadSceneNow("Empty");
  e->Frame(1.0f / 60.0f);
  if (ahead) {
    e->resources().Prefetch(ahead->path, ahead->drawn);
    EXPECT_EQ(e->resources().DecodedSize(ahead->path), ahead->decodedAhead) << ahead->what;
  }
  for (int i = 0; i < wait; ++i) e->Frame(1.0f / 60.0f);
  e->LoadSceneNow("Shows");
  e->RequestScreenshot([&](const eng::Image& img) { run.shot = img; });
  for (int i = 0; i < 3; ++i) e->Frame(1.0f / 60.0f);
  run.bytes = e->resources().ResidentBytes();
  run.log = log.Lines();
  return run;
}

TEST_F(ResourcesTest, APictureDecodedAheadChangesNothingTheRunShowsKeepsOrLogs) {
  eng::Image gradient = Solid(400, 200, 0);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 400; ++x) {
      std::uint8_t* px = &gradient.rgba[size_t(y * 400 + x) * 4];
      px[0] = std::uint8_t(x * 255 / 399), px[1] = std::uint8_t(y * 255 / 199), px[2] = std::uint8_t((x ^ y) & 255);
      px[3] = std::uint8_t(128 + (x + y) % 128);
    }
  WriteFile(assets_.path() / "pics" / "gradient.png", eng::EncodePng(gradient));
  auto torn = eng::EncodePng(Solid(40, 40, 0xFF0000FF));
  torn.resize(torn.size() / 2);  // the header is whole, the pixels are not
  WriteFile(assets_.path() / "pics" / "torn.png", torn);
  WriteFile(assets_.path() / "pics" / "junk.png", {1, 2, 3});
  const AheadCase cases[] = {
      {"at the size it is drawn", "pics/gradient", {100, 50}, {100, 50}},
      {"at another size", "pics/gradient", {300, 150}, {400, 200}},
      {"a picture the scene does not show", "pics/b", {100, 50}, {100, 50}},
      {"a damaged picture the scene shows", "pics/torn", {40, 40}, {40, 40}},
      {"a file that is no picture", "pics/junk", {40, 40}, {0, 0}},
      {"a missing picture", "pics/nothing", {100, 50}, {0, 0}},
      {"a path out of the assets folder", "../cc-assets/pics/gradient", {100, 50}, {0, 0}},
      {"an absolute path", "/pics/gradient", {100, 50}, {0, 0}},
  };
  for (bool everyFrame : {false, true}) {
    for (int wait : {1, 30}) {
      const AheadRun plain = RunShowing(assets_.path(), data_.path(), everyFrame, nullptr, wait);
      ASSERT_FALSE(plain.shot.Empty());
      for (const AheadCase& c : cases) {
        const AheadRun ahead = RunShowing(assets_.path(), data_.path(), everyFrame, &c, wait);
        const std::string what = std::string(c.what) + (everyFrame ? ", every frame drawn" : ", drawn when read") +
                                 (wait > 1 ? ", made a texture before its scene" : ", taken as pixels");
        EXPECT_TRUE(ahead.shot.rgba == plain.shot.rgba) << what;
        EXPECT_EQ(ahead.bytes, plain.bytes) << what;
        EXPECT_EQ(ahead.log, plain.log) << what;
      }
    }
  }
}

TEST_F(ResourcesTest, APrefetchCountsAgainstTheBudgetAndEndsWithTheNextSceneChange) {
  res().SetBudget(100 * 50 * 4);
  res().Prefetch("pics/a", {100, 50});
  EXPECT_EQ(res().ResidentBytes(), std::size_t(100 * 50 * 4)) << "counted while it waits for its scene";
  res().Prefetch("pics/b", {100, 50});
  EXPECT_EQ(res().DecodedSize("pics/b"), (std::pair{0, 0})) << "past the budget it is not started";
  shown = "c";
  engine->LoadSceneNow("Shows");  // a scene that shows neither
  EXPECT_EQ(res().DecodedSize("pics/a"), (std::pair{0, 0}));
  Frames(1);
  EXPECT_EQ(res().ResidentBytes(), std::size_t(100 * 50 * 4)) << "only the picture on screen";
}

// A raw image that shows a loaded picture's texture draws it like a sprite of
// it: decoded at the size it is drawn, not whole.
TEST_F(ResourcesTest, ARawImageOfALoadedPictureIsDecodedAtTheSizeItIsDrawn) {
  auto& canvas = engine->world().CreateUI("canvas");
  canvas.Add<eng::Canvas>().renderMode = eng::RenderMode::ScreenSpaceOverlay;
  auto& o = engine->world().CreateUI("raw", canvas.id());
  o.rect() = {{0, 0}, {0, 0}, {0, 0}, {100, 50}};
  o.SetAnchoredPosition3D({10, 10, 0});
  o.Add<eng::UiRawImage>().texture = res().LoadSprite("pics/a").texture;
  eng::Image shot;
  engine->RequestScreenshot([&](const eng::Image& img) { shot = img; });
  Frames(1);
  EXPECT_EQ(res().DecodedSize("pics/a"), (std::pair{100, 50}));
  EXPECT_EQ(res().ResidentBytes(), size_t(100 * 50 * 4)) << "the whole 400 x 200 picture is never made";
  EXPECT_EQ(shot.Pixel(60, 720 - 35), 0x3366CCFFu);
}

// A particle's picture: a disc of thin stripes with a soft rim, whose look
// changes with every size it is shrunk to.
eng::Image StripedDisc(int side) {
  eng::Image img{side, side, std::vector<std::uint8_t>(size_t(side) * size_t(side) * 4)};
  const float r = float(side) / 2 - 2;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float d = std::hypot(float(x) + 0.5f - float(side) / 2, float(y) + 0.5f - float(side) / 2);
      std::uint8_t* p = &img.rgba[(size_t(y) * size_t(side) + size_t(x)) * 4];
      p[0] = (x / 2) % 2 ? 255 : 40, p[1] = (y / 3) % 2 ? 220 : 30, p[2] = 90;
      p[3] = std::uint8_t(std::clamp((r - d) * 128.f, 0.f, 255.f));
    }
  return img;
}

// The same particles (same seed, same frames) look the same whether their picture
// is drawn first by them, was drawn whole before, was drawn small before, or was
// drawn before by larger particles: nothing earlier changes the pixels they show.
TEST(ParticlePicture, TheSameParticlesLookTheSameWhateverDrewTheirPictureBefore) {
  TestDir assets{"cc-assets"}, data{"cc-data"};
  WriteFile(assets.path() / "pics" / "star.png", eng::EncodePng(StripedDisc(64)));
  auto burst = [](eng::Engine& e, float startSize) {
    auto& ps = e.world().Create("stars").Add<eng::ParticleSystem>();
    ps.material.sprite = e.resources().LoadSprite("pics/star");
    ps.emissionRate = 0;
    ps.burst = 10;
    ps.startSize = startSize;
    ps.startSpeed = 120;  // apart from the first frame on, none hidden under another
    ps.seed = 7;
  };
  struct Before {
    const char* what;
    std::function<void(eng::Engine&)> scene;
  };
  const Before befores[] = {
      {"nothing", [](eng::Engine&) {}},
      {"the picture whole", [](eng::Engine& e) { ShowPicture(e, "star", {64, 64}); }},
      {"the picture small", [](eng::Engine& e) { ShowPicture(e, "star", {12, 12}); }},
      {"larger particles", [&](eng::Engine& e) { burst(e, 0.8f); }},
  };
  std::vector<eng::Image> first;
  for (const Before& before : befores) {
    SCOPED_TRACE(std::string("drawn before: ") + before.what);
    eng::Log log;
    log.SetEcho(false);
    eng::EngineDesc d;
    d.dataDir = data.path();
    d.assetsDir = assets.path();
    auto e = eng::Engine::Create(d, log);
    ASSERT_TRUE(e);
    e->RegisterScene("Before", before.scene);
    e->RegisterScene("Stars", [&](eng::Engine& en) { burst(en, 0.5f); });
    e->LoadSceneNow("Before");
    for (int f = 0; f < 3; ++f) e->Frame(1.0f / 60.0f);
    e->RequestScreenshot([](const eng::Image&) {});  // drawn, so the picture is decoded
    e->Frame(1.0f / 60.0f);
    e->LoadSceneNow("Stars");
    std::vector<eng::Image> shots;
    for (int f = 0; f < 4; ++f) {
      if (f == 0 || f == 3) e->RequestScreenshot([&](const eng::Image& img) { shots.push_back(img); });
      e->Frame(1.0f / 60.0f);
    }
    ASSERT_EQ(shots.size(), 2u);
    if (first.empty()) {
      first = shots;
      continue;
    }
    for (size_t k = 0; k < shots.size(); ++k)
      EXPECT_EQ(eng::CompareImages(shots[k], first[k], 0).Describe(0), "") << (k ? "a few frames on" : "as they burst");
  }
}

// Pictures of a scroll area that are scrolled out of sight are decoded ahead on
// the worker threads and made textures on frames fixed when they were first
// seen, so every run holds the same pictures on the same frames.
TEST(ResourcesAhead, PicturesScrolledOutOfSightAreDecodedAheadOnTheSameFramesInEveryRun) {
  TestDir assets{"cc-assets"}, data{"cc-data"};
  for (int k = 0; k < 6; ++k)
    WriteFile(assets.path() / "pics" / ("p" + std::to_string(k) + ".png"),
              eng::EncodePng(Solid(400, 400, 0x102030FFu + std::uint32_t(k) * 0x10000000u)));
  auto run = [&] {
    std::vector<std::string> seen;
    eng::Log log;
    log.SetEcho(false);
    eng::EngineDesc d;
    d.dataDir = data.path();
    d.assetsDir = assets.path();
    d.drawUnreadFrames = true;
    auto e = eng::Engine::Create(d, log);
    if (!e) return seen;
    auto& canvas = e->world().CreateUI("canvas");
    canvas.Add<eng::Canvas>().renderMode = eng::RenderMode::ScreenSpaceOverlay;
    auto& area = e->world().CreateUI("area", canvas.id());
    area.rect() = {{0, 0}, {0, 0}, {0, 0}, {300, 120}};
    area.SetAnchoredPosition3D({0, 0, 0});
    area.Add<eng::RectMask>();
    for (int k = 0; k < 6; ++k) {
      auto& o = e->world().CreateUI("p" + std::to_string(k), area.id());
      o.rect() = {{0, 0}, {0, 0}, {0, 0}, {100, 100}};
      o.SetAnchoredPosition3D({float(k) * 150, 10, 0});  // the last four lie outside the area
      o.Add<eng::UiRawImage>().texture = e->resources().LoadSprite("pics/p" + std::to_string(k)).texture;
    }
    for (int f = 0; f < 40; ++f) {
      e->RequestRedraw();
      e->Frame(1.0f / 60.0f);
      std::string state;
      for (int k = 0; k < 6; ++k) {
        const std::string path = "pics/p" + std::to_string(k);
        state += e->resources().IsResident(path) ? 'R' : e->resources().DecodedSize(path).first == 100 ? 'a' : '-';
      }
      seen.push_back(state);
    }
    // Brought into sight, each shows its own colour.
    area.rect().sizeDelta = {1000, 120};
    eng::Image shot;
    e->RequestScreenshot([&](const eng::Image& img) { shot = img; });
    e->Frame(1.0f / 60.0f);
    std::string shown;
    for (int k = 3; k < 5; ++k) shown += shot.Pixel(k * 150 + 50, 720 - 60) == 0x102030FFu + std::uint32_t(k) * 0x10000000u ? 'y' : 'n';
    seen.push_back(shown);
    return seen;
  };
  const std::vector<std::string> first = run();
  ASSERT_EQ(first.size(), 41u);
  EXPECT_EQ(first.front(), "RRaaaa") << "those in sight are drawn; the rest are decoded ahead at the size drawn";
  EXPECT_EQ(first[39], "RRaaaa");
  EXPECT_EQ(first.back(), "yy") << "brought into sight, they show their own pixels";
  for (int again = 0; again < 3; ++again) EXPECT_EQ(run(), first);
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

// Random fingers on the painting activity, seeded and replayable: whatever a
// child does, nothing fails and every file left behind reads back whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameHarness.h"
#include "engine/FloatListCodec.h"
#include "engine/Png.h"
#include "engine/Random.h"
#include "strokes/StrokeFiles.h"

namespace {

TEST(PaintingMonkey, RandomTapsDragsAndBackKeysNeverFailAndLeaveWholeFiles) {
  // One seed keeps the run short; another seed replays another child exactly.
  for (std::uint64_t seed : {7u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    GameHarness h({.width = 854, .height = 480, .seed = seed});
    eng::Random rnd(seed);
    h.Load("PaintingGameMenu");
    h.Frames(2);
    auto point = [&] { return eng::Vec2{rnd.Range(0.f, 854.f), rnd.Range(0.f, 480.f)}; };
    int paintingVisits = 0;
    for (int step = 0; step < 120; ++step) {
      paintingVisits += h.e().currentScene() == "PaintingGame";
      if (h.e().currentScene() == "MenuScreen") h.Load("PaintingGameMenu");
      const int what = rnd.Range(0, 20);
      if (what == 0) h.Back();
      else if (what < 8) h.Tap(point());
      else h.Drag(point(), point(), rnd.Range(1, 8));
      h.Frames(rnd.Range(0, 6));
    }
    EXPECT_GT(paintingVisits, 0) << "the random child reached a picture";
    for (const std::string& line : h.log.Lines()) EXPECT_EQ(line.find(" failed"), std::string::npos) << line;
    for (const auto& entry : std::filesystem::directory_iterator(h.dataDir())) {
      const std::string name = entry.path().filename().string();
      auto bytes = h.e().data().ReadAll(name);
      ASSERT_TRUE(bytes) << name;
      const bool whole = name.ends_with(".png")     ? eng::DecodePng(*bytes).has_value()
                         : name.starts_with("Line") ? eng::DecodeFloatLists(*bytes).has_value()
                                                    : true;
      EXPECT_TRUE(whole) << name;
    }
  }
}

}  // namespace

// Bundled assets that are missing or damaged (a failed update, a bad copy): the
// scene still opens and plays, with a placeholder or silence, and the log says
// once what is wrong.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "common/SettingsKeys.h"
#include "engine/OggCheck.h"
#include "painting/PaintingGameDrawManager.h"
#include "tests/GameHarness.h"

namespace {

namespace fs = std::filesystem;

bool Spoiled(const std::string& file, const std::string& spoiled) {
  if (spoiled.ends_with("/*")) return file.rfind(spoiled.substr(0, spoiled.size() - 1), 0) == 0;
  return file == spoiled;
}

enum class Damage { Missing, Garbage, Truncated };
const char* DamageName(Damage d) { return d == Damage::Missing ? "missing" : d == Damage::Garbage ? "garbage" : "truncated"; }

// The game's assets, each file linked, with one file spoiled ("folder/*": every
// file of that folder).
void MirrorAssets(const fs::path& to, const std::string& spoiled, Damage damage) {
  const fs::path from = CC_ASSETS_DIR;
  for (const auto& e : fs::recursive_directory_iterator(from)) {
    const fs::path rel = fs::relative(e.path(), from);
    if (e.is_directory()) {
      fs::create_directories(to / rel);
    } else if (!Spoiled(rel.generic_string(), spoiled)) {
      fs::create_symlink(e.path(), to / rel);
    } else if (damage == Damage::Garbage) {
      std::ofstream(to / rel, std::ios::binary) << "this is not what the name says";
    } else if (damage == Damage::Truncated) {
      std::ifstream in(e.path(), std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), {});
      std::ofstream(to / rel, std::ios::binary) << bytes.substr(0, bytes.size() / 3);
    }
  }
}

size_t LinesMentioning(const eng::Log& log, const std::string& text) {
  size_t n = 0;
  for (const auto& line : log.Lines()) n += line.find(text) != std::string::npos;
  return n;
}

struct Case {
  const char* asset;
  const char* scene;
  const char* tap;     // a button that uses the asset, or ""
  bool shown = true;   // drawn in the first frames (a picture cut short is found when first drawn)
};

}  // namespace

TEST(BadAssets, AMissingOrDamagedAssetGivesOneLogLineAndTheSceneGoesOn) {
  const Case cases[] = {
      {"TracingLetters/upper_A.png", "TracingGame", ""},
      {"sounds/letters/A.ogg", "TracingGame", "SoundButton"},
      {"music/background.ogg", "MenuScreen", ""},
      {"fonts/main.ttf", "TracingGame", ""},
      {"ui/icons/settings.png", "MenuScreen", "SettingsButton"},
      {"TracingMenuImages/carousel_001.png", "TracingGameMenu", ""},
      {"sounds/fx/click.ogg", "MenuScreen", "SettingsButton"},
      {"MatchingGameImages/*", "MatchingGame", "", false},  // the cards dealt; seen once a card turns
      {"PaintingGameMenuButtonImages/apple.png", "PaintingGame", ""},
      {"sounds/painting/PGID_2.ogg", "PaintingGame", "SoundButton"},
  };
  for (const Case& c : cases)
    for (Damage damage : {Damage::Missing, Damage::Garbage, Damage::Truncated}) {
      if (damage == Damage::Truncated && !c.shown) continue;
      SCOPED_TRACE(std::string(c.asset) + " " + DamageName(damage));
      TestDir assets("cc-assets");
      MirrorAssets(assets.path(), c.asset, damage);
      const std::string assetsDir = assets.path().string();
      GameHarness h(GameHarness::Options{.assetsDir = assetsDir.c_str()});
      h.e().settings().SetInt(keys::TracingingGameImageId, 0);
      h.e().settings().SetInt(keys::PaintingGameImageId, 2);  // the apple
      h.e().settings().SetInt(keys::PaintMusic, 1);
      h.log.Clear();
      h.Load(c.scene);
      h.Frames(3);
      (void)h.Screenshot();  // pictures decode when first drawn
      if (*c.tap) h.TapObject(c.tap);
      h.Frames(30);
      (void)h.Screenshot();
      EXPECT_EQ(h.e().currentScene(), c.scene);
      const std::string asset = c.asset;
      if (asset.ends_with("/*")) {
        // One line for each card picture dealt, none twice.
        std::set<std::string> lines;
        for (const auto& line : h.log.Lines()) {
          if (line.find(asset.substr(0, asset.size() - 1)) != std::string::npos) {
            EXPECT_TRUE(lines.insert(line).second) << line;
          }
        }
        EXPECT_GE(lines.size(), 1u);
        continue;
      }
      const std::string file = (fs::path(c.asset).parent_path() / fs::path(c.asset).stem()).generic_string();
      EXPECT_EQ(LinesMentioning(h.log, file), 1u) << ::testing::PrintToString(h.log.Lines());
    }
}

TEST(BadAssets, AnOggFileCutAnywhereIsToldFromAWholeOne) {
  std::ifstream in(std::string(CC_ASSETS_DIR) + "/music/background.ogg", std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GT(bytes.size(), 1000u);
  EXPECT_TRUE(eng::OggEndsComplete(bytes));
  for (size_t keep : {size_t(0), size_t(26), bytes.size() / 3, bytes.size() / 2, bytes.size() - 100, bytes.size() - 1}) {
    SCOPED_TRACE(keep);
    EXPECT_FALSE(eng::OggEndsComplete(std::span(bytes).first(keep)));
  }
}

// A region map whose checksum is right but whose runs go on past the map's last
// row: the picture opens with one line in the log, paints, and does not fill.
TEST(BadAssets, ARegionMapRunningPastItsEndPaintsButDoesNotFill) {
  TestDir assets("cc-assets");
  MirrorAssets(assets.path(), "PaintingGameRegionMaps/apple.regions", Damage::Missing);
  {
    std::ifstream in(fs::path(CC_SOURCE_DIR) / "fuzz/corpus/fuzz_region_map/runs_past_the_end", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(bytes.empty());
    std::ofstream(assets.path() / "PaintingGameRegionMaps/apple.regions", std::ios::binary) << bytes;
  }
  const std::string assetsDir = assets.path().string();
  GameHarness h(GameHarness::Options{.assetsDir = assetsDir.c_str()});
  h.e().settings().SetInt(keys::PaintingGameImageId, 2);  // the apple
  h.log.Clear();
  h.Load("PaintingGame");
  h.Frames(3);
  EXPECT_EQ(LinesMentioning(h.log, "apple.regions"), 1u) << ::testing::PrintToString(h.log.Lines());
  auto* dm = h.Get<PaintingGameDrawManager>("PaintingGameDrawManager");
  ASSERT_NE(dm, nullptr);
  h.Drag(h.PointIn("DrawArea", 0.3f, 0.3f), h.PointIn("DrawArea", 0.6f, 0.4f));
  EXPECT_EQ(dm->DrawnLinesXposition.size(), 1u) << "a stroke is painted";
  h.TapObject("FillButton");
  h.Tap(h.PointIn("DrawArea", 0.5f, 0.3f));
  h.Frames(2);
  EXPECT_TRUE(dm->DrawnFills.empty()) << "a tap fills nothing";
  EXPECT_EQ(h.e().currentScene(), "PaintingGame");
}

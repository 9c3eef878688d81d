// A settings file edited by hand or damaged: every volume that is not a number
// from 0 to 1 reads as its default with one log line, and the menu's music and
// sliders behave as on a first run.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "common/SettingsKeys.h"
#include "engine/AudioSource.h"
#include "engine/Slider.h"
#include "tests/GameHarness.h"

namespace {

size_t LinesMentioning(const eng::Log& log, const std::string& text) {
  size_t n = 0;
  for (const auto& line : log.Lines()) n += line.find(text) != std::string::npos;
  return n;
}

}  // namespace

TEST(BadSettings, VolumesThatAreNotNumbersFromZeroToOneReadAsTheDefault) {
  const char* cases[] = {"nan", "-nan", "inf", "-inf", "1.5", "-0.25", "1e30", "abc", "0.5.5", "", "0x1p-1"};
  for (const char* value : cases) {
    SCOPED_TRACE(std::string("MusicVolume ") + value);
    GameHarness h;
    std::ofstream(h.dataDir() / "settings.txt") << "f MusicVolume " << value << "\nf SoundVolume " << value << "\n";
    h.log.Clear();
    h.Restart();
    h.Load("MenuScreen");
    h.Frames(2);
    EXPECT_FLOAT_EQ(h.Get<eng::AudioSource>("BackgroundMusic")->volume(), keys::MusicVolumeDefault);
    h.TapObject("SettingsButton");
    for (const char* slider : {"MusicSlider", "SoundSlider"}) {
      auto* s = h.world().GetComponent<eng::Slider>(h.world().FindAny(slider));
      ASSERT_NE(s, nullptr);
      EXPECT_FLOAT_EQ(s->value(), 0.5f) << slider;
    }
    // One line for each key (a word that is no number at all makes one line for the file).
    const size_t lines = LinesMentioning(h.log, "SettingsStore:");
    EXPECT_GE(lines, 1u);
    EXPECT_LE(lines, 2u);
    EXPECT_LE(LinesMentioning(h.log, "MusicVolume"), 1u);
  }
}

TEST(BadSettings, VolumesInsideTheRangeAreKeptExactly) {
  for (float v : {0.f, 1.f, 0.30196f}) {
    GameHarness h;
    std::ofstream(h.dataDir() / "settings.txt") << "f MusicVolume " << v << "\n";
    h.Restart();
    h.log.Clear();
    EXPECT_EQ(h.e().settings().GetFloat(keys::MusicVolume, keys::MusicVolumeDefault), v);
    EXPECT_EQ(LinesMentioning(h.log, "SettingsStore:"), 0u);
  }
}

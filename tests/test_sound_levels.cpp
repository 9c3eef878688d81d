// The balance of music and voices: at the same volume setting the music sits
// 8 to 10 dB under a spoken letter, so a child hears the letter over it.
#include <gtest/gtest.h>

#include <cmath>

#include "GameHarness.h"
#include "common/Enums.h"
#include "common/SettingsKeys.h"
#include "common/TracingGameImageID.h"

namespace {

// tools/make_sounds.py masters the music loop 2 dB under the spoken clips.
constexpr float kMusicUnderVoicesInTheFilesDb = 2;

float LastVolumeOf(GameHarness& h, const std::string& clip) {
  float v = -1;
  for (const auto& p : h.e().audio().History())
    if (p.clip.find(clip) != std::string::npos) v = p.volume;
  return v;
}

TEST(SoundLevels, TheMusicPlaysEightToTenDecibelsUnderAVoiceAtTheDefaultVolumes) {
  GameHarness h;
  h.Load(kSplashSceneName);
  h.Frames(2);
  h.e().settings().SetInt(keys::TracingingGameImageId, TGID_F);
  h.Load("TracingGame");
  h.Frames(2);
  h.TapObject("SoundButton");
  const float music = LastVolumeOf(h, "music/background"), voice = LastVolumeOf(h, "letters/F");
  ASSERT_GT(music, 0) << "the music plays";
  ASSERT_GT(voice, 0) << "the letter is spoken";
  const float under = kMusicUnderVoicesInTheFilesDb - 20 * std::log10(music / voice);
  EXPECT_GE(under, 8);
  EXPECT_LE(under, 10);
}

}  // namespace

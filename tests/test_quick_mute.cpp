// A quick mute: the M key (or --mute at the start) silences the music and every
// sound at once, and gives them back at the sliders' volumes, which never move.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "engine/App.h"
#include "engine/AudioSource.h"
#include "engine/Slider.h"

namespace {

constexpr float kMusicGain = 0.4467f;  // the music's fixed mix gain under its volume

float HeardMusic(GameHarness& h) {
  auto* source = h.Get<eng::AudioSource>("BackgroundMusic");
  return source ? source->HeardVolume() : -1.f;
}

void PressMute(GameHarness& h) {
  h.e().input().Push({eng::InputKind::Mute, {}});
  h.Frames(1);
}

TEST(QuickMute, MSilencesTheMusicAndEverySoundAndKeepsTheSliders) {
  GameHarness h;
  h.EnterMenuFromSplash();
  h.TapObject("SettingsButton");
  h.Frames(30);
  auto* music = h.Get<eng::Slider>("MusicSlider");
  auto* sound = h.Get<eng::Slider>("SoundSlider");
  ASSERT_TRUE(music && sound);
  const float musicValue = music->value(), soundValue = sound->value();
  const std::string settings = h.e().settings().Serialized();
  ASSERT_NEAR(HeardMusic(h), musicValue * kMusicGain, 0.01f) << "the music plays before the mute";

  PressMute(h);
  EXPECT_TRUE(h.e().audio().muted());
  EXPECT_EQ(HeardMusic(h), 0.f) << "the music is silent at once";
  // A sound started while muted is silent too, and a volume set meanwhile is kept for later.
  const eng::ClipId pop = h.e().audio().RegisterClip((h.e().resources().root() / "sounds/fx/click.ogg").string());
  const eng::VoiceId voice = h.e().audio().Play(pop, 0.8f, true);
  EXPECT_EQ(h.e().audio().HeardVolume(voice), 0.f);
  h.e().audio().SetVolume(voice, 0.6f);
  h.Frames(10);
  EXPECT_EQ(HeardMusic(h), 0.f) << "the music stays silent";
  EXPECT_EQ(music->value(), musicValue);
  EXPECT_EQ(sound->value(), soundValue);
  EXPECT_EQ(h.e().settings().Serialized(), settings) << "the stored volumes stay as they were";

  PressMute(h);
  EXPECT_FALSE(h.e().audio().muted());
  EXPECT_NEAR(HeardMusic(h), musicValue * kMusicGain, 0.01f) << "the music comes back at its slider's volume";
  EXPECT_NEAR(h.e().audio().HeardVolume(voice), 0.6f, 0.01f);
  EXPECT_EQ(music->value(), musicValue);
}

TEST(QuickMute, MuteStartsSilentAndTheKeyPressedTwiceInAFrameChangesNothing) {
  std::string error;
  bool help = false;
  const char* argv[] = {"crayon-corner", "--mute", "--headless"};
  auto options = eng::ParseArgs(3, const_cast<char**>(argv), &error, &help);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->desc.muted);

  TestDir dir;
  eng::Log log;
  log.SetEcho(false);
  eng::EngineDesc d = options->desc;
  d.dataDir = dir.path();
  auto engine = eng::Engine::Create(d, log);
  ASSERT_TRUE(engine);
  EXPECT_TRUE(engine->audio().muted());
  engine->input().Push({eng::InputKind::Mute, {}});
  engine->input().Push({eng::InputKind::Mute, {}});
  engine->Frame(1.f / 60);
  EXPECT_TRUE(engine->audio().muted()) << "two presses in one frame cancel out";
  engine->input().Push({eng::InputKind::Mute, {}});
  engine->Frame(1.f / 60);
  EXPECT_FALSE(engine->audio().muted());
}

// A recording keeps the mute key, so its replay mutes on the same frame.
TEST(QuickMute, AScenarioPressesMute) {
  GameHarness h;
  h.EnterMenuFromSplash();
  EXPECT_EQ(h.Play("mute\nwait 0.5\n"), "");
  EXPECT_TRUE(h.e().audio().muted());
  EXPECT_EQ(h.Play("push mute 0 0\nframes 1\n"), "");
  EXPECT_FALSE(h.e().audio().muted());
}

}  // namespace

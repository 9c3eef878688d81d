// Sound clips load from files, plays are recorded with their volume, and voice
// ids stay safe after their channel has moved on. Runs on SDL's dummy audio
// driver, and on no driver at all.
#include "engine/AudioDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <optional>

#include <unistd.h>

namespace eng {
namespace {

namespace fs = std::filesystem;

// The tests write a short WAV into a directory of their own, open a device through Create and
// judge it by what it returns: clip and voice ids, where 0 means none, the play history and the
// captured log lines. The fixture prepares the file and the log, but each test creates its own
// device, because the silent flag and the SDL_AUDIODRIVER variable have to be chosen first. PutLe
// feeds WriteWav by writing the lowest byte first, so 0x0102 in two bytes comes out as 02 01.
void PutLe(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(char(value >> (8 * i) & 0xFF));
}

// A mono 16-bit PCM WAV of a quiet sine tone.
void WriteWav(const fs::path& path, double seconds, int rate) {
  // For 0.25 s at 44100 Hz this gives 11025 samples, hence 22050 data bytes.
  const std::uint32_t samples = std::uint32_t(std::lround(seconds * rate));
  const std::uint32_t dataBytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 36 header bytes follow them, so 22050 data
  // bytes give 22086 in a file of 22094.
  PutLe(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLe(out, 16, 4);        // fmt chunk size
  PutLe(out, 1, 2);         // PCM
  PutLe(out, 1, 2);         // mono
  PutLe(out, rate, 4);
  PutLe(out, rate * 2, 4);  // bytes per second
  PutLe(out, 2, 2);         // block align
  PutLe(out, 16, 2);        // bits per sample
  out.write("data", 4);
  PutLe(out, dataBytes, 4);
  for (std::uint32_t i = 0; i < samples; ++i) {
    double s = 3000 * std::sin(2 * std::numbers::pi * 440 * i / rate);
    // Going through int16_t keeps the two's complement bits of negative samples: -3000 is written
    // as 0xF448.
    PutLe(out, std::uint16_t(std::int16_t(std::lround(s))), 2);
  }
}

class AudioDeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    log.SetEcho(false);
    log.SetCapture(true);
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test name together keep tests running at the same time from sharing,
    // or deleting, each other's files.
    dir = fs::temp_directory_path() /
          ("cc-audio-" + std::to_string(::getpid()) + "-" + info->name());
    fs::create_directories(dir);
    wav = (dir / "tone.wav").string();
    WriteWav(wav, 0.25, 44100);
  }
  void TearDown() override {
    // The device goes first, since a stream may still be playing from a file in the directory
    // removed next.
    device.reset();
    // With an error_code, remove_all reports a failed cleanup here instead of throwing out of
    // TearDown.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  // Searching backwards from position 0 can match only at the start of a line, so this counts
  // prefixes. A repeated line fails just as a missing one does.
  bool LoggedOnce(const std::string& prefix) const {
    int n = 0;
    for (const std::string& line : log.Lines()) n += line.rfind(prefix, 0) == 0;
    return n == 1;
  }

  // Declared before the device so that it is destroyed after it; Create is given this log.
  Log log;
  fs::path dir;
  std::string wav;
  std::unique_ptr<AudioDevice> device;
};

TEST_F(AudioDeviceTest, LoadsAClipOnceAndKnowsItsLength) {
  device = AudioDevice::Create(true, log);
  ASSERT_NE(device, nullptr);
  ClipId clip = device->LoadClip(wav);
  ASSERT_NE(clip, 0u) << (log.Lines().empty() ? "" : log.Lines().back());
  EXPECT_NEAR(device->ClipSeconds(clip), 0.25, 0.01);
  EXPECT_EQ(device->ClipName(clip), wav);
  EXPECT_EQ(device->LoadClip(wav), clip) << "decoded once";
  EXPECT_EQ(device->ClipName(0), "");
  EXPECT_EQ(device->ClipSeconds(999), 0.f);
}

TEST_F(AudioDeviceTest, EveryPlayIsRecordedWithItsClampedVolume) {
  device = AudioDevice::Create(true, log);
  ClipId clip = device->LoadClip(wav);
  struct Case {
    float volume;
    bool loop;
    float recorded;
  };
  // NaN compares false with both bounds, so an ordinary clamp would let it through; it has to be
  // recorded as 0, like -0.3.
  const Case cases[] = {{0.5f, false, 0.5f},
                        {1.0f, true, 1.0f},
                        {1.7f, false, 1.0f},
                        {-0.3f, false, 0.0f},
                        {std::numeric_limits<float>::quiet_NaN(), true, 0.0f}};
  for (const Case& c : cases) EXPECT_NE(device->Play(clip, c.volume, c.loop), 0u);
  // Fatal on a mismatch, because the loop below indexes the history by case number.
  ASSERT_EQ(device->History().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(device->History()[i].clip, wav);
    EXPECT_EQ(device->History()[i].volume, cases[i].recorded) << "play " << i;
    EXPECT_EQ(device->History()[i].loop, cases[i].loop) << "play " << i;
  }
  device->ClearHistory();
  EXPECT_TRUE(device->History().empty());
  EXPECT_EQ(device->Play(0, 1, false), 0u) << "no clip, no voice";
  EXPECT_TRUE(device->History().empty());
}

TEST_F(AudioDeviceTest, AStaleVoiceCannotTouchTheVoiceThatReusedItsChannel) {
  device = AudioDevice::Create(true, log);
  ClipId clip = device->LoadClip(wav);
  // Looping voices, so "still playing" never depends on how fast the mixer runs.
  VoiceId first = device->Play(clip, 1, true);
  EXPECT_TRUE(device->IsPlaying(first));
  device->Stop(first);
  EXPECT_FALSE(device->IsPlaying(first));
  VoiceId second = device->Play(clip, 1, true);  // gets the freed channel
  EXPECT_NE(second, first);
  // If an id named only its channel, this would silence the second voice.
  device->Stop(first);
  device->SetVolume(first, 0);
  EXPECT_TRUE(device->IsPlaying(second));
  EXPECT_FALSE(device->IsPlaying(first));
  device->Stop(second);
  EXPECT_FALSE(device->IsPlaying(second));
  EXPECT_FALSE(device->IsPlaying(0));
  EXPECT_FALSE(device->IsPlaying(0xFFFFFFFFu));
}

TEST_F(AudioDeviceTest, MissingOrDamagedFileGivesNoClipAndOneLine) {
  device = AudioDevice::Create(true, log);
  const std::string missing = (dir / "absent.wav").string();
  const std::string damaged = (dir / "damaged.wav").string();
  // The temporary stream closes at the end of the statement, so the bytes are on disk before
  // LoadClip reads them.
  std::ofstream(damaged) << "RIFF not really a wave file";
  for (const std::string& path : {missing, damaged}) {
    log.Clear();
    EXPECT_EQ(device->LoadClip(path), 0u) << path;
    EXPECT_TRUE(LoggedOnce("AudioDevice: cannot load " + path + ": ")) << path;
    EXPECT_EQ(log.Lines().size(), 1u);
  }
}

TEST_F(AudioDeviceTest, AClipRegisteredForLaterDecodesOnItsFirstPlayOnly) {
  device = AudioDevice::Create(true, log);
  ClipId clip = device->RegisterClip(wav);
  ASSERT_NE(clip, 0u);
  EXPECT_EQ(device->RegisterClip(wav), clip);
  VoiceId voice = device->Play(clip, 1, false);
  EXPECT_NE(voice, 0u);
  EXPECT_NEAR(device->ClipSeconds(clip), 0.25, 0.01);
  device->ReleaseClip(clip);  // still sounding: kept
  EXPECT_TRUE(device->IsPlaying(voice));
  device->Stop(voice);
  device->ReleaseClip(clip);
  // Releasing drops the decoded sound but not the id, which can be played again without
  // registering anew.
  EXPECT_NE(device->Play(clip, 1, false), 0u) << "decoded again after its release";
  // A damaged file is only found out when it is played: one line, then silence.
  const std::string damaged = (dir / "damaged.wav").string();
  std::ofstream(damaged) << "RIFF not really a wave file";
  ClipId bad = device->RegisterClip(damaged);
  // Cleared after registering, so the single line counted below comes from the two plays: the
  // first reports the failure, the second stays quiet.
  log.Clear();
  EXPECT_EQ(device->Play(bad, 1, false), 0u);
  EXPECT_EQ(device->Play(bad, 1, false), 0u);
  EXPECT_EQ(log.Lines().size(), 1u);
  // Unlike damage, absence is noticed at registration, which gives no id.
  EXPECT_EQ(device->RegisterClip((dir / "absent.wav").string()), 0u);
}

TEST_F(AudioDeviceTest, AStreamPlaysFromItsFileAndOneStreamReplacesTheOther) {
  device = AudioDevice::Create(true, log);
  std::string other = (dir / "other.wav").string();
  WriteWav(other, 0.5, 22050);
  ClipId music = device->RegisterStream(wav), second = device->RegisterStream(other);
  VoiceId a = device->Play(music, 0.5f, true);
  ASSERT_NE(a, 0u);
  EXPECT_TRUE(device->IsPlaying(a));
  device->SetVolume(a, 0.2f);
  device->PauseAll(true);
  device->PauseAll(false);
  EXPECT_TRUE(device->IsPlaying(a)) << "resumed where it was";
  VoiceId b = device->Play(second, 1, false);
  EXPECT_FALSE(device->IsPlaying(a)) << "the first stream's voice is stale";
  EXPECT_TRUE(device->IsPlaying(b));
  device->Stop(a);  // a stale voice cannot stop the stream that replaced it
  EXPECT_TRUE(device->IsPlaying(b));
  // Pausing, resuming and changing the volume add no entries; only the two plays count.
  ASSERT_EQ(device->History().size(), 2u);
  EXPECT_EQ(device->History()[0].clip, wav);
  EXPECT_TRUE(device->History()[0].loop);
}

TEST_F(AudioDeviceTest, WithNoDeviceAtAllPlaysAreStillRecorded) {
  std::optional<std::string> saved;
  // Copied into a string because setenv may invalidate the pointer getenv returned. An empty
  // optional records that the variable was unset.
  if (const char* v = std::getenv("SDL_AUDIODRIVER")) saved = v;
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  device = AudioDevice::Create(false, log);
  // Restored before the first assertion, since a fatal one returns from the test and would leave
  // the bad driver name to later tests.
  saved ? setenv("SDL_AUDIODRIVER", saved->c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
  ASSERT_NE(device, nullptr);
  if (!LoggedOnce("AudioDevice: no audio device, plays are only recorded: "))
    GTEST_SKIP() << "audio was already open in this process";

  ClipId clip = device->LoadClip(wav);
  EXPECT_NE(clip, 0u) << "the file exists";
  EXPECT_EQ(device->LoadClip((dir / "absent.wav").string()), 0u);
  EXPECT_TRUE(LoggedOnce("AudioDevice: cannot load " + (dir / "absent.wav").string() + ": "));
  VoiceId voice = device->Play(clip, 0.4f, true);
  // A voice id here means that the play was accepted and recorded, not that anything sounds.
  EXPECT_NE(voice, 0u);
  EXPECT_FALSE(device->IsPlaying(voice));
  device->SetVolume(voice, 1);
  device->Stop(voice);
  ASSERT_EQ(device->History().size(), 1u);
  EXPECT_EQ(device->History()[0].clip, wav);
  EXPECT_FLOAT_EQ(device->History()[0].volume, 0.4f);
  EXPECT_TRUE(device->History()[0].loop);
}

TEST_F(AudioDeviceTest, SilentDeviceDoesNotLeaveLaterDevicesSilent) {
  // The silent device forces SDL's dummy driver only while it opens; a later
  // device must choose its driver afresh (here: a driver that does not exist).
  device = AudioDevice::Create(true, log);
  // Closed before the next Create, so that audio is opened anew rather than found already open.
  device.reset();
  std::optional<std::string> saved;
  if (const char* v = std::getenv("SDL_AUDIODRIVER")) saved = v;
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  log.Clear();
  device = AudioDevice::Create(false, log);
  saved ? setenv("SDL_AUDIODRIVER", saved->c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
  // Had the dummy driver stayed chosen, opening would have succeeded and this line would be
  // absent.
  EXPECT_TRUE(LoggedOnce("AudioDevice: no audio device, plays are only recorded: "));
}

}  // namespace
}  // namespace eng

/*
 * Plays sound clips and one music stream through SDL_mixer, and still records plays when no audio
 * device could be opened. Paths are registered once and become clip ids; a play checks the id,
 * writes a history record, decodes or opens the clip if needed and hands back a voice id. Volume,
 * stop and status calls resolve that voice id to a mixer channel first, and one whose channel has
 * been taken by a later play is ignored. The wanted volumes are kept apart from the mixer's own
 * levels, so muting can silence everything and unmuting can restore it.
 */
#include "engine/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/OggCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>

namespace eng {
namespace {

constexpr int kChannels = 32;
// A voice id packs the mixer channel (low 8 bits) and the generation of the play
// on it, so a voice whose channel has since been reused is recognised as stale.
constexpr unsigned kNoChannel = 0xFF;
constexpr unsigned kStreamChannel = 0xFE;  // the mixer's one music stream
// The largest number that fits in the 24 bits left above the channel byte of a 32-bit voice id.
constexpr unsigned kGenerationLimit = 0xFFFFFF;

bool IsOgg(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0; }

// Reads at most the last 64 KiB instead of the whole file: for 100000 bytes it starts at 34464. An
// Ogg page is at most 65307 bytes, so the last page fits in that tail whole. A file that is empty
// or cannot be read counts as incomplete.
bool OggFileEndsComplete(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in.tellg();
  if (!in || size <= 0) return false;
  const std::streamoff from = std::max<std::streamoff>(0, size - 65536);
  std::vector<std::uint8_t> tail(std::size_t(size - from));
  in.seekg(from);
  in.read(reinterpret_cast<char*>(tail.data()), std::streamsize(tail.size()));
  return in && OggEndsComplete(tail);
}

float ClampVolume(float v) { return v > 0 ? std::min(v, 1.f) : 0.f; }  // NaN counts as 0

// Scales to the mixer's 0 to 128 and drops the fraction: 0.5 gives 64, 0.3 gives 38, and anything
// above 0 but below 1/128 is silent.
int MixerVolume(float v) { return int(ClampVolume(v) * MIX_MAX_VOLUME); }

enum class ClipKind { Decoded, OnFirstPlay, Stream };

struct Clip {
  std::string path;
  ClipKind kind = ClipKind::Decoded;
  Mix_Chunk* chunk = nullptr;  // null when no device is open: the clip is only named
  Mix_Music* music = nullptr;  // a stream's open file
  bool broken = false;         // decoding failed once: logged, not tried on every play
  bool endChecked = false;     // a stream's file was checked for being cut short
};

// The format the device really opened with, needed to turn a decoded clip's byte count into
// seconds. It stays all zero without a device.
struct OutputFormat {
  int frequency = 0;
  int channels = 0;
  int bytesPerSample = 0;
};

class MixerAudioDevice final : public AudioDevice {
 public:
  // opened: the SDL audio subsystem was started and the mixer opened, both ours to close.
  MixerAudioDevice(Log& log, bool opened);
  ~MixerAudioDevice() override;

  ClipId LoadClip(const std::string& path) override;
  ClipId RegisterClip(const std::string& path) override;
  ClipId RegisterStream(const std::string& path) override;
  void ReleaseClip(ClipId clip) override;
  void PauseAll(bool paused) override;
  bool paused() const override { return paused_; }
  void SetMuted(bool muted) override;
  bool muted() const override { return muted_; }
  float HeardVolume(VoiceId voice) const override;
  std::string ClipName(ClipId clip) const override;
  float ClipSeconds(ClipId clip) override;
  VoiceId Play(ClipId clip, float volume, bool loop) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  const std::vector<PlayRecord>& History() const override { return history_; }
  void ClearHistory() override { history_.clear(); }

 private:
  const Clip* FindClip(ClipId clip) const;
  Mix_Chunk* Decode(const std::string& path);
  ClipId Register(const std::string& path, ClipKind kind);
  bool Ready(Clip& clip);  // decodes or opens the clip if it has to
  VoiceId PlayStream(Clip& clip, float volume, bool loop);
  VoiceId NewVoice(unsigned channel);
  int LiveChannel(VoiceId voice) const;  // -1 if the voice is fake, unknown or stale
  void ApplyVolume(int channel);         // a channel's own volume, or silence while muted

  Log& log_;
  bool opened_;
  OutputFormat format_;
  // Entries are never erased, even by ReleaseClip, because removing one would shift the ids of
  // those after it.
  std::vector<Clip> clips_;  // ClipId is the index + 1
  std::map<std::string, ClipId> byPath_;
  // The generation of the last play on each channel; 0 means none yet, which matches no voice
  // since generations start at 1.
  std::vector<unsigned> channelGeneration_ = std::vector<unsigned>(kChannels, 0);
  unsigned streamGeneration_ = 0;
  ClipId streamClip_ = 0;
  bool paused_ = false;  // the clip of the last stream started
  bool muted_ = false;
  std::vector<float> channelVolume_ = std::vector<float>(kChannels, 0.f);
  float streamVolume_ = 0;
  unsigned generation_ = 0;
  std::vector<PlayRecord> history_;
};

MixerAudioDevice::MixerAudioDevice(Log& log, bool opened) : log_(log), opened_(opened) {
  if (!opened_) return;
  Uint16 sampleFormat = 0;
  // The mixer may open with another format than the one asked for, so the actual one is read back.
  Mix_QuerySpec(&format_.frequency, &sampleFormat, &format_.channels);
  format_.bytesPerSample = SDL_AUDIO_BITSIZE(sampleFormat) / 8;
  Mix_AllocateChannels(kChannels);
}

MixerAudioDevice::~MixerAudioDevice() {
  if (!opened_) return;  // then no clip was decoded either
  // Playback is halted before the clips are freed, so nothing still sounds from their memory, and
  // the mixer is closed only after both.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (Clip& clip : clips_) {
    Mix_FreeChunk(clip.chunk);
    if (clip.music) Mix_FreeMusic(clip.music);
  }
  Mix_CloseAudio();
  // No Mix_Quit: it does not count calls and would unload the decoders under any
  // other user of the mixer in this process.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const Clip* MixerAudioDevice::FindClip(ClipId clip) const {
  return clip >= 1 && clip <= clips_.size() ? &clips_[clip - 1] : nullptr;
}

Mix_Chunk* MixerAudioDevice::Decode(const std::string& path) {
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) log_.Warn("AudioDevice: cannot load " + path + ": " + Mix_GetError());
  else if (IsOgg(path) && !OggFileEndsComplete(path))
    log_.Warn("AudioDevice: " + path + " is cut short; playing the part that is there");
  return chunk;
}

ClipId MixerAudioDevice::LoadClip(const std::string& path) {
  // A path already known keeps its id and its first kind, whichever of the load and register calls
  // comes later.
  if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
  Clip clip{path, ClipKind::Decoded};
  if (opened_) {
    clip.chunk = Decode(path);
    // A failed clip is not added, so a later call with the same path tries again.
    if (!clip.chunk) return 0;
  } else {
    std::error_code error;
    // With no device nothing is decoded, but a missing file still gives 0, as it would with one.
    if (!std::filesystem::is_regular_file(path, error)) {
      log_.Warn("AudioDevice: cannot load " + path + ": no such file");
      return 0;
    }
  }
  clips_.push_back(std::move(clip));
  ClipId id = ClipId(clips_.size());
  byPath_[path] = id;
  return id;
}

// Checks only that the file exists; a file that is there but cannot be decoded is found out by
// Ready, at the first play or length query.
ClipId MixerAudioDevice::Register(const std::string& path, ClipKind kind) {
  if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    log_.Warn("AudioDevice: cannot load " + path + ": no such file");
    return 0;
  }
  clips_.push_back({path, kind});
  ClipId id = ClipId(clips_.size());
  byPath_[path] = id;
  return id;
}

ClipId MixerAudioDevice::RegisterClip(const std::string& path) { return Register(path, ClipKind::OnFirstPlay); }
ClipId MixerAudioDevice::RegisterStream(const std::string& path) { return Register(path, ClipKind::Stream); }

// Brings the clip's data into memory, also after ReleaseClip has dropped it. A failure sets broken
// for good, so the warning is logged once and later plays return 0 at once. The check for a
// cut-short stream runs on the first successful open only, not on each reopening.
bool MixerAudioDevice::Ready(Clip& clip) {
  if (!opened_ || clip.broken) return false;
  if (clip.kind == ClipKind::Stream) {
    if (!clip.music) clip.music = Mix_LoadMUS(clip.path.c_str());
    if (!clip.music) log_.Warn("AudioDevice: cannot open " + clip.path + ": " + Mix_GetError());
    else if (!std::exchange(clip.endChecked, true) && IsOgg(clip.path) && !OggFileEndsComplete(clip.path))
      log_.Warn("AudioDevice: " + clip.path + " is cut short; playing the part that is there");
    clip.broken = !clip.music;
  } else {
    if (!clip.chunk) clip.chunk = Decode(clip.path);
    clip.broken = !clip.chunk;
  }
  return !clip.broken;
}

// Frees the sound data but keeps the id valid: the next play loads it again through Ready. A clip
// still in use is left alone, since freeing it would cut off its sound.
void MixerAudioDevice::ReleaseClip(ClipId id) {
  if (id < 1 || id > clips_.size() || !opened_) return;
  Clip& clip = clips_[id - 1];
  if (clip.chunk) {
    for (int channel = 0; channel < kChannels; ++channel)
      if (Mix_Playing(channel) && Mix_GetChunk(channel) == clip.chunk) return;  // still sounding
    Mix_FreeChunk(clip.chunk);
    clip.chunk = nullptr;
  }
  if (clip.music && !(Mix_PlayingMusic() && streamClip_ == id)) {
    Mix_FreeMusic(clip.music);
    clip.music = nullptr;
  }
}

// Paused voices still count as playing to the mixer, so IsPlaying stays true for them and
// ReleaseClip does not free their clips.
void MixerAudioDevice::PauseAll(bool paused) {
  paused_ = paused;
  if (!opened_) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

// Reapplies the stored volumes to all channels and the stream. A SetVolume made while muted only
// changes the stored number and is heard after unmuting.
void MixerAudioDevice::SetMuted(bool muted) {
  muted_ = muted;
  if (!opened_) return;
  for (int channel = 0; channel < kChannels; ++channel) ApplyVolume(channel);
  ApplyVolume(int(kStreamChannel));
}

void MixerAudioDevice::ApplyVolume(int channel) {
  if (channel == int(kStreamChannel)) Mix_VolumeMusic(muted_ ? 0 : MixerVolume(streamVolume_));
  else if (channel >= 0 && channel < kChannels) Mix_Volume(channel, muted_ ? 0 : MixerVolume(channelVolume_[channel]));
}

float MixerAudioDevice::HeardVolume(VoiceId voice) const {
  const int channel = LiveChannel(voice);
  if (!opened_ || channel < 0 || !IsPlaying(voice)) return 0;
  // Passing -1 asks for the level without changing it. The result is what the mixer uses, so it is
  // 0 while muted, and a volume of 0.3 reads back as 38/128, about 0.297.
  const int level = channel == int(kStreamChannel) ? Mix_VolumeMusic(-1) : Mix_Volume(channel, -1);
  return float(level) / MIX_MAX_VOLUME;
}

std::string MixerAudioDevice::ClipName(ClipId clip) const {
  const Clip* c = FindClip(clip);
  return c ? c->path : std::string();
}

// Not const, because the clip may have to be decoded or opened first to learn its length. An
// unknown or broken clip, or having no device, gives 0.
float MixerAudioDevice::ClipSeconds(ClipId clip) {
  if (clip < 1 || clip > clips_.size()) return 0;
  Clip* c = &clips_[clip - 1];
  if (!Ready(*c)) return 0;
  if (c->music) return float(std::max(0.0, Mix_MusicDuration(c->music)));
  // Decoded data is in the output format: at 44100 Hz, 2 channels and 2 bytes a sample that is
  // 176400 bytes a second, so a clip of 88200 bytes lasts 0.5 s.
  double bytesPerSecond = double(format_.frequency) * format_.channels * format_.bytesPerSample;
  return bytesPerSecond > 0 ? float(c->chunk->alen / bytesPerSecond) : 0.f;
}

VoiceId MixerAudioDevice::NewVoice(unsigned channel) {
  // Runs from 1 to the limit and then back to 1, never 0, so a voice id is never 0, the value that
  // means a failed play.
  generation_ = generation_ % kGenerationLimit + 1;
  if (channel == kStreamChannel) streamGeneration_ = generation_;
  else if (channel != kNoChannel) channelGeneration_[channel] = generation_;
  // Generation 5 on channel 3 gives 0x503.
  return (generation_ << 8) | channel;
}

// Splits the id again: 0x503 is channel 3, generation 5, and is live only while channel 3 still
// has generation 5. Once a later play there has stored 9, the result is -1.
int MixerAudioDevice::LiveChannel(VoiceId voice) const {
  unsigned channel = voice & 0xFF;
  // The stream's number lies outside the channel table, so it has to be handled before the range
  // check below, which also turns away voices made without a device.
  if (voice != 0 && channel == kStreamChannel) return streamGeneration_ == (voice >> 8) ? int(channel) : -1;
  if (voice == 0 || channel >= channelGeneration_.size()) return -1;
  return channelGeneration_[channel] == (voice >> 8) ? int(channel) : -1;
}

// Starting a stream replaces the one before it, whose voice goes stale because streamGeneration_
// moves on.
VoiceId MixerAudioDevice::PlayStream(Clip& clip, float volume, bool loop) {
  streamVolume_ = volume;
  ApplyVolume(int(kStreamChannel));
  if (Mix_PlayMusic(clip.music, loop ? -1 : 1) < 0) {
    log_.Warn("AudioDevice: cannot play " + clip.path + ": " + Mix_GetError());
    return 0;
  }
  // The id comes from the clip's position in clips_, so the argument must be an element of that
  // vector and not a copy: the third element gives id 3.
  streamClip_ = ClipId(&clip - clips_.data()) + 1;
  return NewVoice(kStreamChannel);
}

VoiceId MixerAudioDevice::Play(ClipId clip, float volume, bool loop) {
  if (clip < 1 || clip > clips_.size()) return 0;
  Clip* c = &clips_[clip - 1];
  // Recorded before anything can fail, so the history holds each play of a known clip, heard or
  // not, with its volume clamped to 0 to 1.
  history_.push_back({c->path, ClampVolume(volume), loop});
  // Without a device the caller still gets a nonzero id, so the play looks successful; stopping it
  // or changing its volume does nothing, and IsPlaying says false.
  if (!opened_) return NewVoice(kNoChannel);
  if (!Ready(*c)) return 0;
  if (c->kind == ClipKind::Stream) return PlayStream(*c, volume, loop);
  // The first free channel of all, or -1. It is picked here rather than by Mix_PlayChannel because
  // its volume must be set before it starts.
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0 || channel >= kChannels) {
    log_.Warn("AudioDevice: cannot play " + c->path + ": every channel is busy");
    return 0;
  }
  // The volume is set before the channel starts, so no samples sound at the last play's level.
  channelVolume_[channel] = volume;
  ApplyVolume(channel);
  if (Mix_PlayChannel(channel, c->chunk, loop ? -1 : 0) < 0) {
    log_.Warn("AudioDevice: cannot play " + c->path + ": " + Mix_GetError());
    return 0;
  }
  return NewVoice(unsigned(channel));
}

void MixerAudioDevice::SetVolume(VoiceId voice, float volume) {
  int channel = LiveChannel(voice);
  if (channel == int(kStreamChannel)) streamVolume_ = volume;
  else if (channel >= 0) channelVolume_[channel] = volume;
  // For a stale voice the channel is -1, which ApplyVolume ignores.
  ApplyVolume(channel);
}

void MixerAudioDevice::Stop(VoiceId voice) {
  int channel = LiveChannel(voice);
  if (channel == int(kStreamChannel)) Mix_HaltMusic();
  else if (channel >= 0) Mix_HaltChannel(channel);
}

// A finished voice keeps its generation until the channel is reused, so the mixer has to be asked
// as well.
bool MixerAudioDevice::IsPlaying(VoiceId voice) const {
  int channel = LiveChannel(voice);
  if (channel == int(kStreamChannel)) return Mix_PlayingMusic() != 0;
  return channel >= 0 && Mix_Playing(channel) != 0;
}

// The override priority makes the dummy driver win over one chosen in the environment.
bool StartAudio(bool silent) {
  if (silent) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  // The driver is chosen now; a later non-silent device must not inherit "dummy".
  if (silent) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return started;
}

bool OpenMixer() {
  Mix_Init(MIX_INIT_OGG);
  // The lower rate is tried only when the mixer refuses the higher one.
  for (int frequency : {44100, 22050})
    if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
  return false;
}

}  // namespace

// Never returns null: when the audio system or the mixer fails to start, the result is a device
// that only records. On success the device takes over closing both.
std::unique_ptr<AudioDevice> AudioDevice::Create(bool silent, Log& log) {
  bool started = StartAudio(silent);
  bool opened = started && OpenMixer();
  if (!opened) {
    // Mix_GetError is SDL's error, so this covers both ways of failing.
    log.Warn(std::string("AudioDevice: no audio device, plays are only recorded: ") + SDL_GetError());
    // A device that only records needs no driver, and holding one would make the
    // next device (a silent one, say) inherit this failed driver.
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  return std::make_unique<MixerAudioDevice>(log, opened);
}

}  // namespace eng

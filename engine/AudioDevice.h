#pragma once
// Sound through SDL_mixer. Clips come from files (WAV or Ogg Vorbis): decoded at
// once (LoadClip), on their first play (RegisterClip), or streamed from the file
// while they play (RegisterStream: music, one stream at a time, never decoded
// whole). Each play gets a voice whose volume can change while it sounds. Every
// play is also recorded, so tests can see what played and how loud.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace eng {

using ClipId = std::uint32_t;   // 0 is "no clip"
using VoiceId = std::uint32_t;  // 0 is "no voice"

struct PlayRecord {
  std::string clip;   // the path the clip was loaded from
  float volume = 0;
  bool loop = false;
};

class AudioDevice {
 public:
  // silent: open SDL's dummy audio driver (headless runs); nothing reaches a speaker.
  // If no device opens at all the object still works and records plays.
  static std::unique_ptr<AudioDevice> Create(bool silent, Log& log);
  virtual ~AudioDevice() = default;

  virtual ClipId LoadClip(const std::string& path) = 0;  // 0 and one log line on failure
  // A clip decoded when it is first played; 0 and one log line when there is no
  // such file (a damaged one logs when it is played and stays silent).
  virtual ClipId RegisterClip(const std::string& path) = 0;
  // A clip played straight from its file; starting one stream stops the other.
  virtual ClipId RegisterStream(const std::string& path) = 0;
  // Frees a clip's decoded samples (not while it sounds); its next play decodes
  // it again.
  virtual void ReleaseClip(ClipId clip) = 0;
  // Every voice and the stream hold where they are (the app left the screen) and
  // go on from there on resume.
  virtual void PauseAll(bool paused) = 0;
  virtual bool paused() const = 0;
  // Silences every voice and the stream at once, and gives them back their own
  // volumes when it ends; plays go on, and volumes set meanwhile are kept for then.
  virtual void SetMuted(bool muted) = 0;
  virtual bool muted() const = 0;
  // The volume the speaker gets for a live voice now (0 while muted; 0 for a voice
  // that has ended or a device that only records).
  virtual float HeardVolume(VoiceId voice) const = 0;
  virtual std::string ClipName(ClipId clip) const = 0;
  virtual float ClipSeconds(ClipId clip) = 0;  // may decode the clip
  virtual VoiceId Play(ClipId clip, float volume, bool loop) = 0;  // volume 0..1
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual const std::vector<PlayRecord>& History() const = 0;
  virtual void ClearHistory() = 0;
};

}  // namespace eng

#pragma once
// Plays a clip at a volume from 0 to 1. Changing the volume of a playing source
// is heard at once (the music slider relies on it).
#include "engine/AudioDevice.h"
#include "engine/Component.h"
#include "engine/StateHash.h"

namespace eng {

class AudioSource : public Component {
  CC_COMPONENT(AudioSource)
 public:
  ClipId clip = 0;
  bool loop = false;
  bool playOnStart = false;
  // A fixed gain under the volume, for balancing one kind of sound against the
  // others: what is heard is volume() x mixGain; volume() reports the volume alone.
  float mixGain = 1;

  float volume() const { return volume_; }
  void SetVolume(float v);
  void Play();
  void PlayOneShot(ClipId other, float volumeScale = 1);
  void Stop();
  bool isPlaying() const;
  // What the speaker gets of this source's own play now (0 while muted).
  float HeardVolume() const;
  void Start() override;
  void HashState(StateHasher& h) const override { h.Add(volume_), h.Add(loop), h.Add(clip != 0); }
  void OnDestroy() override;

 private:
  float volume_ = 1;
  VoiceId voice_ = 0;
};

}  // namespace eng

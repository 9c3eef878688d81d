/*
 * Keeps one voice for the source's own play and sends volume changes, stops and queries to it. A
 * one-shot's voice is not kept, so later calls here cannot change or stop it.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/Engine.h"

namespace eng {

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.f, 1.f);
  if (voice_) engine().audio().SetVolume(voice_, volume_ * mixGain);
}

void AudioSource::Play() {
  if (voice_) engine().audio().Stop(voice_);
  // With no clip the voice becomes 0, and the other methods then skip the device.
  voice_ = clip ? engine().audio().Play(clip, volume_ * mixGain, loop) : 0;
}

void AudioSource::PlayOneShot(ClipId other, float volumeScale) {
  if (other) engine().audio().Play(other, std::clamp(volume_ * mixGain * volumeScale, 0.f, 1.f), false);
}

void AudioSource::Stop() {
  if (voice_) engine().audio().Stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const { return voice_ && engine().audio().IsPlaying(voice_); }

void AudioSource::Start() {
  if (playOnStart) Play();
}

void AudioSource::OnDestroy() { Stop(); }

float AudioSource::HeardVolume() const { return voice_ ? engine().audio().HeardVolume(voice_) : 0.f; }

}  // namespace eng

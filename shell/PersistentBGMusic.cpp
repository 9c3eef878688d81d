#include "shell/PersistentBGMusic.h"

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "common/SettingsKeys.h"

eng::KeptView<PersistentBGMusic> PersistentBGMusic::instance;

eng::ObjectId PersistentBGMusic::Current(eng::Engine& e) { return e.kept().ObjectOf<PersistentBGMusic>(); }

void PersistentBGMusic::Start() {
  if (!engine().kept().Claim(*this, {&instance})) {
    engine().world().Destroy(objectId());  // the music of the run plays on; a copy goes
    return;
  }
  gameObject().KeepAcrossScenes();
  // Only the surviving object ever plays, so a copy cannot even blip.
  if (auto* source = gameObject().Get<eng::AudioSource>(); source && !source->isPlaying()) source->Play();
}

eng::ObjectId MakeBackgroundMusic(eng::Engine& e) {
  eng::GameObject& o = e.world().Create(PersistentBGMusic::kObjectName);
  o.Add<PersistentBGMusic>();
  auto& source = o.Add<eng::AudioSource>();
  source.clip = e.resources().LoadMusic(PersistentBGMusic::kClip);
  source.loop = true;
  source.mixGain = PersistentBGMusic::kMixGain;
  source.SetVolume(e.settings().GetFloat(keys::MusicVolume, keys::MusicVolumeDefault));
  return o.id();
}

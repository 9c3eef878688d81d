#include "shell/PersistentBGMusic.h"

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "common/SettingsKeys.h"

PersistentBGMusic* PersistentBGMusic::instance = nullptr;
eng::Engine* PersistentBGMusic::instanceEngine_ = nullptr;
eng::ObjectId PersistentBGMusic::instanceObject_;

// `instance` may still name the music of an earlier engine (tests run many in one
// process); only one that lives in this engine's world counts.
eng::ObjectId PersistentBGMusic::Current(eng::Engine& e) {
  if (!instance || instanceEngine_ != &e) return {};
  return e.world().GetComponent<PersistentBGMusic>(instanceObject_) == instance ? instanceObject_ : eng::ObjectId{};
}

void PersistentBGMusic::Start() {
  eng::ObjectId current = Current(engine());
  if (current && current != objectId()) {
    engine().world().Destroy(objectId());
    return;
  }
  instance = this;
  instanceEngine_ = &engine();
  instanceObject_ = objectId();
  gameObject().KeepAcrossScenes();
  // Only the surviving object ever plays, so a copy cannot even blip.
  if (auto* source = gameObject().Get<eng::AudioSource>(); source && !source->isPlaying()) source->Play();
}

PersistentBGMusic::~PersistentBGMusic() {
  if (instance == this) {
    instance = nullptr;
    instanceEngine_ = nullptr;
    instanceObject_ = {};
  }
}

eng::ObjectId MakeBackgroundMusic(eng::Engine& e) {
  eng::GameObject& o = e.world().Create(PersistentBGMusic::kObjectName);
  o.Add<PersistentBGMusic>();
  auto& source = o.Add<eng::AudioSource>();
  source.clip = e.resources().LoadClip(PersistentBGMusic::kClip);
  source.loop = true;
  source.mixGain = PersistentBGMusic::kMixGain;
  source.SetVolume(e.settings().GetFloat(keys::MusicVolume, keys::MusicVolumeDefault));
  return o.id();
}

#pragma once
// The background music object "BackgroundMusic": the first one created in a run
// plays its looping clip on through every scene; any later copy removes itself,
// so the music is never doubled and never starts over.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/KeptServices.h"

class PersistentBGMusic : public eng::Component {
  CC_COMPONENT(PersistentBGMusic)
 public:
  static constexpr const char* kObjectName = "BackgroundMusic";
  static constexpr const char* kClip = "music/background";
  // The loop is mastered 2 dB under the spoken clips; this gain (-7 dB) puts it 9 dB
  // under them at equal volumes, so a voice always carries over the music.
  static constexpr float kMixGain = 0.4467f;

  void Start() override;

  // The music object that survives scene loads in `e`, if there is one yet.
  static eng::ObjectId Current(eng::Engine& e);

 private:
  static eng::KeptView<PersistentBGMusic> instance;
};

// Creates a music object: the looping clip (silence when it is missing) at the
// stored music volume, so a child who turned the music off never hears it start.
eng::ObjectId MakeBackgroundMusic(eng::Engine& e);

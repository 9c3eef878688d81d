#pragma once
// The celebration of a traced character: a big star pops up over the letter, a
// ring of bright stars bursts out of it and falls away, a cheer plays and then
// the character's name is said. It lives on its own object ("Celebration", over
// the letter picture) with its own sound source, and removes itself when done.
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace guide {

class Celebration : public eng::Component {
  CC_COMPONENT(Celebration)
 public:
  static constexpr float kSeconds = 2.6f;
  static constexpr float kNameAt = 0.9f;  // when the character's name is said

  eng::ObjectId bigStar;
  std::vector<eng::ObjectId> sparks;
  eng::ClipId cheer = 0, name = 0;

  void Start() override;
  void Update() override;
  CC_HANDLES(bigStar, sparks)

 private:
  void PlaceSparks(float t);
  void PlaceBigStar(float t);
  float time_ = 0;
  bool named_ = false;
};

}  // namespace guide

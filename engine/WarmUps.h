#pragma once
// What a scene draws first, by scene name, so that it can be decoded while the
// loading overlay before it shows. Each subsystem registers the list of the
// scenes it registers; whoever knows which scene comes next (a menu, at the tap
// that chooses it) starts it. The pictures go to Resources::Prefetch: nothing on
// screen changes, the first frame of the scene only has less to decode.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace eng {

class Engine;

struct WarmUpPicture {
  std::string path;  // as the scene loads it
  Vec2 drawn;        // the screen pixels it will be drawn over
};

// Worked out when the warm-up starts, from the engine as it then is (the screen,
// the settings the scene will read).
using WarmUpList = std::function<std::vector<WarmUpPicture>(Engine&)>;

class WarmUps {
 public:
  explicit WarmUps(Engine& e) : engine_(e) {}
  void Register(const std::string& scene, WarmUpList list);
  // Starts decoding what `scene` lists; a scene without a list does nothing.
  void Start(const std::string& scene);

 private:
  Engine& engine_;
  std::map<std::string, WarmUpList> lists_;
};

}  // namespace eng

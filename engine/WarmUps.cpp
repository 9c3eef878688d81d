/*
 * Runs the list registered for a scene and passes each picture on to be prefetched; the list is
 * built in full first, so one that throws prefetches nothing and leaves a warning.
 */
#include "engine/WarmUps.h"

#include <exception>

#include "engine/Engine.h"

namespace eng {

void WarmUps::Register(const std::string& scene, WarmUpList list) { lists_[scene] = std::move(list); }

void WarmUps::Start(const std::string& scene) {
  auto it = lists_.find(scene);
  if (it == lists_.end() || !it->second) return;
  std::vector<WarmUpPicture> pictures;
  try {
    pictures = it->second(engine_);
  } catch (const std::exception& e) {
    engine_.log().Warn("Warm-up of \"" + scene + "\" failed: " + e.what());
    return;
  }
  for (const WarmUpPicture& p : pictures) engine_.resources().Prefetch(p.path, p.drawn);
}

}  // namespace eng

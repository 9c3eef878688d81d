/*
 * Replaces the star effect on screen, thins it out and reads a brush button's colour. BurstStars
 * returns the new copy's id, which ThinStars can then take frame by frame.
 */
#include "strokes/StarEffect.h"

#include <algorithm>

#include "engine/ParticleSystem.h"
#include "strokes/BrushButtonScript.h"

namespace strokes {

eng::ObjectId BurstStars(eng::Engine& e, eng::ObjectId prefab, const std::vector<eng::Material>& materials,
                         int i, eng::Vec3 pos) {
  eng::World& world = e.world();
  for (eng::ObjectId id : world.FindAllWithTag("ParticleSystem")) world.Destroy(id);
  auto* star = world.GetComponent<eng::ParticleSystem>(prefab);
  // The material is set on the template before it is copied, so it stays there for a later burst
  // whose index is out of range.
  if (star && i >= 0 && size_t(i) < materials.size()) star->material = materials[size_t(i)];
  return world.Instantiate(prefab, eng::Vec3{pos.x, pos.y, -9});
}

void ThinStars(eng::Engine& e, eng::ObjectId effect) {
  if (auto* ps = e.world().GetComponent<eng::ParticleSystem>(effect))
    ps->emissionRate = std::max(0.f, ps->emissionRate - 0.5f);
}

bool TakeBrushColour(eng::Engine& e, eng::ObjectId button, eng::Color& c) {
  auto* brush = e.world().GetComponent<BrushButtonScript>(button);
  if (!brush) return false;
  c = {brush->BrushColor.r, brush->BrushColor.g, brush->BrushColor.b, c.a};
  return true;
}

}  // namespace strokes

#pragma once
// A small particle effect: sprites born at the object's position at
// `emissionRate` per second (plus a burst at the start), flying out, fading and
// shrinking over their life. The emission rate may be lowered while it runs.
// Its picture is drawn as stored, whatever size the particles are: keep it small.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DrawList.h"
#include "engine/Random.h"
#include "engine/Sprite.h"

namespace eng {

class ParticleSystem : public Component, public WorldDrawable {
  CC_COMPONENT(ParticleSystem)
 public:
  Material material;
  float emissionRate = 40;   // particles per second
  int burst = 12;            // particles at the first frame
  float startLifetime = 1.2f;
  float startSpeed = 2.5f;   // world units per second
  float startSize = 0.5f;    // world units
  float gravity = -2.0f;     // world units per second squared
  int maxParticles = 300;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  // Not 0: the effect draws its particles from a sequence of its own, so the same
  // seed, place and frames give the same particles whenever it plays. 0: the
  // engine's random source.
  std::uint64_t seed = 0;

  size_t particleCount() const { return particles_.size(); }
  // Still only once every particle has gone and no more come.
  void HashDrawState(DrawHash& h) const override {
    h.Add(std::uint64_t(particles_.size()));
    if (!particles_.empty()) h.always = true;
  }
  void Update() override;
  void DrawWorld(DrawContext& ctx) override;
  bool ScreenBounds(const Camera& camera, RectF* bounds) const override;
  int SortingLayer() const override;
  int SortingOrder() const override { return sortingOrder; }
  WorldDrawable* AsDrawable() override { return this; }

 private:
  struct Particle {
    Vec3 pos, vel;
    float age = 0, life = 1, size = 1, spin = 0;
  };
  void Emit(int count);
  TextureId Texture(DrawContext& ctx, RectF* source) const;
  std::vector<Particle> particles_;
  Random own_;
  bool ownSeeded_ = false;
  float pending_ = 0;
  bool burstDone_ = false;
};

}  // namespace eng

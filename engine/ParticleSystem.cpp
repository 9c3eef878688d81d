#include "engine/ParticleSystem.h"

#include "engine/Damage.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace eng {

void ParticleSystem::Emit(int count) {
  if (seed && !ownSeeded_) own_.Seed(seed), ownSeeded_ = true;
  Random& rnd = seed ? own_ : engine().random();
  Vec3 origin = gameObject().WorldPosition();
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
    float angle = rnd.Range(0.f, 6.2831853f);
    float speed = startSpeed * rnd.Range(0.4f, 1.f);
    Particle p;
    p.pos = origin;
    p.vel = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
    p.life = startLifetime * rnd.Range(0.6f, 1.f);
    p.size = startSize * rnd.Range(0.5f, 1.f);
    particles_.push_back(p);
  }
}

void ParticleSystem::Update() {
  float dt = engine().deltaTime();
  if (!burstDone_) {
    burstDone_ = true;
    Emit(burst);
  }
  // The fraction of a particle left over is carried to the next frame: at 40 per second and 60
  // frames a second, each frame adds 0.67, so about two frames in three emit one. Births that Emit
  // drops at maxParticles are not made up later.
  pending_ += std::max(0.f, emissionRate) * dt;
  int n = int(pending_);
  pending_ -= float(n);
  Emit(n);
  for (Particle& p : particles_) {
    p.age += dt;
    p.vel.y += gravity * dt;
    p.pos = p.pos + p.vel * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

// Particles change size every frame, and a picture is kept at the largest size
// drawn so far: shrunk to whichever particle came first, a particle's look would
// hang on what was drawn before it (the same stars softer after a resize, or on a
// second visit). So every particle is drawn from the picture as stored.
TextureId ParticleSystem::Texture(DrawContext& ctx, RectF* source) const {
  const Sprite& s = material.sprite;
  const bool part = s.source.w > 0 && s.source.h > 0;
  return ctx.engine.resources().TextureFor(s, part ? Vec2{s.source.w, s.source.h} : s.size, source);
}

void ParticleSystem::DrawWorld(DrawContext& ctx) {
  if (particles_.empty()) return;
  const bool pictured = bool(material.sprite);
  RectF source;
  const TextureId texture = pictured ? Texture(ctx, &source) : 0;
  for (const Particle& p : particles_) {
    float t = p.age / p.life;
    Vec3 c = ctx.camera.WorldToScreenPoint(p.pos);
    float px = p.size * (1 - 0.5f * t) * ctx.camera.PixelsPerUnit();
    Color tint = material.color;
    tint.a *= 1 - t * t;
    RectF dst{c.x - px / 2, c.y - px / 2, px, px};
    if (pictured) ctx.renderer.DrawTexture(texture, dst, source, tint);
    else ctx.renderer.FillRect(dst, tint);
  }
}

bool ParticleSystem::ScreenBounds(const Camera& camera, RectF* bounds) const {
  RectF all{};
  for (const Particle& p : particles_) {
    const Vec3 c = camera.WorldToScreenPoint(p.pos);
    const float px = p.size * camera.PixelsPerUnit();  // never larger than at birth
    all = Union(all, {c.x - px / 2, c.y - px / 2, px, px});
  }
  *bounds = all;
  return true;
}

int ParticleSystem::SortingLayer() const { return engine().SortingLayerIndex(sortingLayerName); }

}  // namespace eng

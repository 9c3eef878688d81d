/*
 * Runs a short timed show on one object. The cheer begins in Start, then Update advances a single
 * clock from which the size, position and opacity of the star and sparks are worked out afresh.
 * Only that clock and the flag for the spoken name carry over between frames. When time runs out,
 * the object destroys itself.
 */
#include "tracing/Celebration.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/UiImage.h"
#include "ui/UiKit.h"

namespace guide {
namespace {

// Ease out with a little overshoot: 0 at 0, about 1.1 at 0.7, 1 at 1.
float Pop(float t) {
  // The big star passes t / 0.45, which soon exceeds 1; unclamped, the cubic would keep growing.
  t = std::clamp(t, 0.f, 1.f);
  const float c = 1.7f;
  return 1 + (c + 1) * std::pow(t - 1, 3.f) + c * std::pow(t - 1, 2.f);
}

// Reaches 0 at kSeconds, so from must be smaller: with from 1.8, t = 2.2 gives 0.5.
float FadeOut(float t, float from) { return t < from ? 1.f : std::clamp(1 - (t - from) / (Celebration::kSeconds - from), 0.f, 1.f); }

}  // namespace

void Celebration::Start() {
  if (auto* audio = gameObject().Get<eng::AudioSource>()) {
    audio->clip = cheer;
    audio->Play();
  }
}

void Celebration::PlaceBigStar(float t) {
  eng::GameObject* s = engine().world().Get(bigStar);
  if (!s) return;
  const eng::Vec2 size = gameObject().RectSize();
  const float side = std::min(size.x, size.y) * 0.55f * Pop(t / 0.45f);
  ui::ApplyPlace(*s, ui::At({0.5f, 0.5f}, {0, 0}, {side, side}));
  if (auto* img = s->Get<eng::UiImage>()) img->color.a = FadeOut(t, 1.8f);
}

// The sparks fly out from the centre in a ring, slow down and drop a little.
void Celebration::PlaceSparks(float t) {
  const eng::Vec2 size = gameObject().RectSize();
  const float side = std::min(size.x, size.y);
  for (size_t i = 0; i < sparks.size(); ++i) {
    eng::GameObject* s = engine().world().Get(sparks[i]);
    if (!s) continue;
    const float a = 2 * float(std::numbers::pi) * (float(i) + 0.5f) / float(sparks.size());
    // Odd sparks go 0.8 as far, forming an inner ring; about 97% of the distance is covered after
    // one second.
    const float out = side * 0.55f * (1 - std::exp(-3.5f * t)) * (i % 2 ? 0.8f : 1.f);
    const eng::Vec2 pos{std::cos(a) * out, std::sin(a) * out - side * 0.12f * t * t};
    const float d = side * (i % 2 ? 0.09f : 0.12f) * std::min(1.f, t * 6);
    ui::ApplyPlace(*s, ui::At({0.5f, 0.5f}, pos, {d, d}));
    if (auto* img = s->Get<eng::UiImage>()) img->color.a = FadeOut(t, 1.2f);
  }
}

void Celebration::Update() {
  time_ += engine().deltaTime();
  if (!named_ && time_ >= kNameAt) {
    // Set even without a sound source or name, so this is tried once.
    named_ = true;
    if (auto* audio = gameObject().Get<eng::AudioSource>(); audio && name) audio->PlayOneShot(name);
  }
  if (time_ >= kSeconds) {
    engine().world().Destroy(objectId());
    return;
  }
  PlaceBigStar(time_);
  PlaceSparks(time_);
}

}  // namespace guide

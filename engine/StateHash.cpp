/*
 * Folds the scene into one 64-bit number, byte by byte. The typed overloads reduce to integers or
 * sized text, and the walk feeds them object by object, so the order of the calls is part of the
 * result.
 */
#include "engine/StateHash.h"

#include <cmath>

#include "engine/Engine.h"

namespace eng {

void StateHasher::Bytes(const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
}

void StateHasher::Add(std::string_view text) {
  // The length goes first, so that "ab" then "c" differs from "a" then "bc".
  Add(std::int64_t(text.size()));
  Bytes(text.data(), text.size());
}

void StateHasher::Add(std::int64_t n) {
  unsigned char b[8];
  for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(std::uint64_t(n) >> (8 * i));  // one byte order everywhere
  Bytes(b, sizeof b);
}

void StateHasher::Add(float v) {
  // 0.5 becomes 512; infinities and NaN share one fixed value, as llround has no usable result for
  // them.
  Add(std::isfinite(v) ? std::int64_t(std::llround(double(v) * 1024)) : std::int64_t(0x7FF0000000000000));
}

std::uint64_t HashSceneState(Engine& engine) {
  StateHasher h;
  h.Add(engine.currentScene());
  World& world = engine.world();
  for (ObjectId id : world.Snapshot()) {
    const GameObject& o = *world.Get(id);
    h.Add(o.name());
    h.Add(o.tag);
    h.Add(o.activeSelf());
    h.Add(o.activeInHierarchy());
    h.Add(o.kept());
    const GameObject* parent = world.Get(o.parent());
    h.Add(parent ? std::string_view(parent->name()) : std::string_view());
    h.Add(o.localPosition());
    h.Add(o.localScale());
    if (const RectData* r = o.rectData()) {
      h.Add(r->anchorMin), h.Add(r->anchorMax), h.Add(r->pivot), h.Add(r->sizeDelta);
    }
    for (const auto& c : o.components()) {
      // A bare char pointer would pick the bool overload, hence the string_view.
      h.Add(std::string_view(c->TypeName()));
      h.Add(c->enabled);
      h.Add(c->started());
      c->HashState(h);
    }
  }
  return h.value();
}

}  // namespace eng

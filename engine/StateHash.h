#pragma once
// A fingerprint of the scene state, for determinism checks: the same scenario with
// the same seed must give the same value on every run and every machine. It takes
// every live object in creation order (name, tag, active flags, transform,
// rectangle, its components and what they expose through HashState) and the
// scene's name. Numbers are rounded to 1/1024 first, so a last-bit difference in
// floating point between machines does not change it.
#include <cstdint>
#include <string_view>

#include "engine/Math.h"

namespace eng {

class Engine;

class StateHasher {
 public:
  void Add(std::string_view text);
  void Add(std::int64_t n);
  void Add(bool b) { Add(std::int64_t(b)); }
  void Add(int n) { Add(std::int64_t(n)); }
  void Add(float v);
  void Add(Vec2 v) { Add(v.x), Add(v.y); }
  void Add(Vec3 v) { Add(v.x), Add(v.y), Add(v.z); }
  void Add(Color c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
  std::uint64_t value() const { return hash_; }

 private:
  void Bytes(const void* data, std::size_t n);
  std::uint64_t hash_ = 1469598103934665603ull;  // FNV-1a
};

std::uint64_t HashSceneState(Engine& engine);

}  // namespace eng

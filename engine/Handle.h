#pragma once
// A reference to a scene object that survives the object: the slot index plus the
// generation the slot had when the object lived there. Once the object is gone the
// generation moves on and every lookup through the old handle yields nothing.
#include <cstdint>
#include <functional>

namespace eng {

struct ObjectId {
  std::uint32_t index = 0;  // 0 is "no object"
  std::uint32_t gen = 0;
  constexpr bool IsNone() const { return index == 0; }
  constexpr explicit operator bool() const { return index != 0; }
  friend constexpr bool operator==(ObjectId, ObjectId) = default;
};

}  // namespace eng

template <>
struct std::hash<eng::ObjectId> {
  size_t operator()(eng::ObjectId id) const noexcept {
    // Widened first: a size_t of 32 bits (wasm32) cannot be shifted by 32.
    return size_t((std::uint64_t(id.index) << 32) ^ id.gen);
  }
};

#pragma once
// A seedable random source with the same sequence on every platform (no
// standard-library distributions, whose results differ between libraries).
#include <cstdint>

namespace eng {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint32_t Next();
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  float Value01();  // uniform in [0, 1)
  float Range(float minInclusive, float maxInclusive);

 private:
  std::uint64_t state_ = 0;
};

}  // namespace eng

/*
 * Every draw steps one 64-bit state through Next, so results depend on the seed and the order of
 * calls; an integer Range may use up several steps.
 */
#include "engine/Random.h"

namespace eng {

void Random::Seed(std::uint64_t seed) { state_ = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull; }

std::uint32_t Random::Next() {  // splitmix64, upper half
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return std::uint32_t((z ^ (z >> 31)) >> 32);
}

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  std::uint32_t span = std::uint32_t(std::int64_t(hi) - lo);
  // For a span of 10 the limit is 4294967290, so the top six values are drawn again.
  std::uint32_t limit = UINT32_MAX - UINT32_MAX % span;  // reject the biased tail
  std::uint32_t r;
  do r = Next();
  while (r >= limit);
  return int(std::int64_t(lo) + r % span);
}

// 24 bits fit a float exactly, so the largest result stays below 1.
float Random::Value01() { return float(Next() >> 8) * (1.0f / 16777216.0f); }

float Random::Range(float lo, float hi) { return lo + (hi - lo) * Value01(); }

}  // namespace eng

#pragma once
// A small versioned binary format for a list of lists of 32-bit floats, used for
// stroke files. Layout, all little-endian:
//   magic "CCFL" | u32 version (1) | u32 list count | per list: u32 count, floats
// Decoding checks every count against the bytes that remain before it allocates,
// caps the sizes, and rejects trailing bytes: damaged input yields nullopt, never a
// crash or an unbounded allocation.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace eng {

using FloatLists = std::vector<std::vector<float>>;

inline constexpr std::uint32_t kFloatListMaxLists = 1u << 20;
inline constexpr std::uint32_t kFloatListMaxFloats = 1u << 24;  // over all lists

// How much of a file a caller is willing to hold. Decoding still checks the whole
// input, but keeps only the lists that fit: at most maxLists lists and maxFloats
// floats in all (a list that would pass either is left out with every list after
// it), and no more than maxPerList floats of any list (a longer one is cut).
struct FloatListLimits {
  std::uint32_t maxLists = kFloatListMaxLists;
  std::uint32_t maxPerList = kFloatListMaxFloats;
  std::uint64_t maxFloats = kFloatListMaxFloats;
};

std::vector<std::uint8_t> EncodeFloatLists(const FloatLists& lists);
std::optional<FloatLists> DecodeFloatLists(std::span<const std::uint8_t> bytes);
// `cut` tells whether anything was left out to stay within the limits.
std::optional<FloatLists> DecodeFloatLists(std::span<const std::uint8_t> bytes, const FloatListLimits& limits,
                                           bool* cut);

}  // namespace eng

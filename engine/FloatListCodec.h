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

std::vector<std::uint8_t> EncodeFloatLists(const FloatLists& lists);
std::optional<FloatLists> DecodeFloatLists(std::span<const std::uint8_t> bytes);

}  // namespace eng

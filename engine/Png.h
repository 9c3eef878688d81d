#pragma once
// PNG encoding and decoding of RGBA images through libpng.
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/Image.h"

namespace eng {

inline constexpr int kPngMaxSide = 8192;

// nullopt for anything that is not a PNG this engine can use (damaged, truncated,
// larger than kPngMaxSide on a side). Any PNG colour type decodes to RGBA.
std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes);
// Width and height from the start of a PNG file (its first 24 bytes), without
// decoding it; nullopt when they are not a PNG's start or a side is out of range.
std::optional<std::pair<int, int>> PngSize(std::span<const std::uint8_t> head);
// Empty result for an empty image.
std::vector<std::uint8_t> EncodePng(const Image& image);

}  // namespace eng

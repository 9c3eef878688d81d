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
// Width and height from the header alone; nullopt where DecodePng would refuse
// the header. The pixels may still turn out damaged when decoded.
std::optional<std::pair<int, int>> PngSize(std::span<const std::uint8_t> bytes);
// Empty result for an empty image.
std::vector<std::uint8_t> EncodePng(const Image& image);

}  // namespace eng

#pragma once
// PNG encoding and decoding of RGBA images through libpng.
#include <cstddef>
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
// As above, and nullopt as well when the decoded pixels would take more than
// maxDecodedBytes, so a small file cannot make the reader allocate without bound.
std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes, std::size_t maxDecodedBytes);
// Width and height from the start of a PNG file (its first 24 bytes), without
// decoding it; nullopt when they are not a PNG's start or a side is out of range.
std::optional<std::pair<int, int>> PngSize(std::span<const std::uint8_t> head);
// Empty result for an empty image.
std::vector<std::uint8_t> EncodePng(const Image& image);

// How EncodePngWith compresses: zlib's level (1 fastest, 9 smallest) and one row
// filter for every row (libpng's PNG_FILTER_* bit), instead of trying all five
// per row as the default does.
struct PngSpeed {
  int level = 4;
  int filter = 0x08;  // PNG_FILTER_NONE: flat screen colours deflate well unfiltered
};
// A standard 8-bit RGBA PNG, made for speed; empty for an empty image or on failure.
std::vector<std::uint8_t> EncodePngWith(const Image& image, PngSpeed speed);

}  // namespace eng

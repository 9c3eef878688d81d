// The PNG reader and the writer the snapshots use: any bytes decode within the
// size bounds (and within a decoded-size bound, as thumbnails are read) or are
// refused, and a decoded image encodes, at the speed the first byte picks, and
// decodes back to the same pixels.
#include <cstdlib>

#include "engine/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t pick = data[0];
  const std::span<const std::uint8_t> bytes{data + 1, size - 1};
  // A bound that allows a few megabytes of pixels, or very few.
  const std::size_t bound = (pick & 0x80) ? std::size_t(1) << 22 : std::size_t(64) * 64 * 4;
  auto bounded = eng::DecodePng(bytes, bound);
  if (bounded && bounded->rgba.size() > bound) std::abort();
  auto image = eng::DecodePng(bytes);
  if (bounded && (!image || image->rgba != bounded->rgba)) std::abort();
  if (!image) return 0;
  if (image->width <= 0 || image->height <= 0 || image->width > eng::kPngMaxSide || image->height > eng::kPngMaxSide ||
      image->rgba.size() != std::size_t(image->width) * std::size_t(image->height) * 4)
    std::abort();
  if (image->rgba.size() > (1u << 22)) return 0;  // large ones round-trip slowly; the bounds are what matter
  static constexpr int kFilters[] = {0x08, 0x10, 0x20, 0x40, 0x80, 0xf8};
  const eng::PngSpeed speed{1 + pick % 9, kFilters[(pick >> 4) % 6]};
  for (const auto& encoded : {eng::EncodePng(*image), eng::EncodePngWith(*image, speed)}) {
    auto back = eng::DecodePng(encoded);
    if (!back || back->rgba != image->rgba) std::abort();
  }
  return 0;
}

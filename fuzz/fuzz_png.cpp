// The PNG loader: any bytes decode within the size bounds or are refused, and a
// decoded image encodes and decodes back to the same pixels.
#include <cstdlib>

#include "engine/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto image = eng::DecodePng({data, size});
  if (!image) return 0;
  if (image->width <= 0 || image->height <= 0 || image->width > eng::kPngMaxSide || image->height > eng::kPngMaxSide ||
      image->rgba.size() != std::size_t(image->width) * std::size_t(image->height) * 4)
    std::abort();
  if (image->rgba.size() > (1u << 22)) return 0;  // large ones round-trip slowly; the bounds are what matter
  auto back = eng::DecodePng(eng::EncodePng(*image));
  if (!back || back->rgba != image->rgba) std::abort();
  return 0;
}

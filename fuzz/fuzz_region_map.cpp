// The region map's decoder: any bytes decode or are refused; a map that decodes
// has every label within its region count, every pixel a fill paints inside that
// region's box (the fill layer paints a region by its box), and encodes back to the
// same bytes.
#include <cstdlib>

#include "painting/RegionMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto m = painting::DecodeRegionMap(std::span<const std::uint8_t>(data, size));
  if (!m) return 0;
  const size_t pixels = size_t(m->width) * size_t(m->height);
  if (m->labels.size() != pixels || m->paint.size() != pixels || m->boxes.size() != m->regions + 1) std::abort();
  for (int y = 0; y < m->height; ++y)
    for (int x = 0; x < m->width; ++x) {
      const std::uint32_t l = m->At(x, y), p = m->paint[size_t(y) * size_t(m->width) + size_t(x)];
      if (l > m->regions || p > m->regions) std::abort();
      const painting::RegionBox& b = m->boxes[p];
      if (x < b.x0 || x >= b.x1 || y < b.y0 || y >= b.y1) std::abort();
    }
  if (painting::EncodeRegionMap(*m) != std::vector<std::uint8_t>(data, data + size)) std::abort();
  return 0;
}

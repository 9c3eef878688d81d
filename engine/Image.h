#pragma once
// A decoded picture in memory: 32-bit RGBA, rows from the top, tightly packed.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  bool Empty() const { return width <= 0 || height <= 0; }
  std::uint32_t Pixel(int x, int y) const {  // 0xRRGGBBAA, y from the top
    const auto* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
  }
};

}  // namespace eng

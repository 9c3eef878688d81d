#pragma once
// One fill of a picture's region: the region, where the child tapped (so the fill
// finds its region again should the picture's map ever change), the colour, and
// how many strokes the page had when it was made, which puts strokes and fills in
// one order for undo.
#include <cstdint>
#include <vector>

namespace painting {

struct PaintFill {
  std::uint32_t region = 0;
  std::uint16_t x = 0, y = 0;  // the tap, in region-map pixels
  float r = 0, g = 0, b = 0;
  std::uint32_t strokes = 0;
  friend bool operator==(const PaintFill&, const PaintFill&) = default;
};

using Fills = std::vector<PaintFill>;

}  // namespace painting

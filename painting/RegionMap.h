#pragma once
// The regions of a line picture: every pixel of the picture's rectangle (the art
// centred in it, at the art's own resolution) carries the number of the region
// it belongs to, or 0 on the line art. A tap anywhere in a region fills all of it,
// and since the map belongs to the art, not to the screen, a fill covers the same
// region at every screen size.
//
// A fill is painted a little further than its region: under the nearer half of the
// line art around it too, so the line's soft edges lie on paint, not on the paper,
// at every size the picture is drawn.
//
// File, all little-endian: magic "CCRM" | u32 version (2) | u32 width | u32 height
// | u32 regions | u32 checksum of everything after the header | u32 run count | runs
// of (u16 label, u16 length), row after row, no run crossing a row | u32 run count
// | the runs of the paint labels, the same way.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/Image.h"

namespace painting {

inline constexpr int kRegionMapMaxSide = 4096;
// A picture's map: as high as its art (1024 pixels) and as wide as the picture's
// 4:3 rectangle, the art in the middle.
inline constexpr int kPictureMapWidth = 1366;
inline constexpr int kPictureMapHeight = 1024;
inline constexpr std::uint32_t kRegionMapVersion = 2;
// How far into the line art, in map pixels, a region's paint reaches (half a line).
inline constexpr int kPaintReach = 7;
// Regions smaller than this (specks between the strokes of the art) count as line.
inline constexpr std::uint32_t kMinRegionPixels = 24;

struct RegionBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 one past the last pixel
};

struct RegionMap {
  int width = 0, height = 0;
  std::uint32_t regions = 0;       // labels run from 1 to regions
  std::uint32_t checksum = 0;
  std::vector<std::uint16_t> labels;  // rows from the top
  std::vector<std::uint16_t> paint;   // the region whose fill covers each pixel, 0 for none
  std::vector<RegionBox> boxes;       // per label, around its paint; boxes[0] is unused

  // The region at a pixel; 0 on the line art and outside the map.
  std::uint32_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return labels[size_t(y) * size_t(width) + size_t(x)];
  }
};

// Labels `art` centred in a width x height rectangle: a pixel at least half opaque
// is line; the other pixels, the margins around the art included, form regions of
// pixels joined side by side.
RegionMap LabelRegions(const eng::Image& art, int width, int height);
// One region covering the whole rectangle: the empty page.
RegionMap WholePage(int width, int height);
// The checksum a map's file keeps: of its runs, so a changed map is told apart.
std::uint32_t ChecksumOf(std::span<const std::uint8_t> runs);

std::vector<std::uint8_t> EncodeRegionMap(const RegionMap& map);
// nullopt for anything that is not a whole, consistent map within the limits.
std::optional<RegionMap> DecodeRegionMap(std::span<const std::uint8_t> bytes);

}  // namespace painting

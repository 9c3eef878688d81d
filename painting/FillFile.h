#pragma once
// A picture's fills in the data folder, "FillData" followed by the picture's name
// (the empty page's has no suffix), rewritten atomically after every fill, undo
// and redo. Layout, all little-endian:
//   magic "CCPF" | u32 version (1) | u32 checksum of the region map the fills were
//   made on | u32 fill count | per fill: u32 region, u16 x, u16 y (the tap, in map
//   pixels), f32 red, green, blue, u32 strokes made before it
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/DataDir.h"
#include "engine/Log.h"
#include "painting/PaintFill.h"
#include "painting/RegionMap.h"

namespace painting {

inline constexpr std::uint32_t kFillFileVersion = 1;
inline constexpr std::uint32_t kMaxFills = 10000;  // far more than a child taps on one picture
inline constexpr std::size_t kFillRecordBytes = 24;
inline constexpr std::size_t kFillHeaderBytes = 16;

std::string FillFileName(const std::string& key);

std::vector<std::uint8_t> EncodeFills(const Fills& fills, std::uint32_t mapChecksum);

struct DecodedFills {
  Fills fills;                 // the records that could be read, at most kMaxFills
  std::uint32_t mapChecksum = 0;
  std::string problem;         // why the file is not wholly usable; empty when it is
};
// nullopt when the bytes are not a fill file at all (wrong magic, version, header).
std::optional<DecodedFills> DecodeFills(std::span<const std::uint8_t> bytes);

// Makes fills fit a page: each finds its region on `map` again from its tap (the
// map may have changed since, or the region stored be damaged; one that lands on
// the line art goes), and its stroke count never runs back nor past the page's strokes.
Fills FitFills(Fills fills, std::uint32_t checksum, const RegionMap* map, std::size_t strokeCount);

// A write the disk refuses is kept in memory and retried at every save point
// (DataDir::WriteOrKeep), as strokes are.
bool SaveFills(eng::DataDir& dir, const std::string& key, const Fills& fills, std::uint32_t mapChecksum);
// The stored fills, or none. A damaged, cut short or over-long file, or one whose
// records name regions their taps are not in, is kept aside (DataDir::KeepAside),
// with one log line, and the fills it still holds are used and written back.
Fills LoadFills(eng::DataDir& dir, eng::Log& log, const std::string& key, const std::string& owner,
                const RegionMap* map, std::size_t strokeCount);
void DeleteFills(eng::DataDir& dir, const std::string& key);

}  // namespace painting

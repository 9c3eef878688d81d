#include "painting/FillFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "painting/LittleEndian.h"

namespace painting {

namespace {

// Each byte is widened to unsigned before its shift: as a plain int, a top byte of 0x80 or more
// would be shifted into the sign bit.
std::uint32_t Get32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t Get16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

bool IsChannel(float v) { return std::isfinite(v) && v >= 0 && v <= 1; }

std::optional<PaintFill> ReadRecord(const std::uint8_t* p) {
  PaintFill f;
  f.region = Get32(p), f.x = Get16(p + 4), f.y = Get16(p + 6);
  f.r = std::bit_cast<float>(Get32(p + 8)), f.g = std::bit_cast<float>(Get32(p + 12));
  f.b = std::bit_cast<float>(Get32(p + 16)), f.strokes = Get32(p + 20);
  // A channel that is not finite or lies outside 0 to 1 costs this record alone: records have a
  // fixed size, so the next one is still found.
  if (!IsChannel(f.r) || !IsChannel(f.g) || !IsChannel(f.b)) return std::nullopt;
  return f;
}

}  // namespace

std::string FillFileName(const std::string& key) { return "FillData" + key; }

std::vector<std::uint8_t> EncodeFills(const Fills& fills, std::uint32_t mapChecksum) {
  std::vector<std::uint8_t> out{'C', 'C', 'P', 'F'};
  out.reserve(kFillHeaderBytes + fills.size() * kFillRecordBytes);
  Put32(out, kFillFileVersion), Put32(out, mapChecksum), Put32(out, std::uint32_t(fills.size()));
  for (const PaintFill& f : fills) {
    Put32(out, f.region), Put16(out, f.x), Put16(out, f.y);
    for (float c : {f.r, f.g, f.b}) Put32(out, std::bit_cast<std::uint32_t>(c));
    Put32(out, f.strokes);
  }
  return out;
}

std::optional<DecodedFills> DecodeFills(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kFillHeaderBytes || std::memcmp(bytes.data(), "CCPF", 4) != 0) return std::nullopt;
  if (Get32(bytes.data() + 4) != kFillFileVersion) return std::nullopt;
  DecodedFills d;
  d.mapChecksum = Get32(bytes.data() + 8);
  const std::uint64_t count = Get32(bytes.data() + 12);
  // Counts whole records only. With a count of 3 in a 70-byte file, (70 - 16) / 24 gives 2: two
  // fills are read and the 6 bytes left over are ignored.
  const std::uint64_t present = (bytes.size() - kFillHeaderBytes) / kFillRecordBytes;
  // The count is the file's own claim, so it is bounded before it sizes the reserve or steers a
  // read.
  const std::uint64_t readable = std::min({count, present, std::uint64_t(kMaxFills)});
  d.fills.reserve(size_t(readable));
  bool bad = false;
  for (std::uint64_t i = 0; i < readable; ++i)
    if (auto f = ReadRecord(bytes.data() + kFillHeaderBytes + i * kFillRecordBytes)) d.fills.push_back(*f);
    else bad = true;
  if (present < count) d.problem = "it is cut short";
  else if (count > kMaxFills) d.problem = "it holds more fills than a picture may";
  else if (bad) d.problem = "some of its fills are damaged";
  else if (kFillHeaderBytes + count * kFillRecordBytes != bytes.size()) d.problem = "it has bytes after its fills";
  return d;
}

Fills FitFills(Fills fills, std::uint32_t /*madeOn*/, const RegionMap* map, std::size_t strokeCount) {
  Fills kept;
  kept.reserve(fills.size());
  std::uint32_t strokes = 0;
  for (PaintFill& f : fills) {
    if (map) {
      // The tap is what the child did: its region is found again on the map, also
      // when the map changed since or the region stored is not the tap's.
      f.region = map->At(f.x, f.y);
      if (f.region == 0) continue;  // on the line art: nothing to fill
    }
    strokes = std::clamp(f.strokes, strokes, std::uint32_t(std::min<std::size_t>(strokeCount, UINT32_MAX)));
    f.strokes = strokes;
    kept.push_back(f);
  }
  return kept;
}

bool SaveFills(eng::DataDir& dir, const std::string& key, const Fills& fills, std::uint32_t mapChecksum) {
  // As a drawing's strokes: a write the disk refuses is kept, shown and retried.
  return dir.WriteOrKeep(FillFileName(key), EncodeFills(fills, mapChecksum));
}

namespace {

// Whether fitting the fills to the map they were made on changed them: a region
// named that is not its tap's, or a tap on the line art, is a damaged record.
bool FitChangedRecords(const Fills& read, const Fills& fitted, std::uint32_t checksum, const RegionMap* map) {
  if (!map || checksum != map->checksum) return false;
  if (read.size() != fitted.size()) return true;
  for (size_t i = 0; i < read.size(); ++i)
    if (read[i].region != fitted[i].region) return true;
  return false;
}

}  // namespace

Fills LoadFills(eng::DataDir& dir, eng::Log& log, const std::string& key, const std::string& owner,
                const RegionMap* map, std::size_t strokeCount) {
  const std::string name = FillFileName(key);
  if (!dir.Occupied(name)) return {};
  std::string why;
  constexpr std::size_t kMaxBytes = std::size_t(64) << 20;
  auto bytes = dir.ReadAll(name, kMaxBytes, &why);
  std::optional<DecodedFills> d = bytes ? DecodeFills(*bytes) : std::nullopt;
  std::string problem = !bytes ? (why.empty() ? "it cannot be read" : why) : !d ? "it is not a fill file" : d->problem;
  Fills fitted = d ? FitFills(d->fills, d->mapChecksum, map, strokeCount) : Fills{};
  if (problem.empty() && d && FitChangedRecords(d->fills, fitted, d->mapChecksum, map))
    problem = "some of its fills name a region their tap is not in";
  if (problem.empty()) return fitted;
  const std::string aside = dir.KeepAside(name);
  log.Line(owner + ": " + name + " cannot be used whole (" + problem + "); " +
           (aside.empty() ? "it stays where it is" : "it is kept as " + aside) + " and " +
           (fitted.empty() ? "the picture has no fills" : "the fills it holds are shown"));
  // What is shown is what is kept: the fills read are written back at once, so
  // the next visit shows them too.
  if (!aside.empty() && !fitted.empty()) SaveFills(dir, key, fitted, map ? map->checksum : d->mapChecksum);
  return fitted;
}

void DeleteFills(eng::DataDir& dir, const std::string& key) {
  // Fills a refused write keeps in memory go too, or a later save point would bring them back.
  if (dir.Exists(FillFileName(key)) || dir.IsUnsaved(FillFileName(key))) dir.Remove(FillFileName(key));
}

}  // namespace painting

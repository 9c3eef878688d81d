#include "painting/FillFile.h"
#include "engine/Charconv.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "painting/LittleEndian.h"
#include "strokes/StrokeFiles.h"

namespace painting {

namespace {

std::uint32_t Get32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t Get16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

bool IsChannel(float v) { return std::isfinite(v) && v >= 0 && v <= 1; }

std::optional<PaintFill> ReadRecord(const std::uint8_t* p) {
  PaintFill f;
  f.region = Get32(p), f.x = Get16(p + 4), f.y = Get16(p + 6);
  f.r = eng::BitCast<float>(Get32(p + 8)), f.g = eng::BitCast<float>(Get32(p + 12));
  f.b = eng::BitCast<float>(Get32(p + 16)), f.strokes = Get32(p + 20);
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
    for (float c : {f.r, f.g, f.b}) Put32(out, eng::BitCast<std::uint32_t>(c));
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
  const std::uint64_t present = (bytes.size() - kFillHeaderBytes) / kFillRecordBytes;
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

Fills FitFills(Fills fills, std::uint32_t checksum, const RegionMap* map, std::size_t strokeCount) {
  Fills kept;
  kept.reserve(fills.size());
  std::uint32_t strokes = 0;
  for (PaintFill& f : fills) {
    if (map) {
      const std::uint32_t here = map->At(f.x, f.y);
      if (checksum != map->checksum) f.region = here;  // the picture's map changed since
      if (f.region == 0 || f.region != here) continue;
    }
    strokes = std::clamp(f.strokes, strokes, std::uint32_t(std::min<std::size_t>(strokeCount, UINT32_MAX)));
    f.strokes = strokes;
    kept.push_back(f);
  }
  return kept;
}

bool SaveFills(eng::DataDir& dir, const std::string& key, const Fills& fills, std::uint32_t mapChecksum) {
  return dir.WriteAtomic(FillFileName(key), EncodeFills(fills, mapChecksum));
}

Fills LoadFills(eng::DataDir& dir, eng::Log& log, const std::string& key, const std::string& owner,
                const RegionMap* map, std::size_t strokeCount) {
  const std::string name = FillFileName(key);
  if (!dir.Occupied(name)) return {};
  std::string why;
  constexpr std::size_t kMaxBytes = std::size_t(64) << 20;
  auto bytes = dir.ReadAll(name, kMaxBytes, &why);
  std::optional<DecodedFills> d = bytes ? DecodeFills(*bytes) : std::nullopt;
  std::string problem = !bytes ? (why.empty() ? "it cannot be read" : why) : !d ? "it is not a fill file" : d->problem;
  if (!problem.empty()) {
    dir.MoveAside(name, name + strokes::kDamagedEnding);
    log.Line(owner + ": " + name + " cannot be used whole (" + problem + "); it is kept as " + name +
             strokes::kDamagedEnding + " and " + (d && !d->fills.empty() ? "the fills it holds are shown" : "the picture has no fills"));
  }
  if (!d) return {};
  return FitFills(std::move(d->fills), d->mapChecksum, map, strokeCount);
}

void DeleteFills(eng::DataDir& dir, const std::string& key) {
  if (dir.Exists(FillFileName(key))) dir.Remove(FillFileName(key));
}

}  // namespace painting

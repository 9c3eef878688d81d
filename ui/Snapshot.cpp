#include "ui/Snapshot.h"

#include <algorithm>
#include <cstring>

#include "common/PaintingGameImageID.h"
#include "engine/ImageOps.h"
#include "engine/Png.h"

namespace ui {

namespace {

constexpr char kThumbMagic[8] = {'C', 'C', 'T', 'H', 'U', 'M', 'B', '1'};
constexpr std::size_t kThumbHeader = sizeof kThumbMagic + 8;

// The thumbnail names its snapshot by its size and a hash of its tail: a PNG
// ends with the checksum of every pixel (zlib's) and of its last data chunk, so
// any change of the picture changes the tail, and the grid need not hash it all.
std::uint64_t Fingerprint(std::span<const std::uint8_t> png) {
  constexpr std::size_t kTail = 4096;
  std::uint64_t h = 1469598103934665603ull ^ png.size();
  for (std::uint8_t b : png.subspan(png.size() > kTail ? png.size() - kTail : 0)) h = (h ^ b) * 1099511628211ull;
  return h;
}

std::vector<std::uint8_t> ThumbnailBytes(std::uint64_t snapshotHash, const std::vector<std::uint8_t>& png) {
  std::vector<std::uint8_t> out(kThumbHeader);
  std::memcpy(out.data(), kThumbMagic, sizeof kThumbMagic);
  for (int i = 0; i < 8; ++i) out[sizeof kThumbMagic + size_t(i)] = std::uint8_t(snapshotHash >> (8 * i));
  out.insert(out.end(), png.begin(), png.end());
  return out;
}

// The thumbnail's PNG when it was made from the snapshot whose hash is given.
std::optional<std::span<const std::uint8_t>> MatchingThumbnail(const std::vector<std::uint8_t>& thumb,
                                                                std::uint64_t snapshotHash) {
  if (thumb.size() <= kThumbHeader || std::memcmp(thumb.data(), kThumbMagic, sizeof kThumbMagic) != 0)
    return std::nullopt;
  std::uint64_t h = 0;
  for (int i = 0; i < 8; ++i) h |= std::uint64_t(thumb[sizeof kThumbMagic + size_t(i)]) << (8 * i);
  if (h != snapshotHash) return std::nullopt;
  return std::span<const std::uint8_t>(thumb).subspan(kThumbHeader);
}

int Whole(float v) { return std::max(1, int(v)); }

std::optional<eng::Image> Decode(eng::Log& log, const std::string& picture, std::span<const std::uint8_t> bytes) {
  auto image = eng::DecodePng(bytes, kSnapshotMaxDecodedBytes);
  if (!image) log.Warn("Snapshot of " + picture + " is not a usable PNG; the plain picture is shown");
  return image;
}

// A thumbnail serves when it is as large as the snapshot shrunk to fit `bounds`
// (a pixel of rounding allowed): one made on a smaller screen would otherwise be
// scaled up, blurred, although the snapshot on disk has more pixels.
bool ThumbnailServes(const eng::Image& thumb, std::span<const std::uint8_t> snapshot, eng::Vec2 bounds) {
  auto size = eng::PngSize(snapshot);
  if (!size) return true;  // the snapshot is no better then
  const float k = std::min({1.f, bounds.x / float(size->first), bounds.y / float(size->second)});
  return thumb.width + 1 >= int(float(size->first) * k) && thumb.height + 1 >= int(float(size->second) * k);
}

}  // namespace

std::string SnapshotFileName(const std::string& picture) { return picture + ".png"; }
std::string ThumbnailFileName(const std::string& picture) { return picture + ".thumb"; }

eng::Vec2 ThumbnailBoundsFor(const std::string& picture, int screenWidth, int screenHeight) {
  const eng::Vec2 shown = painting_items::ShownSnapshotSize(painting_items::IdForName(picture));
  return {shown.x * (float(screenWidth) / 1920.f), shown.y * (float(screenHeight) / 1080.f)};
}

std::vector<std::uint8_t> EncodeSnapshot(const eng::Image& picture) { return eng::EncodePngWith(picture, {}); }

bool SaveSnapshot(eng::DataDir& dir, eng::Log& log, const std::string& picture, const eng::Image& frame,
                  eng::RectF rect, eng::Vec2 thumbBounds) {
  if (picture.empty()) {
    // Its file would be ".png", which the data folder refuses; the grid never asks for it.
    log.Line("SaveTexture2D: the empty page has no picture name; no snapshot written");
    return false;
  }
  eng::Image shot = eng::CropScreenRect(frame, rect);
  if (shot.Empty()) {
    log.Warn("SaveTexture2D: the picture of " + picture + " is not on screen; the old snapshot is kept");
    return false;
  }
  std::vector<std::uint8_t> png = EncodeSnapshot(shot);
  if (png.empty()) {
    log.Warn("SaveTexture2D: the snapshot of " + picture + " could not be encoded; the old one is kept");
    return false;
  }
  // A snapshot the disk refuses is kept in memory, as strokes are: the grid shows
  // it, and a later save point stores it. The thumbnail on disk then names an older
  // snapshot, so the grid shrinks the kept one instead.
  if (!dir.WriteOrKeep(SnapshotFileName(picture), png)) return false;
  eng::Image thumb = eng::ShrinkToFit(shot, Whole(thumbBounds.x), Whole(thumbBounds.y));
  // A missing or stale thumbnail only costs the grid a full decode.
  dir.WriteAtomic(ThumbnailFileName(picture), ThumbnailBytes(Fingerprint(png), EncodeSnapshot(thumb)));
  return true;
}

std::string SnapshotDifference(const eng::Image& snapshot, const eng::Image& page) {
  return eng::CompareImages(snapshot, page, kSnapshotTolerance).Describe(kSnapshotTolerance);
}

std::optional<eng::Image> LoadSnapshot(eng::DataDir& dir, eng::Log& log, const std::string& picture) {
  if (picture.empty()) return std::nullopt;
  auto bytes = dir.ReadAll(SnapshotFileName(picture), kSnapshotMaxFileBytes);
  if (!bytes) return std::nullopt;
  return Decode(log, picture, *bytes);
}

std::optional<eng::Image> LoadSnapshotThumbnail(eng::DataDir& dir, eng::Log& log, const std::string& picture,
                                                eng::Vec2 bounds) {
  if (picture.empty()) return std::nullopt;
  auto bytes = dir.ReadAll(SnapshotFileName(picture), kSnapshotMaxFileBytes);
  if (!bytes) return std::nullopt;
  std::optional<eng::Image> image;
  if (auto thumb = dir.ReadAll(ThumbnailFileName(picture), kSnapshotMaxFileBytes))
    if (auto png = MatchingThumbnail(*thumb, Fingerprint(*bytes))) image = eng::DecodePng(*png, kSnapshotMaxDecodedBytes);
  if (image && !ThumbnailServes(*image, *bytes, bounds)) image.reset();
  if (!image) image = Decode(log, picture, *bytes);
  if (!image) return std::nullopt;
  // A thumbnail made for this screen fits already (a pixel of rounding is allowed).
  if (image->width <= Whole(bounds.x) + 1 && image->height <= Whole(bounds.y) + 1) return image;
  return eng::ShrinkToFit(*image, Whole(bounds.x), Whole(bounds.y));
}

}  // namespace ui

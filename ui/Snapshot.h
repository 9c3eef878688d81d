#pragma once
// Snapshots of painted pictures in the data folder: "<picture>.png", exactly one
// PNG of the picture's screen rectangle as the child left it. Beside each one
// lies a small thumbnail, "<picture>.thumb", that the picture grid shows without
// decoding the whole snapshot; it names the snapshot it was made from (its size
// and its last bytes, which hold the checksums of all its pixels), so
// after a crash between the two writes the grid notices and falls back to the
// snapshot itself.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/DataDir.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Math.h"

namespace ui {

// Bounds on what a snapshot file may make the game allocate.
inline constexpr std::size_t kSnapshotMaxFileBytes = std::size_t(32) << 20;
inline constexpr std::size_t kSnapshotMaxDecodedBytes = std::size_t(64) << 20;

std::string SnapshotFileName(const std::string& picture);
std::string ThumbnailFileName(const std::string& picture);

// The size a picture's thumbnail is shown at in the picture grid on a screen of
// this size (the thumbnail is made no larger).
eng::Vec2 ThumbnailBoundsFor(const std::string& picture, int screenWidth, int screenHeight);

// The PNG bytes of a snapshot, made for speed (a fast deflate with one row filter).
std::vector<std::uint8_t> EncodeSnapshot(const eng::Image& picture);

// Cuts `rect` (screen pixels, bottom-left origin) out of the read-back `frame` and
// writes it, atomically, as the picture's snapshot, then its thumbnail of at most
// `thumbBounds`. False, with one log line, when nothing was written: no picture
// name (the empty page), nothing of the rectangle on screen, or a failed write
// (the old file stays whole on disk; the new snapshot is kept in `dir`'s memory,
// where reads see it, until a save point stores it: DataDir::WriteOrKeep).
bool SaveSnapshot(eng::DataDir& dir, eng::Log& log, const std::string& picture, const eng::Image& frame,
                  eng::RectF rect, eng::Vec2 thumbBounds);

// The snapshot of a picture at its own size; nothing when there is none, and
// nothing with one log line when the file is not a PNG the game can use.
std::optional<eng::Image> LoadSnapshot(eng::DataDir& dir, eng::Log& log, const std::string& picture);

// How far a snapshot may be from the page drawn again, in levels of each
// channel: soft edges drawn through a composed layer round a level or two apart
// from the same lines drawn straight to the screen. A stroke, a fill or a star
// more or less is many pixels much further apart.
inline constexpr int kSnapshotTolerance = 8;

// "" when the snapshot shows `page` (the picture's part of the screen, drawn
// again): the same size, every pixel within kSnapshotTolerance; else how they differ.
std::string SnapshotDifference(const eng::Image& snapshot, const eng::Image& page);

// The snapshot shrunk to fit `bounds`: its thumbnail when that was made from the
// snapshot now on disk, else the snapshot itself, shrunk.
std::optional<eng::Image> LoadSnapshotThumbnail(eng::DataDir& dir, eng::Log& log, const std::string& picture,
                                                eng::Vec2 bounds);

}  // namespace ui

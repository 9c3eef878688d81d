#pragma once
// The three stroke files of one drawing (a tracing character or a painted picture),
// named by a key: "LineDataX" + key, "LineDataY" + key, "LineColor" + key. Every
// finished stroke rewrites all three, so the drawing is still there next time.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/DataDir.h"
#include "engine/FloatListCodec.h"
#include "engine/Log.h"

namespace strokes {

// The stroke lists of one drawing: per stroke its points' world x, world y, and
// its red, green and blue.
struct StrokeLists {
  eng::FloatLists& x;
  eng::FloatLists& y;
  eng::FloatLists& color;
};

// What one drawing may hold, far beyond what a child draws (a stroke of 32,768
// points is nine minutes of a finger moving without a lift): a file holding more
// is loaded as far as it fits and kept aside, so a stray or hostile file can
// neither take the device's memory nor lose what it holds.
inline constexpr std::uint32_t kMaxStrokes = 10000;            // per drawing
inline constexpr std::uint32_t kMaxPointsPerStroke = 32768;
inline constexpr std::uint32_t kMaxPoints = 500000;            // per drawing, all strokes
// A file that cannot be used is renamed to its name plus this ending (".damaged.2"
// and so on when an earlier set holds that name: none is ever written over) and
// the drawing starts a fresh set.
inline constexpr const char* kDamagedEnding = eng::DataDir::kAsideEnding;

// How many points one more stroke may still take within the limits above: 0 when
// the drawing holds as many strokes or points as it may, so no stroke begins and
// the game never writes a set it would not load whole.
std::size_t PointsLeft(const StrokeLists& lists);

struct StrokeFileNames {
  std::string x, y, color;
};
StrokeFileNames FileNamesFor(const std::string& key);

// Keeps the strokes all three lists agree on: present in each, with as many x as
// y values and a colour of three parts. False if any were dropped.
bool KeepAgreedStrokes(StrokeLists lists);

// How far from the world's origin, in world units, a stroke's point may lie: far
// beyond any screen (a screen spans some tens of units), near enough that every
// picture and screen it is drawn into counts it in whole pixels.
inline constexpr float kFarthestPoint = 10000;

// Mends what no screen can draw, keeping every stroke and every point that can be
// drawn: a point whose x or y is not a number or infinite goes, one farther out than
// kFarthestPoint is moved in to it, and a colour part that is not a number is 0.
// Only strokes the lists agree on (see KeepAgreedStrokes). True if anything changed.
bool MendStrayPoints(StrokeLists lists);

// Writes x, then y, then colour; then retries every set kept unsaved before. On a
// failure (DataDir has logged one line) the rest of the set is kept unsaved in
// memory: loads see it, and every later save point (a stroke, a character or
// scene change, a resize, the game stopping or going to the background) tries
// it again. This is the one save path of a drawing's strokes.
bool SaveStrokes(eng::DataDir& dir, const std::string& key, const StrokeLists& lists);
// Replaces the lists by the drawing's stored strokes; leaves them empty when any
// of the three files is missing. When one is damaged or unreadable, or holds more
// than the limits above, all three are kept aside under the damaged ending with
// one log line (so the next save never writes over what they hold) and the lists
// get what fits, written back at once, or nothing for a damaged file. Points no
// screen can draw are mended (MendStrayPoints): the files as they were are kept
// aside the same way, and the mended strokes are written in their place, so what
// is shown is what is kept. `owner` names the caller in the log.
void LoadStrokes(eng::DataDir& dir, eng::Log& log, const std::string& key, const std::string& owner,
                 StrokeLists lists);
// Reads a drawing's strokes from the data folder `root` without changing anything
// there, for a reader beside a running game (every save is a rename, so each file is
// the old one or the new one). The lists get the strokes all three files agree on, within
// the limits above, their stray points mended; they stay empty when a file is missing, and `problem` says why
// when one is there but cannot be used. `newest` gets the latest change of the three.
void ReadStrokes(const std::filesystem::path& root, const std::string& key, StrokeLists lists,
                 std::string* problem, std::filesystem::file_time_type* newest);

// Deletes the three files that exist.
void DeleteStrokes(eng::DataDir& dir, const std::string& key);

}  // namespace strokes

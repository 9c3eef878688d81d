#pragma once
// The three stroke files of one drawing (a tracing character or a painted picture),
// named by a key: "LineDataX" + key, "LineDataY" + key, "LineColor" + key. Every
// finished stroke rewrites all three, so the drawing is still there next time.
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

struct StrokeFileNames {
  std::string x, y, color;
};
StrokeFileNames FileNamesFor(const std::string& key);

// Keeps the strokes all three lists agree on: present in each, with as many x as
// y values and a colour of three parts. False if any were dropped.
bool KeepAgreedStrokes(StrokeLists lists);

// Writes x, then y, then colour, stopping at the first failure (DataDir has logged
// it; the caller keeps the strokes and the next save writes all three again).
bool SaveStrokes(eng::DataDir& dir, const std::string& key, const StrokeLists& lists);
// Replaces the lists by the drawing's stored strokes; leaves them empty when any
// of the three files is missing or unreadable. `owner` names the caller in the log.
void LoadStrokes(eng::DataDir& dir, eng::Log& log, const std::string& key, const std::string& owner,
                 StrokeLists lists);
// Deletes the three files that exist.
void DeleteStrokes(eng::DataDir& dir, const std::string& key);

}  // namespace strokes

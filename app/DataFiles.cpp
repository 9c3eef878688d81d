/*
 * Groups a file by stripping a stroke or fill prefix, or failing that a picture ending, from its
 * name.
 */
#include "app/DataFiles.h"

#include <array>
#include <string_view>

#include "painting/FillFile.h"
#include "strokes/StrokeFiles.h"
#include "ui/Snapshot.h"

std::string DataFileGroup(const std::string& fileName) {
  // With an empty key only the fixed part of each name remains, so prefixes follow the naming
  // functions.
  const strokes::StrokeFileNames strokes = strokes::FileNamesFor("");
  const std::array<std::string, 4> prefixes = {strokes.x, strokes.y, strokes.color, painting::FillFileName("")};
  const std::string_view name = fileName;
  // A name equal to its prefix gives bare "drawing:", the empty key's group.
  for (const std::string& prefix : prefixes)
    if (name.starts_with(prefix)) return "drawing:" + fileName.substr(prefix.size());
  const std::string thumb = ui::ThumbnailFileName("");
  // The strict size test leaves a file named just ".png" ungrouped.
  for (const std::string_view ending : {std::string_view(".png"), std::string_view(thumb)})
    if (name.size() > ending.size() && name.ends_with(ending))
      return "drawing:" + fileName.substr(0, fileName.size() - ending.size());
  return fileName;
}

#include "strokes/StrokeFiles.h"

#include <algorithm>

#include "strokes/SaveLoad.h"

namespace strokes {

StrokeFileNames FileNamesFor(const std::string& key) {
  return {"LineDataX" + key, "LineDataY" + key, "LineColor" + key};
}

bool KeepAgreedStrokes(StrokeLists l) {
  const size_t n = std::min({l.x.size(), l.y.size(), l.color.size()});
  bool agreed = l.x.size() == n && l.y.size() == n && l.color.size() == n;
  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    if (l.x[i].size() != l.y[i].size() || l.color[i].size() != 3) {
      agreed = false;
      continue;
    }
    if (kept != i) {
      l.x[kept] = std::move(l.x[i]);
      l.y[kept] = std::move(l.y[i]);
      l.color[kept] = std::move(l.color[i]);
    }
    ++kept;
  }
  l.x.resize(kept);
  l.y.resize(kept);
  l.color.resize(kept);
  return agreed;
}

bool SaveStrokes(eng::DataDir& dir, const std::string& key, const StrokeLists& lists) {
  StrokeFileNames names = FileNamesFor(key);
  return SaveLoad::SaveFile(dir, names.x, lists.x) && SaveLoad::SaveFile(dir, names.y, lists.y) &&
         SaveLoad::SaveFile(dir, names.color, lists.color);
}

void LoadStrokes(eng::DataDir& dir, eng::Log& log, const std::string& key, const std::string& owner,
                 StrokeLists lists) {
  lists.x.clear();
  lists.y.clear();
  lists.color.clear();
  StrokeFileNames names = FileNamesFor(key);
  auto x = SaveLoad::LoadFile(dir, names.x, log);
  if (!x) return;
  auto y = SaveLoad::LoadFile(dir, names.y, log);
  if (!y) return;
  auto color = SaveLoad::LoadFile(dir, names.color, log);
  if (!color) return;
  if (!KeepAgreedStrokes({*x, *y, *color}))
    log.Line(owner + ": the stroke files of " + key + " disagree; showing the " + std::to_string(x->size()) +
             " strokes they agree on");
  lists.x = std::move(*x);
  lists.y = std::move(*y);
  lists.color = std::move(*color);
}

void DeleteStrokes(eng::DataDir& dir, const std::string& key) {
  StrokeFileNames names = FileNamesFor(key);
  SaveLoad::DeleteFile(dir, names.x);
  SaveLoad::DeleteFile(dir, names.y);
  SaveLoad::DeleteFile(dir, names.color);
}

}  // namespace strokes

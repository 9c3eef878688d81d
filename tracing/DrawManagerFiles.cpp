// Stroke files: every finished stroke rewrites the character's three files, so
// the tracing is still there when the child comes back.
#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/LineRenderer.h"
#include "strokes/DrawLine.h"
#include "tracing/DrawManager.h"
#include "tracing/LetterLayout.h"
#include "strokes/SaveLoad.h"

namespace {

struct StrokeFileNames {
  std::string x, y, color;
};

StrokeFileNames NamesFor(const std::string& key) {
  return {"LineDataX" + key, "LineDataY" + key, "LineColor" + key};
}

// Keeps the strokes all three lists agree on: present in each, with as many x
// as y values and a colour of three parts. Returns false if any were dropped.
bool KeepAgreedStrokes(eng::FloatLists& x, eng::FloatLists& y, eng::FloatLists& color) {
  const size_t n = std::min({x.size(), y.size(), color.size()});
  bool agreed = x.size() == n && y.size() == n && color.size() == n;
  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    if (x[i].size() != y[i].size() || color[i].size() != 3) {
      agreed = false;
      continue;
    }
    if (kept != i) {
      x[kept] = std::move(x[i]);
      y[kept] = std::move(y[i]);
      color[kept] = std::move(color[i]);
    }
    ++kept;
  }
  x.resize(kept);
  y.resize(kept);
  color.resize(kept);
  return agreed;
}

}  // namespace

std::string DrawManager::StrokeFileKey(char16_t c) {
  std::string once = letters::ToText(c);
  return (c >= 61 && c <= 90) ? once + once : once;
}

void DrawManager::SavePointsListToFile() {
  StrokeFileNames names = NamesFor(StrokeFileKey(CurrentCharacter));
  eng::DataDir& dir = engine().data();
  // Stop at the first failure: DataDir has logged it, the strokes stay in
  // memory and on screen, and the next finished stroke writes all three again.
  if (!SaveLoad::SaveFile(dir, names.x, DrawnLinesXposition)) return;
  if (!SaveLoad::SaveFile(dir, names.y, DrawnLinesYposition)) return;
  SaveLoad::SaveFile(dir, names.color, DrawnLinesColor);
}

void DrawManager::LoadLineRenderersFromFile() {
  DrawnLinesXposition.clear();
  DrawnLinesYposition.clear();
  DrawnLinesColor.clear();
  const std::string key = StrokeFileKey(CurrentCharacter);
  StrokeFileNames names = NamesFor(key);
  eng::DataDir& dir = engine().data();
  eng::Log& log = engine().log();
  auto x = SaveLoad::LoadFile(dir, names.x, log);
  if (!x) return;
  auto y = SaveLoad::LoadFile(dir, names.y, log);
  if (!y) return;
  auto color = SaveLoad::LoadFile(dir, names.color, log);
  if (!color) return;
  if (!KeepAgreedStrokes(*x, *y, *color))
    log.Line("DrawManager: the stroke files of " + key + " disagree; showing the " + std::to_string(x->size()) +
             " strokes they agree on");
  DrawnLinesXposition = std::move(*x);
  DrawnLinesYposition = std::move(*y);
  DrawnLinesColor = std::move(*color);
  const std::string name = letters::ToText(CurrentCharacter) + "Line";
  std::vector<eng::ObjectId>& shown = CharToLineRenderersMap[CurrentCharacter];
  shown.reserve(shown.size() + DrawnLinesXposition.size());
  for (size_t i = 0; i < DrawnLinesXposition.size(); ++i) RebuildStroke(i, name, shown);
}

void DrawManager::RebuildStroke(size_t i, const std::string& name, std::vector<eng::ObjectId>& shown) {
  eng::World& world = engine().world();
  eng::ObjectId id = world.Instantiate(DrawLinePrefab, eng::Vec3{0, 0, 0});
  eng::GameObject* stroke = world.Get(id);
  if (!stroke) return;
  stroke->SetName(name);
  if (auto* dl = stroke->Get<DrawLine>()) dl->HasLineEnded = true;
  if (auto* lr = stroke->Get<eng::LineRenderer>()) {
    const std::vector<float>& xs = DrawnLinesXposition[i];
    const std::vector<float>& ys = DrawnLinesYposition[i];
    const std::vector<float>& rgb = DrawnLinesColor[i];
    eng::Color c{rgb[0], rgb[1], rgb[2], 1};  // alpha is not stored: strokes come back opaque
    lr->SetColors(c, c);
    points_.resize(xs.size());
    for (size_t j = 0; j < xs.size(); ++j) points_[j] = {xs[j], ys[j], 0};
    lr->SetPositions(points_);
    lr->finished = true;
  }
  shown.push_back(id);
}

void DrawManager::DeleteFilesForCurrentCharacter() {
  StrokeFileNames names = NamesFor(StrokeFileKey(CurrentCharacter));
  eng::DataDir& dir = engine().data();
  SaveLoad::DeleteFile(dir, names.x);
  SaveLoad::DeleteFile(dir, names.y);
  SaveLoad::DeleteFile(dir, names.color);
}

// Stroke files: every finished stroke rewrites the character's three files, so
// the tracing is still there when the child comes back.
#include <string>

#include "engine/Engine.h"
#include "strokes/StrokeCapture.h"
#include "strokes/StrokeFiles.h"
#include "tracing/DrawManager.h"
#include "tracing/LetterLayout.h"

std::string DrawManager::StrokeFileKey(char16_t c) {
  std::string once = letters::ToText(c);
  return (c >= 61 && c <= 90) ? once + once : once;
}

void DrawManager::SavePointsListToFile() {
  // A failed write has been logged; the strokes stay in memory and on screen,
  // and the next finished stroke writes all three files again.
  strokes::SaveStrokes(engine().data(), StrokeFileKey(CurrentCharacter), Lists());
}

void DrawManager::LoadLineRenderersFromFile() {
  strokes::LoadStrokes(engine().data(), engine().log(), StrokeFileKey(CurrentCharacter), "DrawManager", Lists());
  const std::string name = letters::ToText(CurrentCharacter) + "Line";
  std::vector<eng::ObjectId>& shown = CharToLineRenderersMap[CurrentCharacter];
  shown.reserve(shown.size() + DrawnLinesXposition.size());
  for (size_t i = 0; i < DrawnLinesXposition.size(); ++i) {
    eng::ObjectId id = strokes::RebuildStroke(engine(), DrawLinePrefab, Lists(), i, name, points_);
    if (id) shown.push_back(id);
  }
}

void DrawManager::DeleteFilesForCurrentCharacter() {
  strokes::DeleteStrokes(engine().data(), StrokeFileKey(CurrentCharacter));
}

// The picture's stroke files, named by the picture ("LineDataXapple"; the empty
// page's have no suffix): written after every stroke, read when the scene opens
// and on a redraw, deleted by a reset.
#include "engine/Engine.h"
#include "painting/FillFile.h"
#include "painting/PaintFillLayer.h"
#include "painting/PaintingGameDrawManager.h"
#include "strokes/StrokeCapture.h"
#include "strokes/StrokeFiles.h"

void PaintingGameDrawManager::LoadLineRenderersFromFile() {
  engine().log().Line("LoadLineRenderersFromFile");
  strokes::LoadStrokes(engine().data(), engine().log(), CurrentImage, "PaintingGameDrawManager", Lists());
  unsaved_ = false;
  std::vector<eng::ObjectId>& shown = CharToLineRenderersMap[CurrentImage];
  shown.reserve(shown.size() + DrawnLinesXposition.size());
  for (size_t i = 0; i < DrawnLinesXposition.size(); ++i)
    if (eng::ObjectId id = strokes::RebuildStroke(engine(), DrawLinePrefab, Lists(), i, "tempLine", points_))
      shown.push_back(id);
}

bool PaintingGameDrawManager::SavePointsListToFile() {
  engine().log().Line("SavePointsListToFile");
  // A failed write has been logged; the strokes stay on screen and in memory,
  // and the next save writes all three files again in full.
  unsaved_ = !strokes::SaveStrokes(engine().data(), CurrentImage, Lists());
  return !unsaved_;
}

void PaintingGameDrawManager::DeleteFilesForCurrentCharacter() {
  strokes::DeleteStrokes(engine().data(), CurrentImage);
}

void PaintingGameDrawManager::DestroyLineRenderersForCurrentCharacter() {
  auto it = CharToLineRenderersMap.find(CurrentImage);
  if (it == CharToLineRenderersMap.end()) return;
  for (eng::ObjectId id : it->second) engine().world().Destroy(id);
  CharToLineRenderersMap.erase(it);  // the map only lists strokes on screen
}

void PaintingGameDrawManager::ResetLines() {
  // The page goes to the undo record, so a reset tapped by mistake can be taken back.
  history_->Reset(Page());
  ApplyChange(painting::PageChange::kPageCleared);
}

void PaintingGameDrawManager::ClearPage() {
  if (CharToLineRenderersMap.count(CurrentImage)) {
    DrawnLinesXposition.clear();
    DrawnLinesYposition.clear();
    DrawnLinesColor.clear();
    DestroyLineRenderersForCurrentCharacter();
  }
  DrawnFills.clear();
  unsaved_ = false;
  DeleteFilesForCurrentCharacter();
  painting::DeleteFills(engine().data(), CurrentImage);
  if (PaintFillLayer* layer = Layer()) layer->ShowAll(DrawnFills);
}

void PaintingGameDrawManager::DisplayNextCharacter() {
  DestroyLineRenderersForCurrentCharacter();
  // Reading the files back would drop strokes a failed save left only in memory,
  // and the next save would make that loss permanent.
  if (unsaved_ && !SavePointsListToFile()) {
    RedrawFromMemory();
    return;
  }
  LoadLineRenderersFromFile();
}

void PaintingGameDrawManager::DisplayPreviousCharacter() { DisplayNextCharacter(); }

void PaintingGameDrawManager::RedrawFromMemory() {
  engine().log().Warn("PaintingGameDrawManager: the strokes of " + CurrentImage +
                      " could not be saved; drawn again from memory");
  RebuildStrokesFromMemory();
}

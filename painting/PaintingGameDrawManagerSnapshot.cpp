// The snapshot of the painted picture, taken when the child leaves the scene.
#include "engine/Engine.h"
#include "painting/PaintingGameDrawManager.h"
#include "ui/Snapshot.h"

eng::Task PaintingGameDrawManager::SaveTexture2D(std::string filename) {
  co_await eng::EndOfFrame{};  // after every camera and the interface have drawn
  TakeSnapshot(filename);
}

void PaintingGameDrawManager::TakeSnapshot(const std::string& filename) {
  eng::Engine& e = engine();
  e.log().Line("SaveTexture2D");
  // Bottom-left, top-left, top-right, bottom-right, in screen pixels.
  std::array<eng::Vec3, 4> corners2D = e.ScreenCornersOf(MainImage);
  eng::RectF adjustedDrawRect{corners2D[0].x, corners2D[0].y, corners2D[2].x - corners2D[1].x,
                              corners2D[1].y - corners2D[0].y};
  // Stored strokes join the picture over a few frames; the snapshot always shows
  // the whole page, also when the child leaves in those frames.
  eng::Image frame = e.DrawWholeFrame();
  ui::SaveSnapshot(e.data(), e.log(), filename, frame, adjustedDrawRect,
                   ui::ThumbnailBoundsFor(filename, e.screenWidth(), e.screenHeight()));
}

std::optional<eng::Image> PaintingGameDrawManager::LoadPNG(eng::Engine& e, const std::string& filename) {
  return ui::LoadSnapshot(e.data(), e.log(), filename);
}

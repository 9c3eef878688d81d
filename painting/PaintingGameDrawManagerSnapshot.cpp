// The snapshot of the painted picture, taken when the child leaves the scene.
#include <cmath>

#include "engine/Engine.h"
#include "engine/ParticleSystem.h"
#include "painting/PaintingGameDrawManager.h"
#include "ui/Snapshot.h"

eng::Task PaintingGameDrawManager::SaveTexture2D(std::string filename) {
  co_await eng::EndOfFrame{};  // after every camera and the interface have drawn
  TakeSnapshot(filename);
}

void PaintingGameDrawManager::TakeSnapshot(const std::string& filename) {
  eng::Engine& e = engine();
  e.log().Line("SaveTexture2D");
  if (!e.screenFitsWindow()) {
    // The screen is drawn shrunk into a window too small for it: no picture of the page.
    e.log().Warn("SaveTexture2D: the window is too small to show the page; the last snapshot of " +
                 (filename.empty() ? std::string("the empty page") : filename) + " is kept");
    return;
  }
  const eng::Image frame = DrawPage();
  ui::SaveSnapshot(e.data(), e.log(), filename, frame, PictureRect(),
                   ui::ThumbnailBoundsFor(filename, e.screenWidth(), e.screenHeight()));
}

eng::RectF PaintingGameDrawManager::SnapshotRect(eng::Engine& e, eng::ObjectId mainImage) {
  // Bottom-left, top-left, top-right, bottom-right, in screen pixels. The picture
  // lies on whole pixels; a corner a rounding error short of one (115.99997) is that
  // pixel, not the one before it, or the snapshot would take a row of the paper's rim.
  std::array<eng::Vec3, 4> corners2D = e.ScreenCornersOf(mainImage);
  auto whole = [](float v) { return std::abs(v - std::round(v)) < 0.01f ? std::round(v) : v; };
  for (eng::Vec3& c : corners2D) c.x = whole(c.x), c.y = whole(c.y);
  return {corners2D[0].x, corners2D[0].y, corners2D[2].x - corners2D[1].x, corners2D[1].y - corners2D[0].y};
}

eng::Image PaintingGameDrawManager::DrawPage() {
  eng::Engine& e = engine();
  // The snapshot holds what the screen shows, the stars of a stroke just finished
  // included; how far they had played is kept, so the same stars can be drawn again.
  snapshotStars_ = {};
  if (show && e.world().Alive(newParticleSystem)) {
    snapshotStars_ = stars_;
    snapshotStars_.frames = e.frameCount() - burstFrame_;
  }
  // Stored strokes join the picture over a few frames; the page is drawn whole,
  // also when the child leaves in those frames.
  return e.DrawWholeFrame();
}

std::optional<eng::Image> PaintingGameDrawManager::LoadPNG(eng::Engine& e, const std::string& filename) {
  return ui::LoadSnapshot(e.data(), e.log(), filename);
}

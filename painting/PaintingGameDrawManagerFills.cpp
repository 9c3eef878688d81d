// Filling a region of the picture with one tap, and undo and redo of strokes,
// fills and resets. The fills are kept in "FillData" + the picture's name.
#include <any>
#include <cmath>

#include "engine/Engine.h"
#include "painting/FillFile.h"
#include "painting/PaintFillLayer.h"
#include "painting/PaintingGameDrawManager.h"
#include "painting/PaintingLayout.h"
#include "strokes/StrokeCapture.h"
#include "ui/Units.h"

namespace {

constexpr const char* kCarriedHistory = "PaintingGame.history";
constexpr const char* kCarriedFill = "PaintingGame.fill";
// A press that moves further than this is a stroke gone astray, not a tap.
constexpr float kTapSlopDp = 12;
constexpr std::size_t kMaxRegionMapBytes = std::size_t(16) << 20;

}  // namespace

PaintFillLayer* PaintingGameDrawManager::Layer() {
  return engine().world().GetComponent<PaintFillLayer>(FillLayer);
}

void PaintingGameDrawManager::LoadRegions() {
  using namespace painting;
  if (CurrentImage.empty()) {
    regions_ = std::make_shared<RegionMap>(WholePage(kPictureMapWidth, kPictureMapHeight));
  } else {
    const std::string path = "PaintingGameRegionMaps/" + CurrentImage + ".regions";
    auto bytes = engine().resources().ReadBytes(path, kMaxRegionMapBytes);
    auto map = bytes ? DecodeRegionMap(*bytes) : std::nullopt;
    if (bytes && !map) engine().log().Line("PaintingGameDrawManager: " + path + " is damaged; this picture cannot be filled");
    regions_ = map ? std::make_shared<RegionMap>(std::move(*map)) : nullptr;
  }
  if (PaintFillLayer* layer = Layer()) layer->SetMap(regions_);
}

void PaintingGameDrawManager::LoadFills() {
  DrawnFills = painting::LoadFills(engine().data(), engine().log(), CurrentImage, "PaintingGameDrawManager",
                                   regions_.get(), DrawnLinesXposition.size());
  if (PaintFillLayer* layer = Layer()) layer->ShowAll(DrawnFills);
}

bool PaintingGameDrawManager::SaveFills() {
  // Without a map the fills read are kept as they were, under the checksum they came with.
  const std::uint32_t checksum = regions_ ? regions_->checksum : 0;
  if (DrawnFills.empty()) {
    painting::DeleteFills(engine().data(), CurrentImage);
    return true;
  }
  return painting::SaveFills(engine().data(), CurrentImage, DrawnFills, checksum);
}

// A press on the picture fills when it lifts close to where it went down; one that
// slides away is neither a fill nor a stroke.
void PaintingGameDrawManager::TrackFillTap(eng::Vec2 p, bool released) {
  const float slop = ui::UnitsOf(engine()).Px(kTapSlopDp);
  if (std::hypot(p.x - fillPressAt_.x, p.y - fillPressAt_.y) > slop) fillPress_ = false;
  if (!fillPress_ || !released) return;
  fillPress_ = false;
  // The region changing colour is the answer; no star effect, whose frames would
  // draw the whole toolbar again for two seconds.
  FillAt(fillPressAt_);
}

bool PaintingGameDrawManager::FillAt(eng::Vec2 screen) {
  PaintFillLayer* layer = Layer();
  if (!regions_ || !layer || !engine().ScreenRectOf(DrawArea).Contains(screen)) return false;
  // World coordinates do not depend on the screen, so neither does the region.
  const eng::Vec3 w = engine().camera().ScreenToWorldPoint({screen.x, screen.y, 0});
  const eng::Vec2 size = painting_layout::kPictureWorld;
  const float mx = (w.x / size.x + 0.5f) * float(regions_->width), my = (0.5f - w.y / size.y) * float(regions_->height);
  if (!(mx >= 0 && my >= 0 && mx < float(regions_->width) && my < float(regions_->height))) return false;
  painting::PaintFill f{regions_->At(int(mx), int(my)), std::uint16_t(mx), std::uint16_t(my), ColorSelected.r,
                        ColorSelected.g, ColorSelected.b, std::uint32_t(DrawnLinesXposition.size())};
  if (f.region == 0) return false;  // on the line art
  if (PaintFillLayer::ColourOf(f) == layer->Shown(f.region)) return false;  // that colour is there already
  // A page keeps at most the fills its file may hold: the next visit opens them all.
  if (DrawnFills.size() >= painting::kMaxFills) {
    ShowPageFull(screen, "fills");
    return false;
  }
  layer->ShowRegion(f.region, painting::Fills{f});
  DrawnFills.push_back(f);
  history_->Painted();
  SaveFills();
  return true;
}

void PaintingGameDrawManager::Undo() { ApplyChange(history_->Undo(Page())); }

void PaintingGameDrawManager::Redo() { ApplyChange(history_->Redo(Page())); }

void PaintingGameDrawManager::ApplyChange(painting::PageChange change) {
  using painting::PageChange;
  PaintFillLayer* layer = Layer();
  std::vector<eng::ObjectId>& shown = CharToLineRenderersMap[CurrentImage];
  switch (change) {
    case PageChange::kNone:
      return;
    case PageChange::kStrokeRemoved:
      if (!shown.empty()) engine().world().Destroy(shown.back()), shown.pop_back();
      SavePointsListToFile();
      return;
    case PageChange::kStrokeAdded:
      if (eng::ObjectId id = strokes::RebuildStroke(engine(), DrawLinePrefab, Lists(), DrawnLinesXposition.size() - 1,
                                                    "tempLine", points_))
        shown.push_back(id);
      SavePointsListToFile();
      return;
    case PageChange::kFillRemoved:
    case PageChange::kFillAdded:
      if (layer) layer->ShowAll(DrawnFills);
      SaveFills();
      return;
    case PageChange::kPageRestored:
      DestroyLineRenderersForCurrentCharacter();
      RebuildStrokesFromMemory();
      if (layer) layer->ShowAll(DrawnFills);
      SavePointsListToFile();
      SaveFills();
      return;
    case PageChange::kPageCleared:
      ClearPage();
      return;
  }
}

void PaintingGameDrawManager::RebuildStrokesFromMemory() {
  std::vector<eng::ObjectId>& shown = CharToLineRenderersMap[CurrentImage];
  for (size_t i = 0; i < DrawnLinesXposition.size(); ++i)
    if (eng::ObjectId id = strokes::RebuildStroke(engine(), DrawLinePrefab, Lists(), i, "tempLine", points_))
      shown.push_back(id);
}

void PaintingGameDrawManager::OnRelayout(std::map<std::string, int>& carry) {
  // A new window size is not leaving the picture: undo and the chosen tool go on.
  engine().CarryObject(kCarriedHistory, std::make_pair(CurrentImage, history_));
  carry[kCarriedFill] = FillChosen;
}

void PaintingGameDrawManager::TakeCarried() {
  std::any held = engine().TakeCarriedObject(kCarriedHistory);
  using Held = std::pair<std::string, std::shared_ptr<painting::PageHistory>>;
  if (const Held* h = std::any_cast<Held>(&held); h && h->first == CurrentImage && h->second) history_ = h->second;
  auto fill = engine().carried().find(kCarriedFill);
  FillChosen = fill != engine().carried().end() && fill->second != 0;
}

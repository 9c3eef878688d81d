#include "menus/PaintingGameMenuPanelScript.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdlib>

#include "common/MyGlobals.h"
#include "common/PaintingGameImageID.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/UiImage.h"
#include "menus/PaintingGameImageButtonScript.h"
#include "menus/PaintingGameMenuScript.h"
#include "ui/Snapshot.h"

eng::Vec2 PaintingGameMenuPanelScript::ImageDimension(int row, int column) {
  return painting_items::UnpaintedCellSize(row, column);
}

eng::Vec2 PaintingGameMenuPanelScript::ImageDimensionAfterDrawn(int row, int column) {
  return painting_items::PaintedCellSize(row, column);
}

// All in 32-bit floats, truncating toward zero where the value becomes an integer.
void PaintingGameMenuPanelScript::ComputeSizes() {
  nButtonWidth = 460, nButtonHeight = 390, nXPadding = 270, nYPadding = 110;
  nHorizontalSpacing = 40, nVerticalSpacing = 20;
  ScreenSize = {float(engine().screenWidth()), float(engine().screenHeight())};
  xScalingFactor = ScreenSize.x / 1920.f;
  yScalingFactor = ScreenSize.y / 1080.f;
  eng::Vec2 templateSize{460, 390};
  if (eng::GameObject* t = engine().world().Get(PaintingGameMenuButtonPrefab)) templateSize = t->RectSize();
  fButtonWidthMultiplier = xScalingFactor * (460.f / templateSize.x);
  fButtonHeightMultiplier = yScalingFactor * (390.f / templateSize.y);
  vecButtonScale = {fButtonWidthMultiplier, fButtonHeightMultiplier, 1};
  nRows = 2, nColumns = 27;
  nButtonWidthScaled = std::int32_t(460.f * xScalingFactor);
  nButtonHeightScaled = std::int32_t(390.f * yScalingFactor);
  nXPadding = std::int32_t(float(nXPadding) * xScalingFactor);
  nHorizontalSpacing = std::int32_t(float(nHorizontalSpacing) * xScalingFactor);
  nYPadding = std::int32_t(float(nYPadding) * yScalingFactor);
  nVerticalSpacing = std::int32_t(float(nVerticalSpacing) * yScalingFactor);
}

// The first column stands a whole cell width in from the padding, not half of one.
eng::Vec3 PaintingGameMenuPanelScript::CellPosition(int r, int c) const {
  return {float(nXPadding + nButtonWidthScaled + c * (nButtonWidthScaled + nHorizontalSpacing)),
          float(std::int32_t(ScreenSize.y) - nYPadding - nButtonHeightScaled / 2 -
                r * (nButtonHeightScaled + nVerticalSpacing)),
          0};
}

void PaintingGameMenuPanelScript::Start() {
  ComputeSizes();
  aMenuButtons.assign(size_t(nRows), std::vector<eng::ObjectId>(size_t(nColumns)));
  for (int r = 0; r < nRows; ++r)
    for (int c = 0; c < nColumns; ++c) aMenuButtons[size_t(r)][size_t(c)] = MakeCell(r, c);
  StartReadingThumbnails();
}

eng::ObjectId PaintingGameMenuPanelScript::MakeCell(int r, int c) {
  eng::World& world = engine().world();
  const bool last = r == 1 && c == 26;
  eng::ObjectId id = world.Instantiate(last ? PaintingGameMenuMoreToComePrefab : PaintingGameMenuButtonPrefab,
                                       CellPosition(r, c));
  eng::GameObject* cell = world.Get(id);
  if (!cell) return {};
  if (!last)
    if (auto* card = cell->Get<eng::UiImage>(); card && !colorpage.empty())
      card->sprite = colorpage[size_t(engine().random().Range(0, 5)) % colorpage.size()];
  cell->SetLocalScale(vecButtonScale);
  cell->SetParent(m_panel, true);
  if (r == 0) MyGlobals::ButtonsArray[size_t(c)] = id;
  FillPicture(id, r, c);
  return id;
}

void PaintingGameMenuPanelScript::FillPicture(eng::ObjectId id, int r, int c) {
  eng::World& world = engine().world();
  eng::GameObject* cell = world.Get(id);
  auto* button = cell ? cell->Get<PaintingGameImageButtonScript>() : nullptr;
  if (!button) return;
  button->PaintingGameMenuPanelScript = objectId();
  button->ImageId = PaintingGameImageID(c + r * 27);
  button->ImageAudio = size_t(button->ImageId) < ImageAudios.size() ? ImageAudios[size_t(button->ImageId)] : 0;
  const std::string name = PaintingGameMenuScript::GetImageNameForImageID(button->ImageId, &engine().log());
  cell->SetName("picture_" + name);
  SizePictureChildren(*cell, r, c, false);
  // The snapshot is held at no more than the size it is shown at.
  const eng::Vec2 shown = painting_items::ShownSnapshotSize(button->ImageId);
  const eng::Vec2 bounds{shown.x * fButtonWidthMultiplier, shown.y * fButtonHeightMultiplier};
  // A snapshot the disk refused is only in the game's memory: read here, not by the worker.
  if (NearTheScreen(c) || engine().data().IsUnsaved(ui::SnapshotFileName(name))) {
    ShowThumbnail(id, r, c, name, ui::LoadSnapshotThumbnail(engine().data(), engine().log(), name, bounds));
  } else if (engine().data().Exists(ui::SnapshotFileName(name))) {
    toRead_.push_back({id, r, c, name, bounds, std::nullopt, {}});
  } else {
    ShowPlainPicture(id, name);
  }
}

// The columns that show, even in part, once the carousel has put the remembered one in the middle.
bool PaintingGameMenuPanelScript::NearTheScreen(int column) const {
  const int reach = ColumnsEitherSide(ScreenSize.x, nButtonWidthScaled, nHorizontalSpacing);
  return std::abs(column - MyGlobals::currentPositionOfScrollView) <= reach;
}

int PaintingGameMenuPanelScript::ColumnsEitherSide(float screenWidth, int cellWidth, int spacing) {
  const float step = std::max(float(cellWidth + spacing), 1.f);
  return int((screenWidth + float(cellWidth)) / 2 / step);
}

// The sizes as ComputeSizes works them out for a screen, with the cell template
// at the reference cell size: a cell's units are its scale in screen pixels.
std::vector<eng::WarmUpPicture> PaintingGameMenuPanelScript::WarmUp(eng::Engine& e) {
  const float width = float(e.screenWidth()), kx = width / 1920.f, ky = float(e.screenHeight()) / 1080.f;
  const int cellWidth = std::int32_t(460.f * kx), spacing = std::int32_t(float(40) * kx);
  const int reach = ColumnsEitherSide(width, cellWidth, spacing), centre = MyGlobals::currentPositionOfScrollView;
  std::vector<eng::WarmUpPicture> list;
  auto add = [&](int c) {
    if (c < 0 || c >= 27) return;
    for (int r = 0; r < 2; ++r) {
      const std::string name = painting_items::ImageNameFor(c + r * 27);
      if (name.empty() || e.data().Exists(ui::SnapshotFileName(name))) continue;
      const eng::Vec2 units = ImageDimension(r, c);
      list.push_back({"PaintingGameMenuButtonImages/" + name, {units.x * kx, units.y * ky}});
    }
  };
  add(centre);
  for (int d = 1; d <= reach; ++d) add(centre - d), add(centre + d);
  return list;
}

void PaintingGameMenuPanelScript::ShowThumbnail(eng::ObjectId id, int r, int c, const std::string& picture,
                                                std::optional<eng::Image> image) {
  eng::GameObject* cell = engine().world().Get(id);
  auto* button = cell ? cell->Get<PaintingGameImageButtonScript>() : nullptr;
  auto* raw = button ? engine().world().GetComponent<eng::UiRawImage>(button->Image) : nullptr;
  if (!raw) return;
  if (image) raw->texture = engine().resources().SpriteFromImage(*image, "snapshot_" + picture).texture;
  if (!raw->texture) return ShowPlainPicture(id, picture);
  snapshots_.push_back(id);
  SizePictureChildren(*cell, r, c, true);
  raw->color.a = 1;
}

void PaintingGameMenuPanelScript::ShowPlainPicture(eng::ObjectId id, const std::string& picture) {
  eng::GameObject* cell = engine().world().Get(id);
  auto* button = cell ? cell->Get<PaintingGameImageButtonScript>() : nullptr;
  auto* raw = button ? engine().world().GetComponent<eng::UiRawImage>(button->Image) : nullptr;
  if (!raw) return;
  raw->texture = engine().resources().LoadSprite("PaintingGameMenuButtonImages/" + picture).texture;
  raw->color.a = raw->texture ? 1.f : 0.f;  // a missing picture leaves the card empty, not white
}

void PaintingGameMenuPanelScript::StartReadingThumbnails() {
  if (toRead_.empty()) return;
  eng::World& world = engine().world();
  for (const Thumbnail& t : toRead_)
    if (auto* button = world.GetComponent<PaintingGameImageButtonScript>(t.cell))
      if (auto* raw = world.GetComponent<eng::UiRawImage>(button->Image)) raw->color.a = 0;  // until it arrives
  reading_.result = std::async(eng::kOwnThread, [root = engine().data().Root(), jobs = std::move(toRead_)]() mutable {
    eng::Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    eng::DataDir dir(root, log, eng::DataDir::Temporaries::Keep);  // the game's saves may be in flight
    for (Thumbnail& t : jobs) {
      log.Clear();
      t.image = ui::LoadSnapshotThumbnail(dir, log, t.picture, t.bounds);
      t.log = log.Lines();
    }
    return jobs;
  });
  toRead_.clear();
}

// Every cell shows its snapshot within half a second: by then the grid waits for the worker.
void PaintingGameMenuPanelScript::TakeReadThumbnails() {
  if (!reading_.result.valid()) return;
  constexpr int kLatestFrame = 25;
  // Still running on its thread (where there are no threads it runs here, now).
  if (++framesReading_ < kLatestFrame && reading_.result.wait_for(std::chrono::seconds(0)) == std::future_status::timeout)
    return;
  for (Thumbnail& t : reading_.result.get()) {
    for (const std::string& line : t.log) engine().log().Line(line);
    ShowThumbnail(t.cell, t.row, t.column, t.picture, std::move(t.image));
  }
}

void PaintingGameMenuPanelScript::SizePictureChildren(eng::GameObject& cell, int r, int c, bool painted) {
  const eng::Vec2 after = ImageDimensionAfterDrawn(r, c);
  for (eng::ObjectId childId : cell.children()) {
    eng::GameObject* child = engine().world().Get(childId);
    if (!child) continue;
    child->SetRectSize(ImageDimension(r, c));
    if (!painted) continue;
    if (after.x == 0 && after.y == 0) child->SetRectSize(child->RectSize() + eng::Vec2{100, 0});
    else child->SetRectSize(after);
  }
}

bool PaintingGameMenuPanelScript::ShowsSnapshot(eng::ObjectId cell) const {
  return std::find(snapshots_.begin(), snapshots_.end(), cell) != snapshots_.end();
}

void PaintingGameMenuPanelScript::Update() {
  TakeReadThumbnails();
  const eng::Input& in = engine().input();
  if (in.pointerDown()) mouseDownPosition = {in.pointerPosition().x, in.pointerPosition().y, 0};
}

void PaintingGameMenuPanelScript::OnButtonClicked(std::int32_t imgId, eng::ClipId AudioToPlay) {
  if (imgId == PGID_MORE_TO_COME) return;
  // A finger that moved sideways by more than 1 % of the screen was scrolling.
  // The click's own press and release, so a tap inside one frame counts too.
  const float moved = std::fabs(engine().clickRelease().x - engine().clickPress().x);
  if (moved / ScreenSize.x > 0.01f) return;
  OnImageSelected(imgId, AudioToPlay);
}

void PaintingGameMenuPanelScript::OnImageSelected(std::int32_t imgId, eng::ClipId AudioToPlay) {
  ShowChosen(imgId);
  if (auto* menu = engine().world().GetComponent<class PaintingGameMenuScript>(PaintingGameMenuScript))
    menu->OnPictureSelected(imgId, AudioToPlay);
}

void PaintingGameMenuPanelScript::OnDestroy() {
  if (reading_.result.valid()) reading_.result.wait();  // the worker holds nothing of the scene, but must not outlive it
  for (const auto& row : aMenuButtons)
    for (eng::ObjectId id : row) engine().world().Destroy(id);
}

// The chosen cell stays dipped until its scene opens, so the tap shows at once
// and through the pause before the loading overlay; a later choice takes over.
void PaintingGameMenuPanelScript::ShowChosen(std::int32_t imgId) {
  eng::World& world = engine().world();
  for (size_t r = 0; r < aMenuButtons.size(); ++r)
    for (size_t c = 0; c < aMenuButtons[r].size(); ++c)
      if (auto* b = world.GetComponent<eng::Button>(aMenuButtons[r][c]))
        b->latched = std::int32_t(c + r * 27) == imgId;
}

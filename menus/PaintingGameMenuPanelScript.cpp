#include "menus/PaintingGameMenuPanelScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/MyGlobals.h"
#include "common/PaintingGameImageID.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/UiImage.h"
#include "menus/PaintingGameImageButtonScript.h"
#include "menus/PaintingGameMenuScript.h"
#include "ui/Snapshot.h"

namespace {

struct CellSize {
  int row, column;
  eng::Vec2 unpainted, painted;
};

// The pictures whose shapes need other proportions than 300 x 300 (400 x 300 painted).
constexpr CellSize kCellSizes[] = {
    {0, 1, {300, 300}, {400, 250}},  {0, 2, {300, 300}, {400, 250}},  {0, 3, {370, 350}, {0, 0}},
    {0, 4, {300, 270}, {450, 300}},  {0, 5, {300, 270}, {450, 310}},  {0, 6, {300, 300}, {450, 350}},
    {0, 7, {300, 280}, {400, 250}},  {0, 8, {250, 300}, {400, 250}},  {0, 9, {350, 200}, {350, 200}},
    {0, 14, {400, 300}, {400, 300}}, {0, 17, {350, 250}, {400, 250}}, {0, 20, {350, 350}, {0, 0}},
    {0, 22, {300, 350}, {0, 0}},     {1, 12, {200, 300}, {450, 350}}, {1, 15, {250, 300}, {0, 0}},
    {1, 16, {400, 250}, {400, 250}}, {1, 20, {350, 250}, {400, 250}}, {1, 22, {350, 400}, {0, 0}},
    {1, 23, {400, 300}, {400, 300}}, {1, 24, {300, 350}, {0, 0}},     {1, 25, {160, 350}, {470, 350}},
};

const CellSize* Find(int row, int column) {
  for (const CellSize& c : kCellSizes)
    if (c.row == row && c.column == column) return &c;
  return nullptr;
}

}  // namespace

eng::Vec2 PaintingGameMenuPanelScript::ImageDimension(int row, int column) {
  const CellSize* c = Find(row, column);
  return c ? c->unpainted : eng::Vec2{300, 300};
}

eng::Vec2 PaintingGameMenuPanelScript::ImageDimensionAfterDrawn(int row, int column) {
  const CellSize* c = Find(row, column);
  return c ? c->painted : eng::Vec2{0, 0};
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
  auto* raw = world.GetComponent<eng::UiRawImage>(button->Image);
  if (!raw) return;
  // The snapshot is held at no more than the size it is shown at.
  eng::Vec2 shown = ImageDimensionAfterDrawn(r, c);
  if (shown.x == 0 && shown.y == 0) shown = ImageDimension(r, c) + eng::Vec2{100, 0};
  const eng::Vec2 bounds{shown.x * fButtonWidthMultiplier, shown.y * fButtonHeightMultiplier};
  if (auto shot = ui::LoadSnapshotThumbnail(engine().data(), engine().log(), name, bounds)) {
    raw->texture = engine().resources().SpriteFromImage(*shot, "snapshot_" + name).texture;
    if (raw->texture) snapshots_.push_back(id);
  }
  SizePictureChildren(*cell, r, c, raw->texture != 0);
  if (!raw->texture) raw->texture = engine().resources().LoadSprite("PaintingGameMenuButtonImages/" + name).texture;
  if (!raw->texture) raw->color.a = 0;  // a missing picture leaves the card empty, not white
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
  const eng::Input& in = engine().input();
  if (in.pointerDown()) mouseDownPosition = {in.pointerPosition().x, in.pointerPosition().y, 0};
}

void PaintingGameMenuPanelScript::OnButtonClicked(std::int32_t imgId, eng::ClipId AudioToPlay) {
  if (imgId == PGID_MORE_TO_COME) return;
  // A finger that moved sideways by more than 1 % of the screen was scrolling.
  const float moved = std::fabs(engine().input().pointerPosition().x - mouseDownPosition.x);
  if (moved / ScreenSize.x > 0.01f) return;
  OnImageSelected(imgId, AudioToPlay);
}

void PaintingGameMenuPanelScript::OnImageSelected(std::int32_t imgId, eng::ClipId AudioToPlay) {
  if (auto* menu = engine().world().GetComponent<class PaintingGameMenuScript>(PaintingGameMenuScript))
    menu->OnPictureSelected(imgId, AudioToPlay);
}

void PaintingGameMenuPanelScript::OnDestroy() {
  for (const auto& row : aMenuButtons)
    for (eng::ObjectId id : row) engine().world().Destroy(id);
}

void PaintingGameMenuPanelScript::RemapHandles(const eng::HandleMap& map) {
  for (eng::ObjectId* id : {&m_panel, &PaintingGameMenuButtonPrefab, &PaintingGameMenuMoreToComePrefab,
                            &PaintingGameMenuScript})
    *id = eng::Remap(map, *id);
}

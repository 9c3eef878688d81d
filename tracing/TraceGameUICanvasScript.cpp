#include "tracing/TraceGameUICanvasScript.h"

#include "engine/Engine.h"
#include "engine/UiImage.h"
#include "ui/PaintBrushAnimation.h"
#include "tracing/DrawManager.h"

std::int32_t TraceGameUICanvasScript::brushNo = 0;

namespace {

using T = TraceGameUICanvasScript;

// What choosing each pencil does besides the colour: its number for the star
// effect and the main pencil picture it shows (-1 keeps the picture).
struct BrushRow {
  eng::Color T::*color;
  std::int32_t brushNo;
  int mainPencil;
  T::Handler handler;
};

constexpr BrushRow kBrushes[14] = {
    {&T::Brush1Color, 0, 0, &T::OnClickedBrush1},     {&T::Brush2Color, 1, 1, &T::OnClickedBrush2},
    {&T::Brush3Color, 2, -1, &T::OnClickedBrush3},    {&T::Brush4Color, 3, 2, &T::OnClickedBrush4},
    {&T::Brush5Color, 4, -1, &T::OnClickedBrush5},    {&T::Brush6Color, 5, 3, &T::OnClickedBrush6},
    {&T::Brush7Color, 6, -1, &T::OnClickedBrush7},    {&T::Brush8Color, 7, 4, &T::OnClickedBrush8},
    {&T::Brush9Color, 8, -1, &T::OnClickedBrush9},    {&T::Brush10Color, 9, 5, &T::OnClickedBrush10},
    {&T::Brush11Color, 10, -1, &T::OnClickedBrush11}, {&T::Brush12Color, 11, 6, &T::OnClickedBrush12},
    {&T::Brush13Color, 12, 7, &T::OnClickedBrush13},  {&T::Brush14Color, 13, -1, &T::OnClickedBrush14},
};

}  // namespace

T::Handler TraceGameUICanvasScript::BrushHandler(int n) {
  return n >= 1 && n <= 14 ? kBrushes[n - 1].handler : nullptr;
}

DrawManager* TraceGameUICanvasScript::Manager() const {
  return engine().world().GetComponent<DrawManager>(MainGameDrawManager);
}

void TraceGameUICanvasScript::ChooseBrush(int n) {
  const BrushRow& row = kBrushes[n - 1];
  if (auto* anim = gameObject().Get<PaintBrushAnimation>()) {
    // Neighbours are the pencils beside this one in its own row.
    BrushNeighbours around = NeighboursInRow(n - 1, 14, PencilsPerRow);
    eng::ObjectId previous = around.previous >= 0 ? PaintBrushes[size_t(around.previous)] : eng::ObjectId{};
    eng::ObjectId next = around.next >= 0 ? PaintBrushes[size_t(around.next)] : eng::ObjectId{};
    anim->AnimateBrush(PaintBrushes[size_t(n - 1)], previous, next);
  }
  const eng::Color c = this->*row.color;
  if (DrawManager* manager = Manager()) manager->ColorSelected = {c.r, c.g, c.b, 1};
  brushNo = row.brushNo;
  if (row.mainPencil < 0 || size_t(row.mainPencil) >= NewPaintPencil.size()) return;
  if (auto* picture = engine().world().GetComponent<eng::UiImage>(MainPencil))
    picture->sprite = NewPaintPencil[size_t(row.mainPencil)];
}

void TraceGameUICanvasScript::OnResetButtonClicked() {
  if (DrawManager* m = Manager()) m->ResetLines();
}
void TraceGameUICanvasScript::OnPrevButtonClicked() {
  if (DrawManager* m = Manager()) m->DisplayPreviousCharacter();
}
void TraceGameUICanvasScript::OnFwdButtonClicked() {
  if (DrawManager* m = Manager()) m->DisplayNextCharacter();
}
void TraceGameUICanvasScript::OnSoundButtonClicked() {
  if (DrawManager* m = Manager()) m->PlayCurrentCharacterSound();
}
void TraceGameUICanvasScript::OnChangeCaseButtonClicked() {
  if (DrawManager* m = Manager()) m->ChangeCharacterCase();
}

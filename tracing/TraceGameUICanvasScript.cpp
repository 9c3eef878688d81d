/*
 * Passes toolbar presses on to the scene's DrawManager and handles the choice of pencil. Each
 * action looks the manager up afresh through its object id, and the five buttons here do nothing
 * when there is none. ChooseBrush still runs then, with null in place of the selected colour.
 */
#include "tracing/TraceGameUICanvasScript.h"

#include "engine/Engine.h"
#include "strokes/BrushChoice.h"
#include "tracing/DrawManager.h"

std::int32_t TraceGameUICanvasScript::brushNo = 0;

namespace {

using T = TraceGameUICanvasScript;

// The colour field of each pencil, pencil 1 first.
constexpr eng::Color T::*kColourOfPencil[14] = {
    &T::Brush1Color,  &T::Brush2Color,  &T::Brush3Color,  &T::Brush4Color,  &T::Brush5Color,
    &T::Brush6Color,  &T::Brush7Color,  &T::Brush8Color,  &T::Brush9Color,  &T::Brush10Color,
    &T::Brush11Color, &T::Brush12Color, &T::Brush13Color, &T::Brush14Color};

}  // namespace

DrawManager* TraceGameUICanvasScript::Manager() const {
  return engine().world().GetComponent<DrawManager>(MainGameDrawManager);
}

// n must be 1 to 14: the colour table is indexed by n - 1, so 0 or 15 would read outside it.
// brushNo is static, so the choice is shared by all instances and outlasts the object.
void TraceGameUICanvasScript::ChooseBrush(int n) {
  DrawManager* manager = Manager();
  // In two rows, a pencil's neighbours are the ones beside it in its own row.
  strokes::ChooseBrush(*this, n, {PaintBrushes, this->*kColourOfPencil[n - 1], manager ? &manager->ColorSelected : nullptr,
                                  MainPencil, NewPaintPencil, PencilsPerRow});
  brushNo = n - 1;  // the star effect's material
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

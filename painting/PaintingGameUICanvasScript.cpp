/*
 * Runs the painting toolbar: it turns button presses into calls on the drawing manager and keeps
 * the toolbar's own pictures in step with the choice made. Start shows the stored picture, then
 * picks a brush, then sets the fill mark. The picture's name found there is what the ways out
 * later hand to the snapshot. The drawing manager is looked up afresh for each action, and a press
 * does nothing to the drawing when it is gone. The fill choice lives in the manager; the brush
 * number is kept here and carried through a relayout.
 */
#include "painting/PaintingGameUICanvasScript.h"

#include "ads/admobscript.h"
#include "common/PaintingGameImageID.h"
#include "common/SettingsKeys.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/UiImage.h"
#include "painting/PaintingGameDrawManager.h"
#include "strokes/BrushChoice.h"

std::int32_t PaintingGameUICanvasScript::brushNo = 0;

namespace {

using T = PaintingGameUICanvasScript;

// OnRelayout writes under this key and Start reads it back, so both must use the same one.
constexpr const char* kCarriedBrush = "PaintingGame.brush";

// Entry n - 1 is the colour of brush n, so the order here has to follow the brush numbers.
constexpr eng::Color T::*kColourOfBrush[14] = {
    &T::Brush1Color, &T::Brush2Color,  &T::Brush3Color,  &T::Brush4Color,  &T::Brush5Color,
    &T::Brush6Color, &T::Brush7Color,  &T::Brush8Color,  &T::Brush9Color,  &T::Brush10Color,
    &T::Brush11Color, &T::Brush12Color, &T::Brush13Color, &T::Brush14Color};

}  // namespace

// Must run before a brush is chosen, since ChooseBrush reads its colour from these fields.
void PaintingGameUICanvasScript::SetBrushColours(const std::array<eng::Color, 14>& palette) {
  for (size_t i = 0; i < palette.size(); ++i) this->*kColourOfBrush[i] = {palette[i].r, palette[i].g, palette[i].b, 1};
}

// The member of the same name hides the type inside this class, so the template argument needs the
// word class; the function argument is the member, an object id. The result can be null, and
// callers test it.
PaintingGameDrawManager* PaintingGameUICanvasScript::Manager() const {
  return engine().world().GetComponent<class PaintingGameDrawManager>(PaintingGameDrawManager);
}

void PaintingGameUICanvasScript::Start() {
  AdsOnDevice(engine(), &admobscript::SmartBannerAds);
  ShowPicture();
  // A new window size builds the scene again: the brush the child chose stays chosen.
  auto carried = engine().carried().find(kCarriedBrush);
  // A carried number outside 1 to 14 falls back to brush 1, because ChooseBrush indexes its arrays
  // with n - 1 unchecked.
  ChooseBrush(carried != engine().carried().end() && carried->second >= 1 && carried->second <= 14 ? carried->second : 1);
  ShowTool();
}

void PaintingGameUICanvasScript::OnRelayout(std::map<std::string, int>& carry) { carry[kCarriedBrush] = chosen_; }

void PaintingGameUICanvasScript::ShowPicture() {
  std::int32_t id = engine().settings().GetInt(keys::PaintingGameImageId, keys::PaintingGameImageIdDefault);
  eng::GameObject* picture = engine().world().Get(ImgMain);
  // On the empty page strFilename stays empty, and the snapshot is then taken under that empty
  // name.
  if (id == -1) {
    if (picture) picture->SetActive(false);
    engine().log().Line("YYYYYYYYY");
    return;
  }
  strFilename = painting_items::ImageNameFor(id, &engine().log());
  if (auto* image = engine().world().GetComponent<eng::UiImage>(ImgMain)) {
    image->sprite = engine().resources().LoadSprite("PaintingGameMenuButtonImages/" + strFilename);
    image->color.a = image->sprite ? 1.f : 0.f;  // no picture rather than a white box over the paint
  }
  engine().log().Line("XXXXXXXX = " + strFilename);
}

// Expects n from 1 to 14. Brush 14, for example, takes colour entry 13 and star 13, sets brushNo
// to 13 and leaves chosen_ at 14.
void PaintingGameUICanvasScript::ChooseBrush(int n) {
  class PaintingGameDrawManager* manager = Manager();
  strokes::ChooseBrush(*this, n, {PaintBrushes, this->*kColourOfBrush[n - 1], manager ? &manager->ColorSelected : nullptr,
                                  MainBrush, NewPaintBrushes});
  if (auto* star = engine().world().GetComponent<eng::UiImage>(Star); star && size_t(n - 1) < Stars.size())
    star->sprite = Stars[size_t(n - 1)];
  // Brush 14 has a star material of its own, so it gets the next number.
  brushNo = n - 1;
  chosen_ = n;
}

// The coroutine waits for the end of the frame before it draws the page, so callers can ask for
// the next scene straight after this. SaveTexture2D takes the name by value and so holds its own
// copy while it waits.
void PaintingGameUICanvasScript::StartSnapshot() {
  if (auto* m = Manager()) engine().StartCoroutine(*this, m->SaveTexture2D(strFilename));
}

void PaintingGameUICanvasScript::Update() {
  if (!engine().input().backDown()) return;
  engine().log().Line("PaintingGameUICanvasScript KeyCode.Escape");
  StartSnapshot();
  engine().LoadScene("PaintingGameMenu");
}

void PaintingGameUICanvasScript::Home() {
  engine().log().Line("PaintingGameUICanvasScript KeyCode.Escape");
  StartSnapshot();
  engine().LoadScene("PaintingGameMenu");
  AdsOnDevice(engine(), &admobscript::DestroyBannerAds);
}

void PaintingGameUICanvasScript::OnPrevButtonClicked() {
  engine().log().Line("PaintingGameUICanvasScript OnPrevButtonClicked");
  AdsOnDevice(engine(), &admobscript::DestroyBannerAds);
  StartSnapshot();
  engine().LoadScene("PaintingGameMenu");
}

void PaintingGameUICanvasScript::loadHome() {
  engine().log().Line("PaintingGameUICanvasScript OnPrevButtonClicked");
  // Whenever the controller is there, also in the authoring editor.
  if (admobscript::instance) admobscript::instance->bannerAD();
  StartSnapshot();
  engine().LoadScene("MenuScreen");
}

void PaintingGameUICanvasScript::OnResetButtonClicked() {
  if (auto* m = Manager()) m->ResetLines();
}

void PaintingGameUICanvasScript::OnFwdButtonClicked() {
  if (auto* m = Manager()) m->DisplayNextCharacter();
}

void PaintingGameUICanvasScript::OnUndoButtonClicked() {
  if (auto* m = Manager()) m->Undo();
}

void PaintingGameUICanvasScript::OnRedoButtonClicked() {
  if (auto* m = Manager()) m->Redo();
}

void PaintingGameUICanvasScript::OnFillButtonClicked() {
  if (auto* m = Manager()) m->FillChosen = !m->FillChosen;
  ShowTool();
}

// Reads the manager's flag instead of keeping a copy; without a manager the mark is hidden.
void PaintingGameUICanvasScript::ShowTool() {
  const auto* m = Manager();
  if (eng::GameObject* mark = engine().world().Get(FillChosenMark)) mark->SetActive(m && m->FillChosen);
}

void PaintingGameUICanvasScript::PlaySound(eng::ObjectId SketchAudio) {
  auto* source = engine().world().GetComponent<eng::AudioSource>(SketchAudio);
  if (!source) return;
  std::int32_t k = engine().settings().GetInt(keys::PaintMusic, keys::PaintMusicDefault);
  // The stored number counts from 0: with the 52 clips the scene loads, 0 plays PGID_1, 51 plays
  // PGID_52, and 52 is refused with a warning.
  if (k < 0 || size_t(k) >= clips.size()) {
    engine().log().Warn("PaintingGameUICanvasScript: stored " + std::string(keys::PaintMusic) + " " +
                        std::to_string(k) + " is not a picture sound; nothing played");
    return;
  }
  source->clip = clips[size_t(k)];
  // At the effects volume the parent chose, as every other sound of the game.
  source->SetVolume(engine().settings().GetFloat(keys::SoundVolume, keys::SoundVolumeDefault));
  source->Play();
}

/*
 * Turns a choice in the picture menu into a stored setting, a sound and a scene change.
 * OnPictureSelected saves the choice, starts warming up the painting scene and leaves the rest to
 * a coroutine, which plays the clip and waits kSoundBeforeLoading seconds. The back key and the
 * back button leave without that wait. Every exit goes through LeaveFor.
 */
#include "menus/PaintingGameMenuScript.h"

#include "ads/admobscript.h"
#include "common/DisplayLevel.h"
#include "common/SettingsKeys.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "menus/PaintingGameImageButtonScript.h"

void PaintingGameMenuScript::Start() {
  AdsOnDevice(engine(), &admobscript::DestroyBannerAds);
  if (eng::AudioSource* s = Sound())
    s->SetVolume(engine().settings().GetFloat(keys::SoundVolume, keys::SoundVolumeDefault));
}

void PaintingGameMenuScript::Update() {
  if (!engine().input().backDown()) return;
  engine().log().Line("PaintingGameImageID KeyCode.Escape");
  LeaveFor("MenuScreen");
}

void PaintingGameMenuScript::OnBackButtonClicked() {
  engine().log().Line("PaintingGameImageID OnBackButtonClicked");
  LeaveFor("MenuScreen");
}

void PaintingGameMenuScript::OnPictureSelected(std::int32_t imgId, eng::ClipId AudioToPlay) {
  // The empty page is stored as "no picture".
  engine().settings().SetInt(keys::PaintingGameImageId, imgId == PGID_EMPTY ? -1 : imgId);
  // Saved before the coroutine starts, so the choice is already stored when the painting scene
  // opens.
  engine().settings().Save();
  // The picture decodes while its sound plays and the overlay shows.
  engine().warmUps().Start("PaintingGame");
  if (eng::AudioSource* s = Sound()) s->clip = AudioToPlay;
  engine().StartCoroutine(*this, ButtonClicked_Coroutine());
}

void PaintingGameMenuScript::OnImageButtonClicked(eng::ObjectId go) {
  auto* cell = engine().world().GetComponent<PaintingGameImageButtonScript>(go);
  if (!cell) {
    engine().log().Line("ImageID not set for PaintingGameImageButton");
    return;
  }
  // Both ends are included: 0 and 50 go on, -1 and 51 return silently. Nothing is stored here, so
  // the scene opens on the choice saved earlier.
  if (cell->ImageId < 0 || cell->ImageId > 50) return;
  LeaveFor("PaintingGame");
}

eng::Task PaintingGameMenuScript::ButtonClicked_Coroutine() {
  if (eng::AudioSource* s = Sound()) s->Play();
  co_await eng::WaitSeconds(kSoundBeforeLoading);
  LeaveFor("PaintingGame");
}

eng::Task PaintingGameMenuScript::DisplayLevel(std::string levelName) {
  engine().log().Line("PaintingGameImageID DisplayLevel");
  return DisplayLevelSequence(engine(), std::move(levelName));
}

// An overlay handle that finds no object only skips the overlay; the scene change still starts.
void PaintingGameMenuScript::LeaveFor(const char* sceneName) {
  if (eng::GameObject* o = engine().world().Get(Loading)) o->SetActive(true);
  engine().StartCoroutine(*this, DisplayLevel(sceneName));
}

eng::AudioSource* PaintingGameMenuScript::Sound() const { return gameObject().Get<eng::AudioSource>(); }


/*
 * Switches the tracing menu between its letters and digits sides and carries a chosen item over to
 * the tracing scene. ShowSide flips the panels, carousels and switch buttons together, and the
 * active switch button doubles as the record of which side is up. A choice is put in the settings,
 * then a coroutine plays its clip, waits and calls LeaveFor, which raises the overlay and starts
 * the scene change.
 */
#include "menus/TracingGameMenuScript.h"

#include "ads/admobscript.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "menus/TracingGameImageButtonScript.h"
#include "common/DisplayLevel.h"
#include "common/MyGlobals.h"
#include "common/SettingsKeys.h"

namespace {
constexpr double kSoundBeforeLoading = 0.5;  // the item's name is heard before the overlay
// Written by OnRelayout and read by Start; if the two used different keys, a relayout would fall
// back to the letters.
constexpr const char* kCarriedDigits = "TracingGameMenu.digits";
}

void TracingGameMenuScript::Start() {
  if (!AdsOffForRun(engine()) && admobscript::instance) admobscript::instance->DestroyBannerAds();
  if (eng::AudioSource* s = Sound())
    s->SetVolume(engine().settings().GetFloat(keys::SoundVolume, keys::SoundVolumeDefault));
  MyGlobals::currentSceneAlphabetOrDigits = 0;
  // Always the letters, as the value was just set to 0. The carried flag is checked afterwards so
  // that it can override this.
  ShowSide(MyGlobals::currentSceneAlphabetOrDigits == 0);
  // Laid out again for a new screen size: the child stays on the side they were on.
  if (auto it = engine().carried().find(kCarriedDigits); it != engine().carried().end() && it->second) ShowSide(false);
}

void TracingGameMenuScript::OnRelayout(std::map<std::string, int>& carry) {
  const eng::GameObject* toLetters = engine().world().Get(GOSwitchToAlphabets);
  // The button to the letters is active only on the digits side, so its state gives 1 for digits
  // and 0 for letters. A missing button also gives 0.
  carry[kCarriedDigits] = toLetters && toLetters->activeSelf();
}

void TracingGameMenuScript::Update() {
  if (engine().input().backDown()) LeaveFor("MenuScreen");
}

// Each side's objects get opposite states in one pass, so both carousels are never left active
// together. Handles that find no object are skipped.
void TracingGameMenuScript::ShowSide(bool letters) {
  eng::World& world = engine().world();
  auto show = [&world](eng::ObjectId id, bool visible) {
    if (eng::GameObject* o = world.Get(id)) o->SetActive(visible);
  };
  show(AlphabelsPanel, letters);
  show(DigitsPanel, !letters);
  show(GameControllerAlphabets, letters);
  show(GameControllerDigits, !letters);
  show(MenuPanelAlphabets, letters);
  show(GOSwitchToAlphabets, !letters);
  show(MenuPanelDigits, !letters);
  show(GOSwitchToDigits, letters);
}

void TracingGameMenuScript::SwitchToAlphabets() {
  ShowSide(true);
  if (eng::AudioSource* s = Sound()) {
    s->clip = AlphabetsAudio;
    s->Play();
  }
}

void TracingGameMenuScript::SwitchToDigits() {
  ShowSide(false);
  if (eng::AudioSource* s = Sound()) {
    s->clip = DigitsAudio;
    s->Play();
  }
}

void TracingGameMenuScript::OnBackButtonClicked() { LeaveFor("MenuScreen"); }

void TracingGameMenuScript::OnPictureSelected(std::int32_t imgId, eng::ClipId AudioToPlay) {
  engine().settings().SetInt(keys::TracingingGameImageId, imgId);
  // The scene's pictures decode while its name is heard and the overlay shows.
  engine().warmUps().Start("TracingGame");
  // Only sets the clip; the coroutine plays it. A later tap replaces both this clip and the stored
  // id.
  if (eng::AudioSource* s = Sound()) s->clip = AudioToPlay;
  engine().StartCoroutine(*this, ButtonClicked_Coroutine());
}

void TracingGameMenuScript::OnImageButtonClicked(eng::ObjectId go) {
  engine().log().Line("********* OnImageButtonClicked **********");
  auto* item = engine().world().GetComponent<TracingGameImageButtonScript>(go);
  if (!item) return;
  if (item->ImageId < TGID_A || item->ImageId > TGID_10) {
    engine().log().Line("Invalid image id");
    return;
  }
  LeaveFor("TracingGame");
}

eng::Task TracingGameMenuScript::ButtonClicked_Coroutine() {
  if (eng::AudioSource* s = Sound()) s->Play();
  co_await eng::WaitSeconds(kSoundBeforeLoading);
  // The overlay appears only now, after the wait, since LeaveFor is what raises it.
  LeaveFor("TracingGame");
}

// Not a coroutine itself: it returns the sequence's task, which runs once LeaveFor starts it.
eng::Task TracingGameMenuScript::DisplayLevel(std::string levelName) {
  return DisplayLevelSequence(engine(), std::move(levelName));
}

void TracingGameMenuScript::LeaveFor(const char* sceneName) {
  ShowLoading();
  engine().StartCoroutine(*this, DisplayLevel(sceneName));
}

void TracingGameMenuScript::ShowLoading() {
  if (eng::GameObject* o = engine().world().Get(Loading)) o->SetActive(true);
}

eng::AudioSource* TracingGameMenuScript::Sound() const { return gameObject().Get<eng::AudioSource>(); }

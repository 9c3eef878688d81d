#include "shell/MenuScreenCanvasScript.h"

#include "ads/admobscript.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Slider.h"
#include "common/DisplayLevel.h"
#include "common/Enums.h"
#include "shell/PersistentBGMusic.h"
#include "common/SettingsKeys.h"

using Scene = Enums::SceneName;

eng::AudioSource* MenuScreenCanvasScript::OwnSource() const { return gameObject().Get<eng::AudioSource>(); }

// The music is looked up by name each time: it is the kept object of the run,
// whichever scene created it.
eng::AudioSource* MenuScreenCanvasScript::MusicSource() const {
  eng::World& world = engine().world();
  return world.GetComponent<eng::AudioSource>(world.Find(PersistentBGMusic::kObjectName));
}

namespace {
constexpr const char* kCarriedPaneOpen = "MenuScreen.settingsOpen";
}  // namespace

void MenuScreenCanvasScript::Start() {
  if (!AdsOffForRun(engine()) && admobscript::instance) {
    admobscript::instance->InitializemyAds();
    admobscript::instance->DestroyBannerAds();  // the main menu shows no banner of its own
  }
  if (auto* pane = engine().world().Get(GOSettingsCanvas)) pane->SetActive(false);
  IsSettingsActive = false;
  bHasStartedLoadingLevel = false;
  eng::SettingsStore& store = engine().settings();
  if (auto* own = OwnSource()) own->SetVolume(store.GetFloat(keys::SoundVolume, keys::SoundVolumeDefault));
  if (auto* music = engine().world().GetComponent<eng::AudioSource>(BGMusic))
    music->SetVolume(store.GetFloat(keys::MusicVolume, keys::MusicVolumeDefault));
  // Laid out again for a new screen size: an open pane stays open, silently.
  if (auto it = engine().carried().find(kCarriedPaneOpen); it != engine().carried().end() && it->second)
    ShowSettingsPane(true);
}

void MenuScreenCanvasScript::OnRelayout(std::map<std::string, int>& carry) {
  carry[kCarriedPaneOpen] = IsSettingsActive;
}

void MenuScreenCanvasScript::Update() {
  eng::Input& in = engine().input();
  if (in.backDown()) {
    engine().Quit();
    return;
  }
  // A tap beside the pane closes it quietly: no click, the sliders untouched. The
  // tap that opened the pane (pressed and released in this very frame) is not one.
  if (IsSettingsActive && openedInFrame_ != engine().frameCount() && in.pointerDown() &&
      !SanitizePosition(in.pointerPosition()))
    ShowSettingsPane(false);
}

bool MenuScreenCanvasScript::SanitizePosition(eng::Vec2 pos) {
  eng::GameObject* panel = engine().world().Get(SettingsImage);
  if (!panel) return false;
  auto corners = panel->WorldCorners();  // bottom-left, top-left, top-right, bottom-right
  const eng::Camera& camera = engine().camera();
  eng::Vec3 bl = camera.WorldToScreenPoint(corners[0]);
  eng::Vec3 tl = camera.WorldToScreenPoint(corners[1]);
  eng::Vec3 tr = camera.WorldToScreenPoint(corners[2]);
  return bl.x <= pos.x && pos.x <= tr.x && bl.y <= pos.y && pos.y <= tl.y;
}

void MenuScreenCanvasScript::OnTracingGameButtonClicked() { OnGameButton(Enums::ToString(Scene::TracingGameMenu)); }
void MenuScreenCanvasScript::OnPaintingGameButtonClicked() { OnGameButton(Enums::ToString(Scene::PaintingGameMenu)); }
void MenuScreenCanvasScript::OnMatchingGameButtonClicked() { OnGameButton(Enums::ToString(Scene::MatchingGame)); }

void MenuScreenCanvasScript::OnGameButton(const std::string& levelName) {
  if (bHasStartedLoadingLevel) return;  // only the first tap changes the scene
  PlayClick();
  bHasStartedLoadingLevel = true;
  if (auto* overlay = engine().world().Get(Loading)) overlay->SetActive(true);
  engine().warmUps().Start(levelName);  // the scene's first pictures decode while the overlay shows
  DisplayLevel(levelName);
}

void MenuScreenCanvasScript::DisplayLevel(const std::string& levelName) {
  engine().StartCoroutine(*this, DisplayLevelSequence(engine(), levelName));
}

void MenuScreenCanvasScript::OnSettingsButtonClicked() { PaneButton(true); }
void MenuScreenCanvasScript::HideSettings() { PaneButton(false); }

// The settings and close buttons: the sliders show the volumes in use, a click,
// then the pane opens or closes.
void MenuScreenCanvasScript::PaneButton(bool bShow) {
  if (bHasStartedLoadingLevel) return;
  eng::World& world = engine().world();
  eng::SettingsStore& store = engine().settings();
  auto* music = MusicSource();
  auto* own = OwnSource();
  if (auto* s = world.GetComponent<eng::Slider>(MusicSlider))
    s->SetValueWithoutNotify(music ? music->volume() : store.GetFloat(keys::MusicVolume, keys::MusicVolumeDefault));
  if (auto* s = world.GetComponent<eng::Slider>(SoundSlider))
    s->SetValueWithoutNotify(own ? own->volume() : store.GetFloat(keys::SoundVolume, keys::SoundVolumeDefault));
  PlayClick();
  if (bShow) openedInFrame_ = engine().frameCount();
  ShowSettingsPane(bShow);
}

void MenuScreenCanvasScript::ShowSettingsPane(bool bShow) {
  if (bShow) disablelMenuButton();
  else enablelMenuButton();
  if (auto* pane = engine().world().Get(GOSettingsCanvas)) pane->SetActive(bShow);
  IsSettingsActive = bShow;
  // The child is done with the sliders: keep the volumes even if the app is killed now.
  if (!bShow && engine().settings().Dirty()) engine().settings().Save();
}

void MenuScreenCanvasScript::disablelMenuButton() {
  for (eng::ObjectId id : MenuBtns)
    if (auto* b = engine().world().Get(id)) b->SetActive(false);
}

void MenuScreenCanvasScript::enablelMenuButton() {
  for (eng::ObjectId id : MenuBtns)
    if (auto* b = engine().world().Get(id)) b->SetActive(true);
}

void MenuScreenCanvasScript::OnMusicVolumeChanged(float fVolume) {
  if (auto* music = MusicSource()) music->SetVolume(fVolume);
  engine().settings().SetFloat(keys::MusicVolume, fVolume);
}

void MenuScreenCanvasScript::OnSoundVolumeChanged(float fVolume) {
  if (auto* own = OwnSource()) own->SetVolume(fVolume);
  engine().settings().SetFloat(keys::SoundVolume, fVolume);
}

void MenuScreenCanvasScript::PlayClick() {
  if (auto* click = engine().world().GetComponent<eng::AudioSource>(AudioSource)) click->Play();
}

#pragma once
// The main menu: three game buttons that open their scenes behind the loading
// overlay, a settings pane with the music and sound sliders, and the back key that
// ends the application. Lives on the menu's canvas object, which also carries the
// sound source for the button clicks.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "shell/PictureKeeping.h"

namespace eng { class AudioSource; }

class MenuScreenCanvasScript : public eng::Component {
  CC_COMPONENT(MenuScreenCanvasScript)
 public:
  eng::ObjectId GOSettingsCanvas;          // the settings pane; hidden while closed
  bool IsSettingsActive = false;
  bool bHasStartedLoadingLevel = false;    // a game button was tapped: every button is ignored from now on
  eng::ObjectId SettingsImage;             // the pane's panel: taps inside it keep the pane open
  eng::ObjectId AudioSource;               // the object whose sound source plays the click
  eng::ObjectId MusicSlider;
  eng::ObjectId SoundSlider;
  eng::ObjectId BGMusic;                   // the music object of this scene
  eng::ObjectId Loading;
  std::vector<eng::ObjectId> MenuBtns;     // hidden while the pane is open

  void Start() override;
  void Update() override;
  void OnRelayout(std::map<std::string, int>& carry) override;

  void OnTracingGameButtonClicked();
  void OnPaintingGameButtonClicked();
  void OnMatchingGameButtonClicked();
  void OnSettingsButtonClicked();
  void HideSettings();
  void OnMusicVolumeChanged(float fVolume);
  void OnSoundVolumeChanged(float fVolume);

  void ShowSettingsPane(bool bShow);
  void disablelMenuButton();
  void enablelMenuButton();
  bool SanitizePosition(eng::Vec2 pos);  // pos in screen pixels; the panel's border counts as inside
  void DisplayLevel(const std::string& levelName);

 private:
  void OnGameButton(const std::string& levelName);
  void PaneButton(bool bShow);
  void PlayClick();
  eng::AudioSource* OwnSource() const;
  eng::AudioSource* MusicSource() const;

  std::uint64_t openedInFrame_ = ~std::uint64_t(0);  // the frame the settings button opened the pane in
};

// Makes, for a run of the engine, what keeps the pictures; empty: the pane has no
// button for it.
using PictureKeeperFor = std::function<PictureKeeper(eng::Engine&)>;

// Builds the "MenuScreen" scene.
void BuildMenuScreenScene(eng::Engine& e, const PictureKeeperFor& keeperFor = {});

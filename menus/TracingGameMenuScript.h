#pragma once
// The tracing selection menu's controller: shows the letters or the digits side,
// plays the switch announcements and the items' sounds on its own sound source,
// stores the chosen item for the tracing scene and leaves behind the loading
// overlay. Its item table (identifier to character and picture name) is usable
// without a menu object.
#include <cstdint>
#include <string>

#include "common/TracingGameImageID.h"
#include "engine/AudioDevice.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Task.h"

namespace eng {
class AudioSource;
}


class TracingGameMenuScript : public eng::Component {
  CC_COMPONENT(TracingGameMenuScript)
 public:
  // The character of an item: 'A'..'Z', '1'..'9', and '0' standing for 10; a space
  // for anything outside 0 to 35.
  static char16_t GetCharForImageID(std::int32_t imageID) { return tracing_items::CharFor(imageID); }
  // "carousel_001".."carousel_026" for the letters, "carousel_101".."carousel_110"
  // for the digits; empty outside 0 to 35.
  static std::string GetImageNameForImageID(std::int32_t imageID) { return tracing_items::ImageNameFor(imageID); }

  eng::ObjectId MenuPanelAlphabets;      // object of the letters' TracingGameMenuPanelScript
  eng::ObjectId MenuPanelDigits;         // object of the digits' TracingGameMenuPanelScript
  eng::ObjectId GOSwitchToAlphabets;     // visible while the digits are shown
  eng::ObjectId GOSwitchToDigits;        // visible while the letters are shown
  eng::ClipId AlphabetsAudio = 0;
  eng::ClipId DigitsAudio = 0;
  eng::ObjectId GameControllerAlphabets; // the letters carousel
  eng::ObjectId GameControllerDigits;    // the digits carousel
  eng::ObjectId Loading;                 // the loading overlay
  eng::ObjectId AlphabelsPanel;          // background of the letters side
  eng::ObjectId DigitsPanel;             // background of the digits side

  void Start() override;
  void Update() override;
  void OnRelayout(std::map<std::string, int>& carry) override;
  CC_HANDLES(MenuPanelAlphabets, MenuPanelDigits, GOSwitchToAlphabets, GOSwitchToDigits, GameControllerAlphabets,
             GameControllerDigits, Loading, AlphabelsPanel, DigitsPanel)

  void SwitchToAlphabets();
  void SwitchToDigits();
  void OnBackButtonClicked();
  // Stores the choice, plays its sound and opens the tracing scene 1 s later.
  void OnPictureSelected(std::int32_t imgId, eng::ClipId AudioToPlay);
  // Opens the tracing scene on the item chosen last, for a button passing itself.
  void OnImageButtonClicked(eng::ObjectId go);

  eng::Task ButtonClicked_Coroutine();
  eng::Task DisplayLevel(std::string levelName);

 private:
  void ShowSide(bool letters);
  void LeaveFor(const char* sceneName);
  void ShowLoading();
  eng::AudioSource* Sound() const;
};

#pragma once
// The picture menu's controller: plays a chosen picture's sound, stores the
// choice for the painting scene and opens it behind the loading overlay; the
// back key and the back button return to the main menu. Its picture table is
// usable without a menu object.
#include <cstdint>
#include <string>

#include "common/PaintingGameImageID.h"
#include "engine/AudioDevice.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Task.h"

namespace eng {
class AudioSource;
}

class PaintingGameMenuScript : public eng::Component {
  CC_COMPONENT(PaintingGameMenuScript)
 public:
  // "None", "airplane" ... "MoreToCome"; outside 0 to 53 the empty name, and
  // "Image ID not found" in `log` when one is given.
  static std::string GetImageNameForImageID(std::int32_t imageID, eng::Log* log = nullptr) {
    return painting_items::ImageNameFor(imageID, log);
  }

  static constexpr double kSoundBeforeLoading = 1.0;  // seconds the picture's name is heard

  eng::ObjectId Loading;  // the loading overlay, hidden until a scene change starts

  void Start() override;
  void Update() override;
  CC_HANDLES(Loading)

  void OnPictureSelected(std::int32_t imgId, eng::ClipId AudioToPlay);
  void OnBackButtonClicked();
  void OnImageButtonClicked(eng::ObjectId go);
  void OnHorizontalSwipe(float fVal) {}
  void OnSwipeLeft(float fVal) {}
  void OnRightSwipe(float fVal) {}
  eng::Task DisplayLevel(std::string levelName);

 private:
  eng::Task ButtonClicked_Coroutine();
  void LeaveFor(const char* sceneName);
  eng::AudioSource* Sound() const;
};

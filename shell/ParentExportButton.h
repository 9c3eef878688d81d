#pragma once
// The settings pane's way for a parent to keep the pictures without a terminal:
// holding the button for kHoldSeconds saves every painting and tracing as picture
// files (the game's `keepPictures`, run by PictureKeeping off the main thread,
// so leaving the menu never waits for it) and the pane says where in one line. A
// short tap, or a finger that slides off, does nothing, so a small child tapping
// around the pane never sets it off.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "shell/PictureKeeping.h"

class ParentExportButton : public eng::Component {
  CC_COMPONENT(ParentExportButton)
 public:
  static constexpr float kHoldSeconds = 3;

  PictureKeeper keepPictures;  // set by the scene's builder
  eng::ObjectId Status;        // the label that says what is happening
  eng::ObjectId Title;         // the pane's title, hidden while the status shows

  void Update() override;
  void OnDisable() override;
  float held() const { return held_; }
  // An export is running, or has ended with a line not shown yet.
  bool saving() const;

 private:
  void Show(const std::string& line);
  void Follow();
  void Finish(PictureKeeping& keeping);
  bool FingerOnButton() const;

  float held_ = -1;  // seconds the current press has lasted; -1 without one
  bool savingShown_ = false;
};

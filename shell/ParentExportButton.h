#pragma once
// The settings pane's way for a parent to keep the pictures without a terminal:
// holding the button for kHoldSeconds saves every painting and tracing as picture
// files (the game's `keepPictures`, run off the main thread) and the pane says
// where in one line. A short tap, or a finger that slides off, does nothing, so a
// small child tapping around the pane never sets it off.
#include <functional>
#include <future>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

// Keeps the pictures and returns the one line that says what it did. It is given
// the data folder, the assets folder and the screen, and must not touch the engine.
using PictureKeeper = std::function<std::string()>;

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
  bool saving() const { return saving_.valid(); }

 private:
  void Show(const std::string& line);
  void Follow();
  void Finish();
  bool FingerOnButton() const;

  float held_ = -1;  // seconds the current press has lasted; -1 without one
  std::shared_future<std::string> saving_;
};

#include "shell/ParentExportButton.h"

#include <algorithm>
#include <chrono>

#include "engine/Engine.h"
#include "engine/UiText.h"

void ParentExportButton::Update() {
  if (saving_.valid()) Finish();
  else Follow();
}

void ParentExportButton::OnDisable() {
  if (held_ >= 0 && !saving_.valid()) Show("");
  held_ = -1;
}

bool ParentExportButton::FingerOnButton() const {
  const eng::Input& in = engine().input();
  return engine().ScreenRectOf(objectId()).Contains(in.pointerPosition());
}

// A press must start on the button and stay on it for the whole hold.
void ParentExportButton::Follow() {
  const eng::Input& in = engine().input();
  if (in.pointerDown() && FingerOnButton()) {
    held_ = 0;
    Show("Keep holding to save the pictures...");
    return;
  }
  if (held_ < 0) return;
  if (!in.pointerHeld() || in.pointerUp() || !FingerOnButton()) {
    held_ = -1;
    Show("");
    return;
  }
  held_ += engine().deltaTime();
  if (held_ < kHoldSeconds || !keepPictures) return;
  held_ = -1;
  Show("Saving the pictures...");
  saving_ = std::async(eng::kOwnThread, keepPictures).share();
}

void ParentExportButton::Finish() {
  // Still running on its thread; where there are no threads it runs here, now.
  if (saving_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return;
  std::string line;
  try {
    line = saving_.get();
  } catch (const std::exception& e) {
    line = std::string("The pictures could not be saved: ") + e.what();
  }
  saving_ = {};
  std::string logged = line;
  std::replace(logged.begin(), logged.end(), '\n', ' ');
  engine().log().Line("ExportButton: " + logged);
  Show(line);
}

// The status replaces the pane's title while it has something to say.
void ParentExportButton::Show(const std::string& line) {
  eng::World& world = engine().world();
  if (auto* text = world.GetComponent<eng::UiText>(Status)) text->text = line;
  if (eng::GameObject* status = world.Get(Status)) status->SetActive(!line.empty());
  if (eng::GameObject* title = world.Get(Title)) title->SetActive(line.empty());
}

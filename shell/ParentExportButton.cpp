#include "shell/ParentExportButton.h"

#include "engine/Engine.h"
#include "engine/UiText.h"

bool ParentExportButton::saving() const {
  const PictureKeeping* k = PictureKeeping::Find(engine());
  return k && (k->running() || k->hasResult());
}

void ParentExportButton::Update() {
  if (saving()) Finish(*PictureKeeping::Find(engine()));
  else Follow();
}

void ParentExportButton::OnDisable() {
  if (held_ >= 0 && !saving()) Show("");
  held_ = -1;
  savingShown_ = false;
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
  PictureKeeping::Of(engine()).Begin(keepPictures);
}

// While the export runs (started here, or before the menu was left and opened
// again) the pane says so; then it shows the export's line, which PictureKeeping
// has logged.
void ParentExportButton::Finish(PictureKeeping& keeping) {
  if (keeping.running()) {
    if (!savingShown_) Show("Saving the pictures...");
    savingShown_ = true;
    return;
  }
  savingShown_ = false;
  if (std::optional<std::string> line = keeping.TakeResult()) Show(*line);
}

// The status replaces the pane's title while it has something to say.
void ParentExportButton::Show(const std::string& line) {
  eng::World& world = engine().world();
  if (auto* text = world.GetComponent<eng::UiText>(Status)) text->text = line;
  if (eng::GameObject* status = world.Get(Status)) status->SetActive(!line.empty());
  if (eng::GameObject* title = world.Get(Title)) title->SetActive(line.empty());
}

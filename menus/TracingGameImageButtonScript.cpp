#include "menus/TracingGameImageButtonScript.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "menus/TracingGameMenuPanelScript.h"

void TracingGameImageButtonScript::OnTracingGameMenuButtonClicked() {
  auto* panel = engine().world().GetComponent<::TracingGameMenuPanelScript>(TracingGameMenuPanelScript);
  if (!panel) {
    engine().log().Warn("TracingGameImageButtonScript \"" + gameObject().name() + "\" has no panel; the tap is dropped");
    return;
  }
  panel->OnImageSelected(ImageId, ImageAudio);
  ShowChosen();
}

// The chosen card stays dipped while its name is heard, until its scene opens;
// a card chosen after it takes that over.
void TracingGameImageButtonScript::ShowChosen() {
  eng::World& world = engine().world();
  if (eng::GameObject* strip = world.Get(gameObject().parent()))
    for (eng::ObjectId card : strip->children())
      if (auto* b = world.GetComponent<eng::Button>(card)) b->latched = false;
  if (auto* b = gameObject().Get<eng::Button>()) b->latched = true;
}

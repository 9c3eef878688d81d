#include "menus/TracingGameImageButtonScript.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "menus/TracingGameMenuPanelScript.h"

void TracingGameImageButtonScript::OnTracingGameMenuButtonClicked() {
  auto* panel = engine().world().GetComponent<::TracingGameMenuPanelScript>(TracingGameMenuPanelScript);
  if (!panel) {
    engine().log().Line("TracingGameImageButtonScript \"" + gameObject().name() + "\" has no panel; the tap is dropped");
    return;
  }
  panel->OnImageSelected(ImageId, ImageAudio);
  // The chosen card stays dipped while its name is heard, until its scene opens.
  if (auto* b = gameObject().Get<eng::Button>()) b->latched = true;
}

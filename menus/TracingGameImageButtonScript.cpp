#include "menus/TracingGameImageButtonScript.h"

#include "engine/Engine.h"
#include "menus/TracingGameMenuPanelScript.h"

void TracingGameImageButtonScript::OnTracingGameMenuButtonClicked() {
  auto* panel = engine().world().GetComponent<::TracingGameMenuPanelScript>(TracingGameMenuPanelScript);
  if (!panel) {
    engine().log().Warn("TracingGameImageButtonScript \"" + gameObject().name() + "\" has no panel; the tap is dropped");
    return;
  }
  panel->OnImageSelected(ImageId, ImageAudio);
}

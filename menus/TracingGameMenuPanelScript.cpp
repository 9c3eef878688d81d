/*
 * Passes an item's id and clip unchanged to the menu controller its handle points to; without a
 * controller the choice is dropped with a warning.
 */
#include "menus/TracingGameMenuPanelScript.h"

#include "engine/Engine.h"
#include "menus/TracingGameMenuScript.h"

void TracingGameMenuPanelScript::OnImageSelected(std::int32_t imgId, eng::ClipId AudioToPlay) {
  auto* menu = engine().world().GetComponent<::TracingGameMenuScript>(TracingGameMenuScript);
  if (!menu) {
    engine().log().Warn("TracingGameMenuPanelScript has no menu controller; the choice is dropped");
    return;
  }
  menu->OnPictureSelected(imgId, AudioToPlay);
}

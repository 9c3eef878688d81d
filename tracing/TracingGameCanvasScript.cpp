/*
 * Loads the tracing menu's scene when an update finds the back key down.
 */
#include "tracing/TracingGameCanvasScript.h"

#include "engine/Engine.h"
#include "common/Enums.h"

void TracingGameCanvasScript::Update() {
  if (engine().input().backDown()) engine().LoadScene(Enums::ToString(Enums::SceneName::TracingGameMenu));
}

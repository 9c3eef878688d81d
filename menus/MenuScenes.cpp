/*
 * Ties each selection menu's scene name to its builder function, and files the painting menu's
 * warm-up under that same name.
 */
#include "menus/MenuScenes.h"

#include "engine/Engine.h"
#include "menus/PaintingGameMenuPanelScript.h"
#include "menus/PaintingGameMenuScene.h"
#include "menus/TracingGameMenuScene.h"

void RegisterMenuScenes(eng::Engine& e) {
  e.RegisterScene("TracingGameMenu", BuildTracingGameMenuScene);
  e.RegisterScene("PaintingGameMenu", BuildPaintingGameMenuScene);
  // WarmUp is static, so it can list the first pictures before a grid object exists.
  e.warmUps().Register("PaintingGameMenu", PaintingGameMenuPanelScript::WarmUp);
}

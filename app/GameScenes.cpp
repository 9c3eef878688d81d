#include "app/GameScenes.h"

#include "engine/Engine.h"
#include "menus/PaintingGameMenuScene.h"
#include "menus/TracingGameMenuScene.h"
#include "painting/PaintingScenes.h"
#include "common/Enums.h"
#include "shell/MenuScreenCanvasScript.h"
#include "shell/PlaceholderScene.h"
#include "shell/SplashScreen.h"
#include "tracing/TracingGameScene.h"

void RegisterGameScenes(eng::Engine& e) {
  e.RegisterScene(kSplashSceneName, BuildSplashScene);
  using S = Enums::SceneName;
  for (S s : {S::MenuScreen, S::MatchingGame, S::PaintingGame, S::PaintingGameMenu, S::TracingGame,
              S::TracingGameMenu}) {
    std::string name = Enums::ToString(s);
    e.RegisterScene(name, [name](eng::Engine& engine) { BuildPlaceholderScene(engine, name); });
  }
  // Scenes that are built replace their stand-ins here.
  e.RegisterScene("TracingGame", BuildTracingGameScene);
  e.RegisterScene("MenuScreen", BuildMenuScreenScene);
  e.RegisterScene("TracingGameMenu", BuildTracingGameMenuScene);
  RegisterPaintingMenuScenes(e);
  RegisterPaintingScenes(e);
}

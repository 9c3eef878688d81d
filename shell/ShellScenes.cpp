#include "shell/ShellScenes.h"

#include "common/Enums.h"
#include "engine/Engine.h"
#include "shell/KeptObjects.h"
#include "shell/MenuScreenCanvasScript.h"
#include "shell/PlaceholderScene.h"
#include "shell/SplashScreen.h"

void RegisterShellScenes(eng::Engine& e, PictureKeeperFor keeperFor) {
  RegisterShellKeptObjects(e);
  e.RegisterScene(kSplashSceneName, BuildSplashScene);
  // The lambda keeps its own copy of keeperFor, since the parameter does not outlive this call.
  e.RegisterScene(Enums::ToString(Enums::SceneName::MenuScreen),
                  [keeperFor](eng::Engine& engine) { BuildMenuScreenScene(engine, keeperFor); });
}

void RegisterPlaceholderScenes(eng::Engine& e) {
  using S = Enums::SceneName;
  for (S s : {S::MenuScreen, S::MatchingGame, S::PaintingGame, S::PaintingGameMenu, S::TracingGame,
              S::TracingGameMenu}) {
    std::string name = Enums::ToString(s);
    // Captured by value: name lasts only for one turn of the loop.
    e.RegisterScene(name, [name](eng::Engine& engine) { BuildPlaceholderScene(engine, name); });
  }
}

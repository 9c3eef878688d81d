// The composition root: every subsystem registers its own scenes and its kept
// objects here, so a new activity is one folder and one line below.
#include "app/GameScenes.h"

#include "app/Export.h"
#include "ads/admobscript.h"
#include "common/SettingsKeys.h"
#include "common/Enums.h"
#include "engine/Engine.h"
#include "matching/MatchingScenes.h"
#include "menus/MenuScenes.h"
#include "painting/PaintingScenes.h"
#include "shell/ShellScenes.h"
#include "tracing/TracingScenes.h"

void RegisterGameScenes(eng::Engine& e) {
  keys::DeclareRanges(e.settings());
  RegisterPlaceholderScenes(e);  // the scenes registered next replace their stand-ins
  RegisterShellScenes(e, KeepPicturesFor);  // with the background music, kept for the whole run
  RegisterAds(e);                // the ad controller, kept for the whole run
  RegisterMenuScenes(e);
  RegisterTracingScenes(e);
  RegisterPaintingScenes(e);
  RegisterMatchingScenes(e);
}

std::vector<std::string> GameSceneNames() {
  std::vector<std::string> names{kSplashSceneName};
  using S = Enums::SceneName;
  for (S s : {S::MenuScreen, S::MatchingGame, S::PaintingGame, S::PaintingGameMenu, S::TracingGame, S::TracingGameMenu})
    names.push_back(Enums::ToString(s));
  return names;
}

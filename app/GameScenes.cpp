// The composition root: every subsystem registers its own scenes here, so a new
// activity is one folder and one line below.
#include "app/GameScenes.h"

#include "engine/Engine.h"
#include "matching/MatchingScenes.h"
#include "menus/MenuScenes.h"
#include "shell/ShellScenes.h"
#include "tracing/TracingScenes.h"

void RegisterGameScenes(eng::Engine& e) {
  RegisterPlaceholderScenes(e);  // the scenes registered next replace their stand-ins
  RegisterShellScenes(e);
  RegisterMenuScenes(e);
  RegisterTracingScenes(e);
  RegisterMatchingScenes(e);
}

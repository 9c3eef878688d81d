/*
 * Ties the scene name taken from the shared enum to its builder function.
 */
#include "matching/MatchingScenes.h"

#include "common/Enums.h"
#include "engine/Engine.h"
#include "matching/MatchingGameScene.h"

void RegisterMatchingScenes(eng::Engine& e) {
  e.RegisterScene(Enums::ToString(Enums::SceneName::MatchingGame), BuildMatchingGameScene);
}

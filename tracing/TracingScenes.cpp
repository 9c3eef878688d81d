/*
 * Puts the tracing scene's builder and its warm-up under one shared name.
 */
#include "tracing/TracingScenes.h"

#include "engine/Engine.h"
#include "tracing/TracingGameScene.h"

void RegisterTracingScenes(eng::Engine& e) {
  e.RegisterScene("TracingGame", BuildTracingGameScene);
  e.warmUps().Register("TracingGame", TracingGameWarmUp);
}

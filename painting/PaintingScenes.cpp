/*
 * Ties the scene's builder and its warm-up to one name.
 */
#include "painting/PaintingScenes.h"

#include "painting/PaintingGameScene.h"

void RegisterPaintingScenes(eng::Engine& e) {
  e.RegisterScene("PaintingGame", BuildPaintingGameScene);
  e.warmUps().Register("PaintingGame", PaintingGameWarmUp);
}

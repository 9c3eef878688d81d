#include "shell/KeptObjects.h"

#include "engine/Engine.h"

void CreateKeptObjects(eng::Engine& e) {
  // The music object and the ad controller are added here as they are built.
  (void)e;
}

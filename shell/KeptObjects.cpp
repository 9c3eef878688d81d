/*
 * Registers the music's maker under its object name, and creates whichever registered objects are
 * missing.
 */
#include "shell/KeptObjects.h"

#include "engine/Engine.h"
#include "shell/PersistentBGMusic.h"

void RegisterShellKeptObjects(eng::Engine& e) {
  e.kept().Register(PersistentBGMusic::kObjectName, [](eng::Engine& engine) { MakeBackgroundMusic(engine); });
}

void CreateKeptObjects(eng::Engine& e) { e.kept().CreateMissing(); }

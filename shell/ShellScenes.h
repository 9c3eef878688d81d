#pragma once
#include "shell/MenuScreenCanvasScript.h"

// The shell's scenes (the splash screen and "MenuScreen") and its kept object,
// the background music. `keeperFor`: how the settings pane keeps the pictures.
void RegisterShellScenes(eng::Engine& e, PictureKeeperFor keeperFor = {});
// Stand-ins for every scene that has no builder yet, so every scene
// name leads somewhere while an activity is being built.
void RegisterPlaceholderScenes(eng::Engine& e);

#pragma once
namespace eng { class Engine; }

// The shell's scenes (the splash screen and "MenuScreen") and its kept object,
// the background music.
void RegisterShellScenes(eng::Engine& e);
// Stand-ins for every scene that has no builder yet, so every scene
// name leads somewhere while an activity is being built.
void RegisterPlaceholderScenes(eng::Engine& e);

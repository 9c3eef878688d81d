#pragma once
namespace eng { class Engine; }

// Registers the shell's object that lives for the whole run: the background music.
void RegisterShellKeptObjects(eng::Engine& e);

// Creates the run's kept objects that every subsystem registered (the music, the
// ad controller) if they do not exist yet. The splash scene calls it, so they are
// there before the main menu first starts.
void CreateKeptObjects(eng::Engine& e);

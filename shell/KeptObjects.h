#pragma once
namespace eng { class Engine; }

// Creates the objects that live for the whole run (the background music and the
// ad controller) if they do not exist yet. The splash scene calls it, so they are
// there before the main menu first starts.
void CreateKeptObjects(eng::Engine& e);

#pragma once
namespace eng { class Engine; }

// Registers every scene of the game by name.
void RegisterGameScenes(eng::Engine& e);

#pragma once
namespace eng { class Engine; }

// Registers every scene of the game by name, and the objects kept for the whole run.
void RegisterGameScenes(eng::Engine& e);

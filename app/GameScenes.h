#pragma once
#include <string>
#include <vector>

namespace eng { class Engine; }

// Registers every scene of the game by name, and the objects kept for the whole run.
void RegisterGameScenes(eng::Engine& e);
// The names RegisterGameScenes registers: the splash scene and every SceneName that is a scene.
std::vector<std::string> GameSceneNames();

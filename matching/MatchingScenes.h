#pragma once
namespace eng {
class Engine;
}

// Registers the matching game's scene, "MatchingGame".
void RegisterMatchingScenes(eng::Engine& e);

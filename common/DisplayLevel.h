#pragma once
// The delayed scene change behind the loading overlay: the caller has just shown
// the overlay; the sequence waits so it is seen, then loads the scene.
#include <string>

#include "engine/Engine.h"
#include "engine/Task.h"

inline constexpr double kDisplayLevelWait = 0.5;

eng::Task DisplayLevelSequence(eng::Engine& e, std::string levelName);

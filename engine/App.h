#pragma once
// The game's executable around the engine: command-line options, the real window
// loop and the headless loop with fixed 1/60 s frames and optional scripted play.
#include <functional>
#include <optional>
#include <string>

#include "engine/Engine.h"

namespace eng {

struct AppOptions {
  AppOptions() { desc.headless = false; }
  EngineDesc desc;
  std::string playFile;     // --play
  std::string recordFile;   // --record: every frame's input, as a scenario
  long maxFrames = -1;      // --frames: stop after this many frames (headless)
  std::string startScene;   // --scene: start here instead of the first scene
  bool seeded = false;
};

// nullopt with a message for bad options; `help` set for --help.
std::optional<AppOptions> ParseArgs(int argc, char** argv, std::string* error, bool* help);
const char* UsageText();

struct GameDefinition {
  std::function<void(Engine&)> registerScenes;
  std::string firstScene;
};

// Runs the game; the exit code: 0 normal end or scenario complete, 1 a failed
// expectation or a start-up failure, 2 a malformed scenario or no assets folder.
int RunApp(const AppOptions& options, const GameDefinition& game, Log& log);

}  // namespace eng

#pragma once
// The game's executable around the engine: command-line options, the real window
// loop and the headless loop with fixed 1/60 s frames and optional scripted play.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/LogSetup.h"
#include "engine/Monkey.h"

namespace eng {

struct AppOptions {
  AppOptions() { desc.headless = false; }
  EngineDesc desc;
  std::string playFile;     // --play
  std::string recordFile;   // --record: every frame's input, as a scenario
  long maxFrames = -1;      // --frames: stop after this many frames (headless)
  std::string startScene;   // --scene: start here instead of the first scene
  long monkeyEvents = -1;   // --monkey: a random-input run of this many gestures
  bool seeded = false;
  bool sized = false;       // --size given: the window neither opens at nor keeps the last run's size
  bool verbose = false;     // --verbose: every log line on the terminal too
  std::string logFile;      // --log: the log file instead of the per-user one
  std::string exportDir;    // --export: write the pictures into this folder and stop
};

// nullopt with a message for bad options; `help` set for --help.
std::optional<AppOptions> ParseArgs(int argc, char** argv, std::string* error, bool* help);
const char* UsageText();  // every option: a family's first, then development and testing

// Where this run's log goes (LogSetup.h), from its options and the environment.
LogPlan PlanLogFor(const AppOptions& options);

struct GameDefinition {
  std::function<void(Engine&)> registerScenes;
  std::string firstScene;
  MonkeyRules monkey;  // what the random-input run must respect and check
  std::vector<std::string> scenes;  // every scene name, to refuse a bad --scene before a window opens
  // Which files of the data folder belong to one drawing, for moving an earlier
  // version's folder (see DataFolderMove.h); null: every file on its own.
  std::function<std::string(const std::string&)> dataFileGroup;
};

// Runs the game; the exit code: 0 normal end, scenario complete or a monkey run
// whose invariants all held, 1 a failed expectation, a broken invariant or a
// start-up failure, 2 a malformed scenario or no assets folder.
int RunApp(const AppOptions& options, const GameDefinition& game, Log& log);

}  // namespace eng

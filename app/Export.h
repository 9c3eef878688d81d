#pragma once
// Keeping the pictures: every painted picture and every tracing as a PNG file in a
// folder of the family's choosing, read from the data folder without changing it
// (so it runs beside a running game). Each version of a drawing gets a file of its
// own, named from the picture and character tables and the day it last changed
// (ExportNames.h); a hidden list there records what the game wrote, nothing
// already there is ever written over, and each file is written atomically.
#include <filesystem>
#include <functional>
#include <stop_token>
#include <string>

#include "engine/App.h"
#include "ui/Units.h"

struct ExportRequest {
  std::filesystem::path dataDir;    // the game's data folder
  std::filesystem::path assetsDir;  // where the line art and the guide characters are
  std::filesystem::path folder;     // where the pictures go; made if missing
  ui::Units screen;                 // the screen the tracings were laid out on
  std::stop_token stop;             // asked: the export ends after the picture in hand
  // An earlier version's folder still to join the data folder at the game's next
  // start (empty: none): its drawings are exported too, as they will be known then.
  std::filesystem::path earlierFolder;
};

struct ExportSummary {
  int paintings = 0;  // painted pictures written
  int tracings = 0;   // traced characters written
  int unchanged = 0;  // pictures an earlier export wrote there of the drawing as it is now
  int failed = 0;     // drawings that could not be read, or files that could not be written
  bool stopped = false;  // asked to stop before every drawing was looked at
  std::string problem;   // why nothing could be exported at all (a folder that may not be used)
  std::string folder;
  std::string Line() const;  // the one line that says what happened
  // The same for the screen, short: "Saved 2 paintings and 1 tracing in" and, on a
  // line of its own, the folder (under `home` as "~/...").
  std::string ScreenText(const std::filesystem::path& home) const;
};

ExportSummary ExportPictures(const ExportRequest& request, eng::Log& log);

// `crayon-corner --export DIR`: the export, its summary on standard output; exit
// code 0, or 1 when anything could not be read or written.
int RunExport(const eng::AppOptions& options, eng::Log& log);

// What the settings pane's parent button runs: the export of this engine's data
// folder to the family's pictures folder, on the screen the game has now. It keeps
// copies of what it needs, so it runs on a worker thread without the engine, and
// stops after the picture in hand when its stop token is asked.
std::function<std::string(std::stop_token)> KeepPicturesFor(eng::Engine& e);

// The family's pictures folder for the game: $XDG_PICTURES_DIR (from the environment
// or ~/.config/user-dirs.dirs), else ~/Pictures, then "Crayon Corner".
std::filesystem::path FamilyPicturesFolder(const char* home, const char* xdgConfigHome, const char* xdgPictures);

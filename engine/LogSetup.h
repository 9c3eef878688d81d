#pragma once
// Where the log goes. A game in a window keeps the terminal quiet: every line goes
// to a log file in the per-user state folder, and the terminal shows only notices
// and warnings, unless --verbose. The previous run's file is kept beside it, so the
// folder holds at most two runs, each cut off at kMaxLogFileBytes. Headless runs
// (tests, tools, the random-input run) print every line, as their callers read them
// there, and write a file only when --log names one.
#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/Log.h"

namespace eng {

constexpr std::size_t kMaxLogFileBytes = 4u << 20;

struct LogPlan {
  bool echoAll = true;         // every line to the terminal, not only notices and warnings
  std::filesystem::path file;  // empty: no log file
  bool keepPrevious = false;   // the default file: the previous run's is kept as FILE.1
};

// $XDG_STATE_HOME/crayon-corner/crayon-corner.log (an unset or relative
// XDG_STATE_HOME means ~/.local/state); empty when neither gives a folder.
std::filesystem::path DefaultLogFile(const char* xdgStateHome, const char* home);

LogPlan PlanLog(bool headless, bool verbose, const std::filesystem::path& logFile, const char* xdgStateHome,
                const char* home);

// Applies the plan to `log`. A file named on the command line that cannot be written
// is a problem for the caller to refuse ("" when all is well); a default file that
// cannot be written is one warning, and the game carries on without it.
std::string StartLog(const LogPlan& plan, Log& log);

}  // namespace eng

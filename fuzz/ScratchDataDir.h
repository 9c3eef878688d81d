// A fuzz target's own data folder under the temporary directory, named for the
// target and the process, with a quiet log; the folder is removed when the
// process exits.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/DataDir.h"
#include "engine/Log.h"

namespace fuzzing {

inline eng::Log& QuietLog() {
  static eng::Log log;
  log.SetEcho(false);
  return log;
}

// `tag` names the target, e.g. "settings"; every call with one tag gives one folder.
inline eng::DataDir& ScratchDataDir(const std::string& tag) {
  static const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("cc-fuzz-" + tag + "-" + std::to_string(getpid()));
  static eng::DataDir dir(root, QuietLog());
  static const bool cleanup = std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }) == 0;
  (void)cleanup;
  return dir;
}

}  // namespace fuzzing

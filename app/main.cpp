// Crayon Corner: the game's executable.
#include <cstdio>
#include <string_view>
#include <string>

#include "engine/App.h"
#include "common/Enums.h"
#include "app/DataFiles.h"
#include "app/Export.h"
#include "app/GameScenes.h"
#include "app/MonkeyChecks.h"
#include "app/WindowIcon.h"

#ifndef CC_VERSION
// Has to be a string literal, because main joins it to the program's name at compile time.
#define CC_VERSION "unknown"
#endif

namespace {

bool AskedForVersion(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--version") return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Looked for before ParseArgs, so --version answers whatever else is on the command line.
  if (AskedForVersion(argc, argv)) {
    std::puts("crayon-corner " CC_VERSION);
    return 0;
  }
  std::string error;
  bool help = false;
  auto options = eng::ParseArgs(argc, argv, &error, &help);
  if (help) {
    std::fputs(eng::UsageText(), stdout);
    return 0;
  }
  // Tested after help, so a request for help is never reported as an error; 2 keeps a bad command
  // line apart from a failed export's 1.
  if (!options) {
    std::fprintf(stderr, "crayon-corner: %s\n(crayon-corner --help lists the options)\n", error.c_str());
    return 2;
  }
  eng::Log log;
  // Returns before RunApp, so an export registers no scenes and starts no game.
  if (!options->exportDir.empty()) return RunExport(*options, log);
  options->desc.appId = CC_APP_ID;
  options->desc.iconPng = WindowIconPng();
  return eng::RunApp(*options,
                     {RegisterGameScenes, kSplashSceneName, GameMonkeyRules(), GameSceneNames(), DataFileGroup}, log);
}

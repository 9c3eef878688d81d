// Crayon Corner: the game's executable.
#include <cstdio>
#include <string>

#include "engine/App.h"
#include "common/Enums.h"
#include "app/GameScenes.h"
#include "app/MonkeyChecks.h"

int main(int argc, char** argv) {
  std::string error;
  bool help = false;
  auto options = eng::ParseArgs(argc, argv, &error, &help);
  if (help) {
    std::fputs(eng::UsageText(), stdout);
    return 0;
  }
  if (!options) {
    std::fprintf(stderr, "crayon-corner: %s\n%s", error.c_str(), eng::UsageText());
    return 2;
  }
  eng::Log log;
  return eng::RunApp(*options, {RegisterGameScenes, kSplashSceneName, GameMonkeyRules()}, log);
}

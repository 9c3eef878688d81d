/*
 * Turns a scene enumerator into the text that scene changes pass. The switch has no default, and a
 * value outside the enumerators ends up as "NONE" too.
 */
#include "common/Enums.h"

std::string Enums::ToString(SceneName name) {
  switch (name) {
    case SceneName::MenuScreen: return "MenuScreen";
    case SceneName::MatchingGame: return "MatchingGame";
    case SceneName::PaintingGame: return "PaintingGame";
    case SceneName::PaintingGameMenu: return "PaintingGameMenu";
    case SceneName::TracingGame: return "TracingGame";
    case SceneName::TracingGameMenu: return "TracingGameMenu";
    case SceneName::Loading: return "Loading";
    case SceneName::NONE: return "NONE";
  }
  return "NONE";
}

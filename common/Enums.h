#pragma once
// The catalogue of scene names. Scene changes pass the name as text, spelled
// exactly as the enumerator.
#include <string>

class Enums {
 public:
  enum class SceneName {
    MenuScreen = 0,
    MatchingGame = 1,
    PaintingGame = 2,
    PaintingGameMenu = 3,
    TracingGame = 4,
    TracingGameMenu = 5,
    Loading = 6,  // not a scene: the loading overlay inside the menu scenes
    NONE = 7,
  };
  static std::string ToString(SceneName name);
};

// The first scene of the build; it is never loaded by name from the game.
inline constexpr const char* kSplashSceneName = "SplashScreen";

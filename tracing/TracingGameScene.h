#pragma once
#include <vector>

#include "engine/WarmUps.h"

// Builds the "TracingGame" scene: the drawing board with the character's picture,
// its label card, the pencil toolbar and the buttons around the board.
void BuildTracingGameScene(eng::Engine& e);

// What the scene draws first, for the character in the settings, at the sizes it
// will be drawn at on this screen: decoded while the loading overlay before it shows.
std::vector<eng::WarmUpPicture> TracingGameWarmUp(eng::Engine& e);

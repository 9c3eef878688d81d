#pragma once
// What the random-input run checks in this game after every gesture, and where it
// must not press the back key (the main menu, where it ends the game).
#include "engine/Monkey.h"

eng::MonkeyRules GameMonkeyRules();

/*
 * Defines the process-wide values and their reset. Each starting value is written twice, at its
 * definition and in ResetForNewProcess, and the two must agree.
 */
#include "common/MyGlobals.h"

std::array<eng::ObjectId, 27> MyGlobals::ButtonsArray{};
std::int32_t MyGlobals::currentPositionOfScrollView = 1;
std::int32_t MyGlobals::currentPositionOfScrollViewAlphabets = 0;
std::int32_t MyGlobals::currentPositionOfScrollViewDigits = 0;
std::int32_t MyGlobals::currentSceneAlphabetOrDigits = 0;

void MyGlobals::ResetForNewProcess() {
  ButtonsArray.fill({});
  currentPositionOfScrollView = 1;
  currentPositionOfScrollViewAlphabets = 0;
  currentPositionOfScrollViewDigits = 0;
  currentSceneAlphabetOrDigits = 0;
}

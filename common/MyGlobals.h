#pragma once
// Process-wide values that carry choices from one scene to the next. They live
// as long as the process and are never stored on disk.
#include <array>
#include <cstdint>

#include "engine/Handle.h"

class MyGlobals {
 public:
  // The painting grid's first-row buttons, one per column, for its carousel.
  static std::array<eng::ObjectId, 27> ButtonsArray;
  static std::int32_t currentPositionOfScrollView;
  static std::int32_t currentPositionOfScrollViewAlphabets;
  static std::int32_t currentPositionOfScrollViewDigits;
  static std::int32_t currentSceneAlphabetOrDigits;

  // Back to the values of a fresh process (tests play several runs in one).
  static void ResetForNewProcess();
};

/*
 * The coroutine owns its copy of levelName across the wait; the engine must outlive it.
 */
#include "common/DisplayLevel.h"

eng::Task DisplayLevelSequence(eng::Engine& e, std::string levelName) {
  co_await eng::WaitSeconds(kDisplayLevelWait);
  e.LoadScene(levelName);
}

#pragma once
// A random-input run: N gestures a child might make (taps, mostly on buttons,
// drags, quick double taps, long presses, flicks, a second finger, the back key,
// pauses), pushed through the engine's input queue frame by frame, with the
// invariants checked after every gesture. The same seed and screen size give the
// same run on every machine. See docs/reliability.md.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Renderer.h"

namespace eng {

class Engine;

struct MonkeyRules {
  // Scenes where the back key ends the game; the monkey never presses it there.
  std::set<std::string> noBackScenes;
  // The game's own invariants, after every gesture: "" when they hold, else what broke.
  std::function<std::string(Engine&)> check;
  // After a frame that left the scene `left` for another: the game's checks of
  // that way out ("" when they hold). They may play frames of their own (open
  // the scene left again, say), so a recorded run leaves them out.
  std::function<std::string(Engine&, const std::string& left)> checkWayOut;
  // After the last gesture of a run that held: the checks of the way the game
  // leaves the scene it ends in.
  std::function<std::string(Engine&)> checkEnd;
  // Called once before the first gesture (a data folder near its limits, say).
  std::function<void(Engine&)> prepare;
  // Gestures that are no input: the window's corner dragged through a few sizes, and the disk
  // refusing the next few writes of any file. A recorded run leaves
  // them out, since a recording holds input only, and clears the two checks above.
  bool resizes = true;
  bool saveFailures = true;
};

struct MonkeyResult {
  bool ok = true;
  long events = 0;               // gestures made
  long frames = 0;
  std::vector<std::string> scenes;  // in the order first seen
  std::string failure;           // "event K: what broke"
};

class Monkey {
 public:
  Monkey(std::uint64_t seed, long events, MonkeyRules rules);
  // `beforeFrame` runs before each frame (the window loop pumps real events there);
  // it returns false to stop the run, as a closed window does.
  MonkeyResult Run(Engine& engine, const std::function<bool()>& beforeFrame = {});
  // The last line the game prints: "monkey: N events, M frames, scenes visited: A B ...".
  static std::string Summary(const MonkeyResult& r);

  // One step of a gesture: the events of one frame.
  using Step = std::vector<InputEvent>;
  using Steps = std::vector<Step>;

 private:
  Steps NextGesture(Engine& engine);
  Vec2 RandomPoint(Engine& engine);
  bool ButtonPoint(Engine& engine, Vec2* out);
  std::string CheckFrame(Engine& engine, const std::vector<ObjectId>& before, const std::string& sceneBefore);
  std::string CheckGesture(Engine& engine);
  Steps DragWindowCorner(Engine& engine);
  std::string CheckKeptAfterResizes(Engine& engine);
  void FailNextSaves(Engine& engine);
  void CountDownFullDisk(Engine& engine);
  std::string CheckWritesComeBack(Engine& engine);

  Random random_;
  long events_;
  MonkeyRules rules_;
  int fullFor_ = 0;  // gestures left before a disk full for a while takes writes again
  std::vector<std::pair<int, int>> resizes_;  // sizes still to take, one before each frame
  bool resized_ = false;                      // in the gesture just made
  RendererCounts keptAtFirstSize_;  // after the frame at a drag's first size
  int sizesTaken_ = 0;
};

}  // namespace eng

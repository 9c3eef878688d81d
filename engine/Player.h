#pragma once
// Scripted play: a text file of commands, one a line, `#` starts a comment.
// Coordinates are screen pixels from the bottom-left. The player injects input
// through the same queue as real events, one frame at a time, and checks what the
// scenario expects. See docs/scripted-play.md.
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

namespace eng {

class Engine;

class Player {
 public:
  enum class Status { Running, Done, Failed };

  // nullopt and a message "line N: ..." for a malformed scenario.
  static std::optional<Player> Parse(const std::string& text, std::string* error);

  // Before each frame: runs the checks that take no time and queues this frame's
  // input. Returns Running while frames are still wanted.
  Status BeforeFrame(Engine& engine);
  // The game asked to quit: the scenario fails if commands are left.
  Status OnQuit();
  const std::string& message() const { return message_; }

  struct Op;  // one command of the language: its table is in Player.cpp

 private:
  struct Command {
    int line = 0;
    const Op* op = nullptr;
    std::vector<std::string> args;
    std::vector<float> nums;
  };
  static const Op* FindOp(std::string_view name);
  bool Fail(const Command& c, const std::string& what);
  bool ResolvePoint(Engine& engine, const Command& c, size_t first, Vec2* out);
  void Push(Engine& engine, InputKind kind, Vec2 at);
  Vec2 PointerNow(Engine& engine) const;

  std::vector<Command> commands_;
  size_t next_ = 0;
  // The command that is using up frames.
  int framesLeft_ = 0;
  int frameIndex_ = 0;
  int frameTotal_ = 0;
  const Command* active_ = nullptr;
  Vec2 from_{}, to_{}, pointer_{};
  bool pointerKnown_ = false;
  std::string message_;
  bool failed_ = false;
};

// The one scenario loop, for the game and the tests alike: before each frame
// `pump` (if any) brings in real events and says false once the window is closed,
// then the player checks and queues its input; then one fixed step.
struct PlayLoop {
  long maxFrames = -1;  // stop after this many frames (the result is then Running)
  std::function<bool(Engine&)> pump;
  std::function<void(Engine&)> frame;  // one 1/60 s frame; none: Engine::Frame
};
struct PlayResult {
  Player::Status status = Player::Status::Done;
  std::string message;  // what failed, "line N: ..."
};
PlayResult Play(Engine& engine, Player& player, const PlayLoop& loop = {});

// Writes every frame's input, as the engine takes it from its queue (mouse,
// touch, the back key and scripted input alike), as a scenario that --play
// replays: `push` lines for the events and `frames` lines for the frames.
class InputRecorder {
 public:
  // `header` lines become comments at the top (how to replay it).
  InputRecorder(const std::string& path, const std::vector<std::string>& header);
  ~InputRecorder();  // writes the frames still owed
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;
  bool ok() const;
  void Frame(const std::vector<InputEvent>& events);

 private:
  void WriteFrames();
  std::ofstream out_;
  long frames_ = 0;  // frames taken since the last line written
};

// Writes the scene as JSON: every object with its name, active flag, component
// types and screen rectangle.
std::string DumpScene(Engine& engine);

}  // namespace eng

#pragma once
// Scripted play: a text file of commands, one a line, `#` starts a comment.
// Coordinates are screen pixels from the bottom-left. The player injects input
// through the same queue as real events, one frame at a time, and checks what the
// scenario expects. See docs/scripted-play.md.
#include <optional>
#include <string>
#include <vector>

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

 private:
  struct Command {
    int line = 0;
    std::string op;
    std::vector<std::string> args;
    std::vector<float> nums;
  };
  bool Instant(Engine& engine, const Command& c);  // false on a failed expectation
  void BeginTimed(Engine& engine, const Command& c);
  bool Fail(const Command& c, const std::string& what);
  bool ResolvePoint(Engine& engine, const Command& c, size_t first, Vec2* out);

  std::vector<Command> commands_;
  size_t next_ = 0;
  // The command that is using up frames.
  int framesLeft_ = 0;
  int frameIndex_ = 0;
  int frameTotal_ = 0;
  const Command* active_ = nullptr;
  Vec2 from_{}, to_{}, pointer_{};
  std::string message_;
  bool failed_ = false;
};

// Writes the scene as JSON: every object with its name, active flag, component
// types and screen rectangle.
std::string DumpScene(Engine& engine);

}  // namespace eng

#pragma once
// The platform log: one line per message on standard error (logcat on Android).
// Tests turn on capture and read the lines back.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log {
 public:
  void Line(std::string_view message);
  void SetEcho(bool echo) { echo_ = echo; }        // write to stderr (on by default)
  void SetCapture(bool capture) { capture_ = capture; }
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view message) const;   // an exact captured line
  size_t Count(std::string_view message) const;
  void Clear() { lines_.clear(); }

 private:
  bool echo_ = true;
  bool capture_ = false;
  std::vector<std::string> lines_;
};

}  // namespace eng

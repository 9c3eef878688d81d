#pragma once
// The platform log, one line per message. Diagnostic lines (`Line`) tell a developer
// what the game did; warnings (`Warn`: something failed, the game carries on) and
// notices (`Notice`: the few lines meant for whoever started the game) are the ones
// a terminal shows by default. Every line goes to the log file when one is open, and
// to standard error (logcat on Android) as the echo level says. Tests turn on
// capture and read every line back, whatever its level.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Diagnostic, Notice, Warning };

class Log {
 public:
  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void Line(std::string_view message) { Write(LogLevel::Diagnostic, message); }
  void Notice(std::string_view message) { Write(LogLevel::Notice, message); }
  void Warn(std::string_view message) { Write(LogLevel::Warning, message); }
  void Write(LogLevel level, std::string_view message);

  void SetEcho(bool echo) { echo_ = echo; }  // write to stderr at all (on by default)
  // Echo only notices and warnings to stderr (off by default: every line is echoed).
  void SetEchoImportantOnly(bool importantOnly) { importantOnly_ = importantOnly; }
  void SetCapture(bool capture) { capture_ = capture; }

  // Every later line also goes to `file`, which is cut off at `maxBytes` with one
  // closing line, so a long run never fills the disk. False (nothing changed) when
  // it cannot be opened; `why` then says why. An earlier file of that name is replaced.
  bool OpenFile(const std::filesystem::path& file, std::size_t maxBytes, std::string* why);
  const std::filesystem::path& FilePath() const { return filePath_; }

  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view message) const;   // an exact captured line
  size_t Count(std::string_view message) const;
  void Clear() {
    lines_.clear();
    levels_.clear();
  }
  // Writes every line `earlier` captured, at its level, as if written here (lines
  // said before this log was set up).
  void Replay(const Log& earlier);

 private:
  void Echo(std::string_view message);
  void ToFile(std::string_view message);

  bool echo_ = true;
  bool importantOnly_ = false;
  bool capture_ = false;
  std::vector<std::string> lines_;
  std::vector<LogLevel> levels_;  // of each captured line
  std::FILE* file_ = nullptr;
  std::filesystem::path filePath_;
  std::size_t fileBytes_ = 0;
  std::size_t maxFileBytes_ = 0;
};

}  // namespace eng

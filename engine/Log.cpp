/*
 * Sends each message to up to three independent places: the terminal or logcat, an open file, and
 * memory. Write alone picks them, so the echo filter never thins the file or the captured lines.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace eng {

Log::~Log() {
  if (file_) std::fclose(file_);
}

void Log::Write(LogLevel level, std::string_view message) {
  if (echo_ && (!importantOnly_ || level != LogLevel::Diagnostic)) Echo(message);
  if (file_) ToFile(message);
  if (capture_) {
    // Both lists grow together, because Replay pairs them by index.
    lines_.emplace_back(message);
    levels_.push_back(level);
  }
}

void Log::Replay(const Log& earlier) {
  for (size_t i = 0; i < earlier.lines_.size(); ++i) Write(earlier.levels_[i], earlier.lines_[i]);
}

void Log::Echo(std::string_view message) {
#ifdef __ANDROID__
  // The explicit length is needed because a string_view may lack a terminating null.
  __android_log_print(ANDROID_LOG_INFO, "CrayonCorner", "%.*s", int(message.size()), message.data());
#else
  std::fprintf(stderr, "%.*s\n", int(message.size()), message.data());
#endif
}

void Log::ToFile(std::string_view message) {
  constexpr std::string_view kCut = "Log: the file is full; later lines of this run are not kept";
  // Holds back room for the 59-byte closing line and both newlines: under a limit of 100, a first
  // message of 39 bytes fits and one of 40 closes the file.
  if (fileBytes_ + message.size() + 1 + kCut.size() + 1 > maxFileBytes_) {
    std::fprintf(file_, "%.*s\n", int(kCut.size()), kCut.data());
    std::fclose(file_);
    // Null makes Write skip the file from now on and keeps the destructor from closing it twice.
    file_ = nullptr;
    return;
  }
  std::fprintf(file_, "%.*s\n", int(message.size()), message.data());
  std::fflush(file_);  // a crash keeps the lines that led to it
  fileBytes_ += message.size() + 1;
}

bool Log::OpenFile(const std::filesystem::path& file, std::size_t maxBytes, std::string* why) {
  std::FILE* f = std::fopen(file.c_str(), "w");
  if (!f) {
    *why = std::strerror(errno);
    return false;
  }
  if (file_) std::fclose(file_);
  file_ = f;
  filePath_ = file;
  // Mode "w" empties the file, so counting restarts at zero.
  fileBytes_ = 0;
  maxFileBytes_ = maxBytes;
  return true;
}

bool Log::Contains(std::string_view message) const { return Count(message) > 0; }

size_t Log::Count(std::string_view message) const {
  return size_t(std::count(lines_.begin(), lines_.end(), message));
}

}  // namespace eng

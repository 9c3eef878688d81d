#include "engine/Log.h"

#include <algorithm>
#include <cstdio>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace eng {

void Log::Line(std::string_view message) {
  if (echo_) {
#ifdef __ANDROID__
    __android_log_print(ANDROID_LOG_INFO, "CrayonCorner", "%.*s", int(message.size()), message.data());
#else
    std::fprintf(stderr, "%.*s\n", int(message.size()), message.data());
#endif
  }
  if (capture_) lines_.emplace_back(message);
}

bool Log::Contains(std::string_view message) const { return Count(message) > 0; }

size_t Log::Count(std::string_view message) const {
  return size_t(std::count(lines_.begin(), lines_.end(), message));
}

}  // namespace eng

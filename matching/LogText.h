#pragma once
#include "engine/Charconv.h"
#include <charconv>
#include <string>

namespace matching {

// A number as the log lines show it: the shortest text that reads back the same float.
inline std::string LogText(double value) {
  char buf[32];
  auto r = eng::ToChars(buf, buf + sizeof buf, float(value));
  return std::string(buf, r.ptr);
}

}  // namespace matching

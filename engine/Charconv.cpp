/*
 * Converts floats to and from text. Outside Emscripten the calls go straight to the standard
 * library; under it strtof and snprintf do the work, with checks around them for what from_chars
 * treats differently.
 */
#include "engine/Charconv.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace eng {

#ifndef __EMSCRIPTEN__

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}

std::to_chars_result ToChars(char* first, char* last, float value) {
  return std::to_chars(first, last, value);
}

#else

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  const char* p = first;
  if (p < last && *p == '-') ++p;
  // strtof would skip blanks and take a "+", so the first character after an optional minus is
  // checked here.
  const bool starts = p < last && (std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' ||
                                   std::tolower(static_cast<unsigned char>(*p)) == 'i' ||
                                   std::tolower(static_cast<unsigned char>(*p)) == 'n');
  if (!starts) return {first, std::errc::invalid_argument};
  // strtof needs a terminating zero, which the caller's range may not have.
  std::string text(first, last);
  if (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) text.resize(std::size_t(p + 1 - first));  // "0x10" reads as 0
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* ptr = first + (end - text.c_str());
  // Infinity from digits, as in "1e99", is an overflow and leaves value untouched; a spelled-out
  // "inf" is accepted.
  if (std::isinf(v) && std::tolower(static_cast<unsigned char>(*p)) != 'i') return {ptr, std::errc::result_out_of_range};
  value = v;
  return {ptr, std::errc()};
}

std::to_chars_result ToChars(char* first, char* last, float value) {
  char buf[32];
  int n = 0;
  // Nine significant digits are enough for any float; 0.1f already reads back equal at precision
  // 1.
  for (int precision = 1; precision <= 9; ++precision) {
    n = std::snprintf(buf, sizeof buf, "%.*g", precision, double(value));
    if (std::isnan(value) || std::strtof(buf, nullptr) == value) break;
  }
  if (n <= 0 || n > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, buf, std::size_t(n));
  return {first + n, std::errc()};
}

#endif

}  // namespace eng

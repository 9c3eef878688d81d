#include "matching/ResultsText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace matching {

namespace {

// A float as the platform writes it under a custom number format: its 7
// significant digits first, then rounded half up to hundredths.
std::int64_t Hundredths(float value) {
  if (!(value > 0)) return 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6e", double(value));  // d.dddddde±x
  std::int64_t digits = 0;
  for (const char* p = buf; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits = digits * 10 + (*p - '0');
  int exponent = std::atoi(std::strchr(buf, 'e') + 1);
  int shift = exponent - 4;  // value x 100 = digits x 10^(exponent - 6 + 2)
  if (shift >= 0) {
    for (int i = 0; i < shift && digits < (std::int64_t(1) << 50); ++i) digits *= 10;
    return digits;
  }
  if (-shift > 8) return 0;  // below a hundredth by far
  std::int64_t divisor = 1;
  for (int i = 0; i < -shift; ++i) divisor *= 10;
  return (digits + divisor / 2) / divisor;
}

}  // namespace

std::string FormatCount(int value) { return std::to_string(value); }

std::string FormatAccuracy(int pairs, int attempts, char decimal) {
  float share = attempts > 0 ? float(pairs) / float(attempts) * 100.0f : 0.0f;
  std::int64_t h = Hundredths(share);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld%c%02lld%%", static_cast<long long>(h / 100), decimal, static_cast<long long>(h % 100));
  return buf;
}

std::string FormatTotalTime(double seconds) {
  long long s = seconds > 0 ? static_cast<long long>(seconds < 1e15 ? seconds : 1e15) : 0;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld", s / 60, s % 60);
  return buf;
}

}  // namespace matching

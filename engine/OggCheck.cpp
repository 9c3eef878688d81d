#include "engine/OggCheck.h"

#include <cstring>

namespace eng {

namespace {
constexpr std::size_t kHeader = 27;  // "OggS", version, flags, granule, serial, sequence, crc, segment count
constexpr std::uint8_t kEndOfStream = 0x04;

// The page's whole length, or 0 when its header does not fit in the bytes.
std::size_t PageLength(std::span<const std::uint8_t> page) {
  if (page.size() < kHeader) return 0;
  const std::size_t segments = page[26];
  if (page.size() < kHeader + segments) return 0;
  std::size_t body = 0;
  for (std::size_t i = 0; i < segments; ++i) body += page[kHeader + i];
  return kHeader + segments + body;
}
}  // namespace

bool OggEndsComplete(std::span<const std::uint8_t> tail) {
  if (tail.size() < kHeader) return false;
  for (std::size_t at = tail.size() - 4 + 1; at-- > 0;) {
    if (std::memcmp(tail.data() + at, "OggS", 4) != 0) continue;
    std::span<const std::uint8_t> page = tail.subspan(at);
    if (page.size() < kHeader) return false;  // the last page is cut inside its header
    return page[4] == 0 && (page[5] & kEndOfStream) && PageLength(page) == page.size();
  }
  return false;
}

}  // namespace eng

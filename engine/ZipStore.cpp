/*
 * Builds the archive in memory in two passes over the entries: the first checks sizes, the second
 * writes. Each entry's header, name and bytes go straight to the output, while its directory
 * record collects in a second buffer, appended after the last entry and followed by the closing
 * record.
 */
#include "engine/ZipStore.h"

#include <zlib.h>

#include <limits>

namespace eng {

namespace {

// Low byte first, as zip wants: 0x5821 goes out as 21 58. Bits above the sixteenth are dropped.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

constexpr std::uint32_t kUtf8Names = 1u << 11;
constexpr std::uint32_t kDosDate = (2024 - 1980) << 9 | 1 << 5 | 1;  // a fixed date: the same files give the same bytes

// What the local header and the central directory entry share, from "version needed" on.
void PutCommon(std::vector<std::uint8_t>& out, const ZipEntry& e, std::uint32_t crc) {
  Put16(out, 20);  // version needed: 2.0
  Put16(out, kUtf8Names);
  Put16(out, 0);  // stored
  Put16(out, 0);  // time
  Put16(out, kDosDate);
  Put32(out, crc);
  Put32(out, std::uint32_t(e.bytes.size()));
  Put32(out, std::uint32_t(e.bytes.size()));
  Put16(out, std::uint32_t(e.name.size()));
  Put16(out, 0);  // extra field
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ZipStore(std::span<const ZipEntry> entries) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
  if (entries.size() >= 0xffff) return std::nullopt;
  // Counts the exact final size: 22 for the closing record, then 30 and 46 for an entry's two
  // headers, its name twice and its bytes. One entry "a.png" of 100 bytes gives 22 + 76 + 10 + 100
  // = 208. Bounding this sum keeps the 32-bit casts below lossless.
  std::uint64_t total = 22;
  for (const ZipEntry& e : entries) {
    if (e.name.size() >= 0xffff) return std::nullopt;
    total += 30 + 46 + 2 * e.name.size() + e.bytes.size();
  }
  if (total >= kMax) return std::nullopt;
  std::vector<std::uint8_t> out, directory;
  out.reserve(std::size_t(total));
  for (const ZipEntry& e : entries) {
    const std::uint32_t crc = std::uint32_t(crc32(0, e.bytes.data(), uInt(e.bytes.size())));
    // Taken before the signature is written, because the directory must point at the header's
    // first byte.
    const std::uint32_t offset = std::uint32_t(out.size());
    Put32(out, 0x04034b50);
    PutCommon(out, e, crc);
    out.insert(out.end(), e.name.begin(), e.name.end());
    out.insert(out.end(), e.bytes.begin(), e.bytes.end());
    Put32(directory, 0x02014b50);
    Put16(directory, 20);  // made by: 2.0
    PutCommon(directory, e, crc);
    Put16(directory, 0);  // comment
    Put16(directory, 0);  // disk
    Put16(directory, 0);  // internal attributes
    Put32(directory, 0);  // external attributes
    Put32(directory, offset);
    directory.insert(directory.end(), e.name.begin(), e.name.end());
  }
  // In the 208-byte example this is 135, and the directory takes 51.
  const std::uint32_t directoryAt = std::uint32_t(out.size());
  out.insert(out.end(), directory.begin(), directory.end());
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, std::uint32_t(entries.size()));
  Put16(out, std::uint32_t(entries.size()));
  Put32(out, std::uint32_t(directory.size()));
  Put32(out, directoryAt);
  Put16(out, 0);  // comment
  return out;
}

}  // namespace eng

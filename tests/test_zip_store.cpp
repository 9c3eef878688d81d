/*
 * Checks the archive writer by parsing its output with an independent reader. The reader starts
 * from the end record, follows the central directory to each local header, and recomputes every
 * CRC with zlib, so names, offsets, sizes and checksums must all agree. One test compares the
 * entries that come back with those put in; the other probes the limits where no archive is
 * produced.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include "engine/ZipStore.h"

namespace {

// Little-endian: the bytes 50 4b 05 06 give 0x06054b50. A read past the end throws from at().
std::uint32_t Get(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b.at(at + std::size_t(i));
  return v;
}

// Reads the archive back the way an unzip tool does: from the end record through
// the central directory to each local header. Empty on any inconsistency.
std::vector<eng::ZipEntry> ReadBack(const std::vector<std::uint8_t>& zip) {
  std::vector<eng::ZipEntry> out;
  // The end record is 22 bytes only when it has no trailing comment, so it is looked for at that
  // one place.
  if (zip.size() < 22 || Get(zip, zip.size() - 22, 4) != 0x06054b50) return {};
  const std::size_t end = zip.size() - 22;
  const std::uint32_t count = Get(zip, end + 10, 2);
  std::size_t at = Get(zip, end + 16, 4);
  for (std::uint32_t i = 0; i < count; ++i) {
    // Method 0 means stored, which lets the size at +24 serve as the count of bytes to copy.
    if (Get(zip, at, 4) != 0x02014b50 || Get(zip, at + 10, 2) != 0) return {};
    const std::uint32_t crc = Get(zip, at + 16, 4), size = Get(zip, at + 24, 4);
    const std::uint32_t nameLength = Get(zip, at + 28, 2), local = Get(zip, at + 42, 4);
    if (Get(zip, local, 4) != 0x04034b50 || Get(zip, local + 14, 4) != crc || Get(zip, local + 26, 2) != nameLength) return {};
    eng::ZipEntry e;
    e.name.assign(zip.begin() + std::ptrdiff_t(at + 46), zip.begin() + std::ptrdiff_t(at + 46 + nameLength));
    const std::size_t data = local + 30 + nameLength;
    e.bytes.assign(zip.begin() + std::ptrdiff_t(data), zip.begin() + std::ptrdiff_t(data + size));
    if (std::uint32_t(crc32(0, e.bytes.data(), uInt(e.bytes.size()))) != crc) return {};
    out.push_back(std::move(e));
    at += 46 + nameLength;
  }
  return out;
}

TEST(ZipStore, WhatGoesInReadsBackWhole) {
  // 70000 bytes need more than a two-byte size.
  const std::vector<std::vector<eng::ZipEntry>> cases = {
      {},
      {{"apple.png", {0x89, 'P', 'N', 'G', 0, 1, 2, 255}}},
      {{"Tracing A.png", std::vector<std::uint8_t>(70000, 7)}, {"empty.png", {}}, {"pomme é.png", {1}}},
  };
  for (const auto& entries : cases) {
    auto zip = eng::ZipStore(entries);
    ASSERT_TRUE(zip);
    auto back = ReadBack(*zip);
    ASSERT_EQ(back.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(back[i].name, entries[i].name);
      EXPECT_EQ(back[i].bytes, entries[i].bytes);
    }
    EXPECT_EQ(eng::ZipStore(entries), zip) << "the same files give the same bytes";
  }
}

TEST(ZipStore, WhatThePlainFormatCannotHoldIsRefused) {
  // 65535 still fits the two-byte count, but Zip64 uses it as a marker.
  EXPECT_FALSE(eng::ZipStore(std::vector<eng::ZipEntry>(0xffff)));
  EXPECT_FALSE(eng::ZipStore(std::vector<eng::ZipEntry>{{std::string(0xffff, 'a'), {}}}));
  EXPECT_TRUE(eng::ZipStore(std::vector<eng::ZipEntry>(100)));
}

}  // namespace

#pragma once
// A zip archive of files stored as they are (no compression: the pictures it holds
// are PNG files, compressed already), for handing a set of files over as one (a
// browser page's download). Names are kept as given, marked UTF-8.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

struct ZipEntry {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

// nullopt for what the plain zip format cannot hold (65535 entries or more, 4 GiB
// or more, a name of 65536 bytes or more).
std::optional<std::vector<std::uint8_t>> ZipStore(std::span<const ZipEntry> entries);

}  // namespace eng

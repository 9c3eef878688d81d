#pragma once
// Writing a whole file into any folder atomically: the bytes go to a temporary file
// of a fresh name in the same folder (created exclusively, so it never follows a
// link or meets another writer), are flushed to the disk and renamed over the
// target, so a reader sees the old file or the new one, never a torn one.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace eng {

// "" on success, else why not; nothing is left behind on failure.
std::string WriteFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

}  // namespace eng

#pragma once
// Which tracing characters a child has traced: one small file in the data folder,
// "TracingStars", read by the tracing menu (a star on the card) and written by the
// tracing scene when a character is traced. Upper and lower case count apart; ten
// is the character 0, as everywhere in tracing.
//
// The file is two lines of text: "CrayonCornerStars 1" and the traced characters,
// each once, for example "ABa70". It is written atomically, and a write the disk
// refuses is kept in memory, shown and retried at every save point, as strokes
// are; a damaged file is kept aside as "TracingStars.damaged" (".damaged.2" and
// so on after the first), with one log line, and reads as no stars.
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/DataDir.h"
#include "engine/Log.h"

namespace tracing_progress {

inline constexpr const char* kFileName = "TracingStars";
inline constexpr std::size_t kMaxFileBytes = 256;

using Traced = std::set<char16_t>;

// A character that can be traced: A-Z, a-z, 1-9 and 0 (ten).
bool IsTracingCharacter(char16_t c);

// The characters in a file's bytes; nothing when the bytes are not such a file.
std::optional<Traced> Parse(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> Encode(const Traced& traced);

// What the data folder holds: empty for a missing file; empty, with one log line,
// for a damaged or unreadable one (which is then kept aside).
Traced Load(eng::DataDir& dir, eng::Log& log);
// Adds `c` and writes the file when it was not there yet. False when the write failed
// (DataDir has logged it); the star is then kept in memory until a save point stores it.
bool MarkTraced(eng::DataDir& dir, eng::Log& log, char16_t c);

}  // namespace tracing_progress

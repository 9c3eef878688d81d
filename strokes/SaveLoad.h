#pragma once
// One stroke file in the data folder: a list of lists of 32-bit floats. Writes go
// through DataDir's atomic write, so a file is always either the old set or the
// new one, never a torn mix.
#include <optional>
#include <string_view>

#include "engine/DataDir.h"
#include "engine/FloatListCodec.h"

class SaveLoad {
 public:
  // Creates or replaces the file. False (with DataDir's log line) when it could
  // not be written: the old file is then left as it was and the new content is
  // kept in memory until a retry stores it (DataDir::WriteOrKeep).
  static bool SaveFile(eng::DataDir& dir, std::string_view filename, const eng::FloatLists& obj);
  // Nothing for a missing, unreadable or undecodable file.
  static std::optional<eng::FloatLists> LoadFile(eng::DataDir& dir, std::string_view filename, eng::Log& log);
  // A missing file is no error; false only when the file is still there afterwards.
  static bool DeleteFile(eng::DataDir& dir, std::string_view filename);
};

/*
 * Passes float lists through the codec on their way to and from the data folder.
 */
#include "strokes/SaveLoad.h"

#include <string>

bool SaveLoad::SaveFile(eng::DataDir& dir, std::string_view filename, const eng::FloatLists& obj) {
  return dir.WriteOrKeep(filename, eng::EncodeFloatLists(obj));
}

std::optional<eng::FloatLists> SaveLoad::LoadFile(eng::DataDir& dir, std::string_view filename, eng::Log& log) {
  auto bytes = dir.ReadAll(filename);
  // No bytes gives an empty result without a warning here; only bytes that fail to decode cause
  // one.
  if (!bytes) return std::nullopt;
  auto lists = eng::DecodeFloatLists(*bytes);
  if (!lists) log.Warn("SaveLoad: " + std::string(filename) + " is damaged; it is not loaded");
  return lists;
}

bool SaveLoad::DeleteFile(eng::DataDir& dir, std::string_view filename) { return dir.Remove(filename); }

#pragma once
// The persistent settings store: integers, floats and texts by key. A read of an
// absent key (or one stored with another type) gives the caller's default.
// Save() writes the whole store atomically; the engine also saves it at every
// scene change, on quit and when the app goes to the background; a write the disk
// refuses is kept and retried at the next save point (DataDir::WriteOrKeep). A
// missing file gives an empty store; damaged lines are skipped with one log line
// for the file, which is kept aside (DataDir::KeepAside) while the lines read are
// written back.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/DataDir.h"
#include "engine/Log.h"

namespace eng {

class SettingsStore {
 public:
  SettingsStore(DataDir& dir, Log& log, std::string fileName = "settings.txt");

  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0) const;
  std::string GetString(std::string_view key, std::string_view def = "") const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // A float key whose stored value must lie in [min, max]: a value outside, NaN
  // or infinite (a hand-edited or damaged file) reads as the caller's default,
  // with one log line per key.
  void SetRange(std::string_view key, float min, float max);

  bool Save();          // explicit flush; true when the file is written
  std::string Serialized() const;  // the file's text as Save would write it
  void Load();          // replaces the contents with the file's (done by the constructor)
  bool Dirty() const { return dirty_; }

 private:
  using Value = std::variant<int, float, std::string>;
  std::string KeptAside();
  DataDir& dir_;
  Log& log_;
  std::string fileName_;
  std::map<std::string, Value, std::less<>> values_;
  std::map<std::string, std::pair<float, float>, std::less<>> ranges_;
  mutable std::set<std::string, std::less<>> warned_;  // keys whose bad value was logged
  bool dirty_ = false;
};

}  // namespace eng

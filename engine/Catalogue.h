#pragma once
// The words the game shows, by key, in the chosen language. A catalogue file is
// lines "key = text" in UTF-8; "#" starts a comment line, blank lines are skipped,
// "\n" in a text is a line break. English is the fallback: a key the chosen
// language lacks gives the English text, with one log line per key; a key neither
// has gives the key itself, never a blank. The file is read as outside input: it
// is cut at kMaxBytes, a line over kMaxLine, one that is not UTF-8 or has no "="
// is skipped (one log line for the file), and no more than kMaxEntries are kept.
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace eng {

class Catalogue {
 public:
  static constexpr std::size_t kMaxBytes = std::size_t(256) << 10;
  static constexpr std::size_t kMaxLine = 2048;
  static constexpr std::size_t kMaxEntries = 4096;
  using Entries = std::map<std::string, std::string, std::less<>>;

  // The entries of a catalogue's text; `badLines` gets the number skipped.
  static Entries Parse(std::string_view text, int* badLines = nullptr);
  // The entries of a file; a missing or unreadable one is empty (one log line when
  // `log` is given and `quietIfMissing` is not).
  static Entries ReadFile(const std::filesystem::path& file, Log* log, bool quietIfMissing = false);

  Catalogue() = default;
  Catalogue(std::string language, Entries english, Entries chosen, Log* log);

  const std::string& language() const { return language_; }
  std::string Text(std::string_view key) const;
  // Text(key) with every "{name}" replaced by its value.
  std::string Format(std::string_view key,
                     std::initializer_list<std::pair<std::string_view, std::string>> values) const;
  bool HasOwn(std::string_view key) const { return chosen_.find(key) != chosen_.end(); }
  std::vector<std::string> EnglishKeys() const;
  // A copy that logs nothing (for a worker thread, which must not share the log).
  Catalogue Quiet() const;

 private:
  std::string language_ = "en";
  Entries english_, chosen_;
  Log* log_ = nullptr;
  mutable std::set<std::string, std::less<>> reported_;  // missing keys, logged once each
};

}  // namespace eng

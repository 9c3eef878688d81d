#include "engine/SettingsStore.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <optional>
#include <system_error>

namespace eng {

// The file holds one entry a line: a type letter, the key, the value.
//   i SomeCount 3
//   f SoundVolume 0.5
//   s Name text with spaces, \\ for a backslash and \n for a line break
namespace {

using StoredValue = std::variant<int, float, std::string>;

// Keys are single printable words, so a line splits unambiguously at its spaces.
bool IsGoodKey(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key) {
    if (c <= 0x20 || c >= 0x7f) return false;
  }
  return true;
}

// Makes a refused key fit for one log line: bytes outside printable ASCII become '?', and a key
// longer than 64 bytes is cut there and marked with dots.
std::string Printable(std::string_view key) {
  std::string out = "\"";
  for (char c : key.substr(0, 64)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  return out + (key.size() > 64 ? "...\"" : "\"");
}

// A raw line break would end the entry early, so it becomes two characters; the backslash is
// doubled so that Unescape can tell a literal backslash before an n from that mark.
std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  return out;
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // A backslash as the last character has nothing to escape. This and an unknown escape refuse
    // the whole value, and Load then counts the line as damaged.
    if (++i == text.size()) return std::nullopt;
    if (text[i] == '\\') out += '\\';
    else if (text[i] == 'n') out += '\n';
    else return std::nullopt;
  }
  return out;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The number must use up the whole text: "3x" stops at the x and is refused, as is a value too
  // large for T.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

template <typename T>
std::string FormatNumber(T value) {
  char buf[64];
  // Shortest form that reads back to the same bits.
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

// One line of the file, or nothing for a damaged one.
std::optional<std::pair<std::string, StoredValue>> ParseLine(std::string_view line) {
  // The shortest entry is four characters, such as "s k " with an empty text; a number left empty
  // gets past here and fails in ParseNumber.
  if (line.size() < 4 || line[1] != ' ') return std::nullopt;
  const char type = line[0];
  const std::string_view rest = line.substr(2);
  const std::size_t space = rest.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const std::string_view key = rest.substr(0, space);
  const std::string_view value = rest.substr(space + 1);
  if (!IsGoodKey(key)) return std::nullopt;
  std::pair<std::string, StoredValue> entry{std::string(key), 0};
  if (type == 'i') {
    auto v = ParseNumber<int>(value);
    if (!v) return std::nullopt;
    entry.second = *v;
  } else if (type == 'f') {
    auto v = ParseNumber<float>(value);
    if (!v) return std::nullopt;
    entry.second = *v;
  } else if (type == 's') {
    auto v = Unescape(value);
    if (!v) return std::nullopt;
    entry.second = std::move(*v);
  } else {
    return std::nullopt;
  }
  return entry;
}

// The letter comes from the type held, so a float 3 is written as "f key 3" and returns as a
// float, not an int.
std::string FormatLine(const std::string& key, const StoredValue& value) {
  if (auto* i = std::get_if<int>(&value)) return "i " + key + " " + FormatNumber(*i) + "\n";
  if (auto* f = std::get_if<float>(&value)) return "f " + key + " " + FormatNumber(*f) + "\n";
  return "s " + key + " " + Escape(std::get<std::string>(value)) + "\n";
}

// Floats compare by their bits, so that storing -0 over 0 (or a NaN) still counts as a change.
bool SameValue(const StoredValue& a, const StoredValue& b) {
  if (a.index() != b.index()) return false;
  if (auto* f = std::get_if<float>(&a)) return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

}  // namespace

SettingsStore::SettingsStore(DataDir& dir, Log& log, std::string fileName)
    : dir_(dir), log_(log), fileName_(std::move(fileName)) {
  Load();
}

int SettingsStore::GetInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

float SettingsStore::GetFloat(std::string_view key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const float* v = std::get_if<float>(&it->second);
  if (!v) return def;
  auto range = ranges_.find(key);
  // Written so that NaN fails it too.
  if (range == ranges_.end() || (*v >= range->second.first && *v <= range->second.second)) return *v;
  // insert reports true only when the key is new to the set, which keeps a getter that is called
  // often from filling the log; Load empties the set.
  if (warned_.insert(std::string(key)).second)
    log_.Warn("SettingsStore: " + std::string(key) + " is " + FormatNumber(*v) + ", outside " +
              FormatNumber(range->second.first) + " to " + FormatNumber(range->second.second) + "; using " +
              FormatNumber(def));
  return def;
}

void SettingsStore::SetRange(std::string_view key, float min, float max) {
  ranges_.insert_or_assign(std::string(key), std::make_pair(min, max));
}

std::string SettingsStore::GetString(std::string_view key, std::string_view def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(def);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(def);
}

namespace {

// Shared by the three setters: stores value under key unless the key is unusable.
template <typename Map>
bool Store(Map& values, Log& log, std::string_view key, StoredValue value) {
  // A key with a space or line break would break the line format, so it is refused before it
  // reaches the map. A true result means the map changed, and the setters then mark the store
  // dirty.
  if (!IsGoodKey(key)) {
    log.Warn("SettingsStore: ignored bad key " + Printable(key));
    return false;
  }
  auto it = values.find(key);
  if (it != values.end()) {
    if (SameValue(it->second, value)) return false;
    it->second = std::move(value);
  } else {
    values.emplace(std::string(key), std::move(value));
  }
  return true;
}

}  // namespace

void SettingsStore::SetInt(std::string_view key, int value) {
  if (Store(values_, log_, key, value)) dirty_ = true;
}

void SettingsStore::SetFloat(std::string_view key, float value) {
  if (Store(values_, log_, key, value)) dirty_ = true;
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  if (Store(values_, log_, key, std::string(value))) dirty_ = true;
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void SettingsStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

std::string SettingsStore::Serialized() const {
  std::string text;
  // The map iterates in key order, so equal contents give the same text whatever the order of the
  // setter calls.
  for (const auto& [key, value] : values_) text += FormatLine(key, value);
  return text;
}

bool SettingsStore::Save() {
  const std::string text = Serialized();
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  // A write the disk refuses is kept in memory and retried at every save point,
  // as a drawing's are; the store holds nothing more to save meanwhile.
  const bool written = dir_.WriteOrKeep(fileName_, std::span(data, text.size()));
  dirty_ = !written && !dir_.IsUnsaved(fileName_);
  return written;
}

// Moves the file as read aside for repair; the words for its log line.
std::string SettingsStore::KeptAside() {
  const std::string aside = dir_.KeepAside(fileName_);
  return aside.empty() ? "" : "; it is kept as " + aside;
}

void SettingsStore::Load() {
  values_.clear();
  warned_.clear();
  dirty_ = false;
  // A missing file is a first run; an unreadable one is kept aside, and the
  // defaults the game now uses are what the next save writes.
  std::string why;
  const auto bytes = dir_.ReadAll(fileName_, 64u << 20, &why);
  if (!bytes) {
    if (!why.empty()) log_.Warn(why + KeptAside());
    return;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  std::size_t damaged = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    if (auto entry = ParseLine(line)) values_.insert_or_assign(std::move(entry->first), std::move(entry->second));
    else ++damaged;
  }
  if (damaged > 0) {
    // What is used is what is kept: the lines read are written back at once.
    log_.Warn("SettingsStore: ignored " + std::to_string(damaged) + " damaged lines in " + fileName_ + KeptAside());
    Save();
  }
}

}  // namespace eng

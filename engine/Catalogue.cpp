/*
 * Turns catalogue text into maps from key to words and looks words up in them. ReadFile takes a
 * bounded piece of a file and hands it to Parse, which keeps the good lines and counts the rest.
 * Text searches the chosen language before English, and Format fills in what Text returns. Lookups
 * are const but record the keys they have reported, so threads must not share an object that has a
 * log.
 */
#include "engine/Catalogue.h"

#include <fstream>

namespace eng {

namespace {

bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 99;
    // 0xC0 and 0xC1 could only begin overlong forms of ASCII. The last test wants all n following
    // bytes inside the text: a two-byte lead in the last place gives i + 1 == size and fails. For
    // ASCII the added 1 keeps that test from ever being true.
    if (n == 99 || (n > 0 && c < 0xC2) || i + n >= s.size() + (n ? 0 : 1)) return false;
    for (std::size_t k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n + 1;
  }
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Backslash-n is the one escape; any other backslash stays as written. Bytes of multi-byte
// characters pass through whether char is signed or not.
std::string Unescape(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else if (s[i] >= 0 && s[i] < ' ') {
      out += ' ';  // a stray control character shows as a space
    } else {
      out += s[i];
    }
  }
  return out;
}

bool IsKey(std::string_view k) {
  if (k.empty() || k.size() > 64) return false;
  for (char c : k)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_'))
      return false;
  return true;
}

}  // namespace

Catalogue::Entries Catalogue::Parse(std::string_view text, int* badLines) {
  Entries out;
  int bad = 0;
  if (text.size() > kMaxBytes) text = text.substr(0, kMaxBytes);
  // A byte order mark left in place would join the first key, and IsKey would refuse that line.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const std::string_view body = Trim(line);
    if (body.empty() || body.front() == '#') continue;
    // The first "=" splits the line, so a text may itself contain "=".
    const std::size_t eq = body.find('=');
    const std::string_view key = eq == std::string_view::npos ? body : Trim(body.substr(0, eq));
    const std::string_view value = eq == std::string_view::npos ? body : Trim(body.substr(eq + 1));
    // The length counts the untrimmed line. Once the map is full, a key it already holds is still
    // accepted, since that adds no entry.
    if (line.size() > kMaxLine || eq == std::string_view::npos || !IsKey(key) || value.empty() || !IsUtf8(value) ||
        (out.size() >= kMaxEntries && !out.count(key))) {
      ++bad;
      continue;
    }
    // A repeated key takes the text of its last good line.
    out[std::string(key)] = Unescape(value);
  }
  if (badLines) *badLines = bad;
  return out;
}

Catalogue::Entries Catalogue::ReadFile(const std::filesystem::path& file, Log* log, bool quietIfMissing) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (log && !quietIfMissing) log->Warn("Catalogue: no words at " + file.string());
    return {};
  }
  // One byte over the limit tells a file of exactly kMaxBytes from a longer one; Parse drops the
  // extra byte.
  std::string text(kMaxBytes + 1, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  text.resize(std::size_t(in.gcount()));
  const bool cut = text.size() > kMaxBytes;
  int bad = 0;
  Entries entries = Parse(text, &bad);
  if (log && (bad > 0 || cut))
    log->Warn("Catalogue: " + file.string() + ": " + std::to_string(bad) + " unreadable line(s) skipped" +
              (cut ? ", and the file cut at " + std::to_string(kMaxBytes) + " bytes" : ""));
  return entries;
}

Catalogue::Catalogue(std::string language, Entries english, Entries chosen, Log* log)
    : language_(std::move(language)), english_(std::move(english)), chosen_(std::move(chosen)), log_(log) {}

std::string Catalogue::Text(std::string_view key) const {
  if (auto it = chosen_.find(key); it != chosen_.end()) return it->second;
  auto en = english_.find(key);
  // The insert comes last in the condition, so without a log the set is never touched, and a key
  // seen before is not logged again.
  if (log_ && language_ != "en" && reported_.insert(std::string(key)).second)
    log_->Warn("Catalogue: \"" + language_ + "\" has no \"" + std::string(key) + "\"; " +
               (en != english_.end() ? "showing the English" : "showing the key"));
  else if (log_ && language_ == "en" && en == english_.end() && reported_.insert(std::string(key)).second)
    log_->Warn("Catalogue: no words for \"" + std::string(key) + "\"; showing the key");
  return en != english_.end() ? en->second : std::string(key);
}

std::string Catalogue::Format(std::string_view key,
                              std::initializer_list<std::pair<std::string_view, std::string>> values) const {
  const std::string text = Text(key);
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool replaced = false;
    if (text[i] == '{')
      for (const auto& [name, value] : values)
        if (text.compare(i + 1, name.size(), name) == 0 && i + 1 + name.size() < text.size() &&
            text[i + 1 + name.size()] == '}') {
          out += value;
          // For "Hi {who}!" the brace is at 3; adding 3 + 1 moves i to the closing brace at 7, and
          // the loop steps on to "!". The inserted value is not searched for names, and a brace
          // matching no name is copied as it is.
          i += name.size() + 1;
          replaced = true;
          break;
        }
    if (!replaced) out += text[i];
  }
  return out;
}

std::vector<std::string> Catalogue::EnglishKeys() const {
  std::vector<std::string> keys;
  for (const auto& [k, v] : english_) keys.push_back(k);
  return keys;
}

Catalogue Catalogue::Quiet() const {
  Catalogue c = *this;
  c.log_ = nullptr;
  return c;
}

}  // namespace eng

// A catalogue of words from any bytes: it reads or skips each line, never keeps
// more than its limits, and every text it keeps is UTF-8 with no control
// character but the line break.
#include <cstdlib>
#include <string_view>

#include "engine/Catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int bad = 0;
  const auto entries = eng::Catalogue::Parse(text, &bad);
  if (entries.size() > eng::Catalogue::kMaxEntries || bad < 0) std::abort();
  for (const auto& [key, words] : entries) {
    if (key.empty() || words.empty() || words.size() > eng::Catalogue::kMaxLine) std::abort();
    for (char c : words)
      if (c >= 0 && c < ' ' && c != '\n') std::abort();
  }
  const eng::Catalogue c("de", entries, entries, nullptr);
  for (const auto& [key, words] : entries)
    if (c.Text(key) != words || c.Format(key, {{"n", "1"}}).empty()) std::abort();
  return 0;
}

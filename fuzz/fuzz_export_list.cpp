// The list an export keeps in its destination of the pictures it wrote there: any
// bytes read back as a list of plain picture names (never a path, never a hidden
// file) that writes back to bytes reading as the same list; and a name chosen
// beside it is never one the list or the folder holds, unless it is the very
// version the list names.
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <string_view>

#include "app/ExportNames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<export_names::Written> list = export_names::DecodeList(text);
  std::set<std::string> names;
  for (const export_names::Written& w : list) {
    if (w.file.empty() || w.file.front() == '.' || w.file.find('/') != std::string::npos || !w.file.ends_with(".png"))
      std::abort();
    names.insert(w.file);
  }
  if (export_names::DecodeList(export_names::EncodeList(list)) != list) std::abort();
  std::tm day{};
  day.tm_year = 127;
  day.tm_mday = 3;
  // Every listed name taken on disk too: the choice is a new name or a listed version.
  const export_names::Choice c = export_names::ChooseFileName(
      "painting:apple", "apple", 7, day, list, [&](const std::string& n) { return names.count(n) > 0; });
  const bool listedVersion = !list.empty() && std::any_of(list.begin(), list.end(), [&](const auto& w) {
    return w.drawing == "painting:apple" && w.changed == 7 && w.file == c.file;
  });
  if (names.count(c.file) && !listedVersion) std::abort();
  return 0;
}

/*
 * Gives each version of a drawing its file name and converts the record of those names to and from
 * text. ChooseFileName looks in the record first and tries dated names in turn only when the
 * version is not there. EncodeList and DecodeList share one format, a header line and then
 * tab-separated lines, so a change to it has to be made in both.
 */
#include "app/ExportNames.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace export_names {

// std::tm counts years from 1900 and months from 0: 127, 0 and 3 with n = 2 add
// "-2027-01-03-2.png" to the base.
std::string VersionFileName(std::string_view base, const std::tm& day, int n) {
  char date[32];
  std::snprintf(date, sizeof date, "-%04d-%02d-%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
  std::string name = std::string(base) + date;
  if (n > 1) name += "-" + std::to_string(n);
  return name + ".png";
}

Choice ChooseFileName(std::string_view drawing, std::string_view base, std::int64_t changed, const std::tm& day,
                      const std::vector<Written>& list, const std::function<bool(const std::string&)>& taken) {
  // The newest entry for this version wins: an older one may name a file since replaced.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (it->drawing == drawing && it->changed == changed) return {it->file, taken(it->file)};
  auto listed = [&](const std::string& name) {
    return std::any_of(list.begin(), list.end(), [&](const Written& w) { return w.file == name; });
  };
  // Listed names are skipped even when their file is gone, so one name never stands for two
  // versions. The loop ends only when `taken` answers false.
  for (int n = 1;; ++n) {
    std::string name = VersionFileName(base, day, n);
    if (!listed(name) && !taken(name)) return {std::move(name), false};
  }
}

namespace {

constexpr std::string_view kHeader = "crayon-corner exports 1";

// With no slash and no leading dot, a name from the list cannot point outside the folder or at a
// hidden file.
bool PlainPictureName(std::string_view name) {
  if (name.empty() || name.size() > 200 || name.front() == '.' || !name.ends_with(".png")) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
  });
}

std::optional<Written> DecodeLine(std::string_view line) {
  // Without a first tab, b becomes npos too, so one test catches either tab missing.
  const size_t a = line.find('\t'), b = a == std::string_view::npos ? a : line.find('\t', a + 1);
  if (b == std::string_view::npos) return std::nullopt;
  Written w;
  const std::string_view number = line.substr(0, a);
  const auto [end, err] = std::from_chars(number.data(), number.data() + number.size(), w.changed);
  // from_chars stops quietly at the first character that does not fit, so "12x" is caught only by
  // comparing the end.
  if (err != std::errc() || end != number.data() + number.size()) return std::nullopt;
  w.drawing = std::string(line.substr(a + 1, b - a - 1));
  w.file = std::string(line.substr(b + 1));
  if (!PlainPictureName(w.file) || w.drawing.size() > 200 || w.drawing.find('\t') != std::string::npos)
    return std::nullopt;
  return w;
}

}  // namespace

std::string EncodeList(const std::vector<Written>& list) {
  std::string text = std::string(kHeader) + "\n";
  for (const Written& w : list) text += std::to_string(w.changed) + "\t" + w.drawing + "\t" + w.file + "\n";
  return text;
}

std::vector<Written> DecodeList(std::string_view text) {
  std::vector<Written> list;
  if (!text.starts_with(kHeader)) return list;
  // `at` rests on the newline before the next line, which also skips the header.
  for (size_t at = text.find('\n'); at != std::string_view::npos && at + 1 < text.size();) {
    const size_t end = text.find('\n', at + 1);
    const std::string_view line = text.substr(at + 1, end == std::string_view::npos ? end : end - at - 1);
    if (std::optional<Written> w = DecodeLine(line)) list.push_back(std::move(*w));
    at = end;
  }
  return list;
}

std::tm LocalDay(std::time_t when) {
  std::tm day{};
  localtime_r(&when, &day);
  return day;
}

}  // namespace export_names

/*
 * Converts the set of traced characters to a small headed text file and back. MarkTraced rewrites
 * the whole file from what Load returns, so Parse has to accept everything Encode writes.
 */
#include "common/TracingProgress.h"

#include <string_view>

namespace tracing_progress {
namespace {

constexpr std::string_view kHeader = "CrayonCornerStars 1\n";

}  // namespace

bool IsTracingCharacter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

std::optional<Traced> Parse(std::span<const std::uint8_t> bytes) {
  // The lower bound also keeps the header comparison below from reading past the span.
  if (bytes.size() > kMaxFileBytes || bytes.size() < kHeader.size()) return std::nullopt;
  if (std::string_view(reinterpret_cast<const char*>(bytes.data()), kHeader.size()) != kHeader) return std::nullopt;
  Traced out;
  // The header is 20 bytes: with "AB" and a newline the size is 23, i stops at 22 and the file
  // passes; one more byte and it is refused.
  size_t i = kHeader.size();
  for (; i < bytes.size() && bytes[i] != '\n'; ++i) {
    const char16_t c = bytes[i];
    if (!IsTracingCharacter(c) || !out.insert(c).second) return std::nullopt;
  }
  // The line ends the file, with its newline or without.
  if (i + 1 < bytes.size()) return std::nullopt;
  return out;
}

std::vector<std::uint8_t> Encode(const Traced& traced) {
  std::vector<std::uint8_t> out(kHeader.begin(), kHeader.end());
  // The set iterates in code order, so a, B and 7 are written "7Ba". Skipping other characters
  // matters because Parse rejects the whole file for one.
  for (char16_t c : traced)
    if (IsTracingCharacter(c)) out.push_back(std::uint8_t(c));
  out.push_back('\n');
  return out;
}

Traced Load(eng::DataDir& dir, eng::Log& log) {
  // Occupied sees a star the disk refused, which memory keeps until a save point stores it.
  if (!dir.Occupied(kFileName)) return {};
  std::string why;
  auto bytes = dir.ReadAll(kFileName, kMaxFileBytes, &why);
  std::optional<Traced> traced = bytes ? Parse(*bytes) : std::nullopt;
  if (traced) return *traced;
  const std::string aside = dir.KeepAside(kFileName);
  log.Line(std::string("TracingProgress: ") + kFileName + (why.empty() ? " is damaged" : " cannot be read: " + why) +
           (aside.empty() ? "" : "; kept as " + aside) + ", no stars shown");
  return {};
}

bool MarkTraced(eng::DataDir& dir, eng::Log& log, char16_t c) {
  if (!IsTracingCharacter(c)) return false;
  Traced traced = Load(dir, log);
  // An already present character counts as success without a write.
  if (!traced.insert(c).second) return true;
  return dir.WriteOrKeep(kFileName, Encode(traced));
}

}  // namespace tracing_progress

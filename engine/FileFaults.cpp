/*
 * Turns a four-word text into a hook that makes one chosen step of a file write fail, or ends the
 * process there. Parsing takes the whole text or yields nothing, so a misspelt word never becomes
 * a different plan. The hook counts matching steps and strikes only when the count equals the
 * plan's number.
 */
#include "engine/FileFaults.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <memory>
#include <sstream>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace eng {

namespace {

constexpr FileStep kSteps[] = {FileStep::BeforeWrite, FileStep::AfterWrite, FileStep::BeforeRename,
                               FileStep::AfterRename};

std::optional<FileStep> ParseStep(std::string_view text) {
  for (FileStep s : kSteps)
    if (text == FileStepName(s)) return s;
  return std::nullopt;
}

bool ParseAction(std::string_view text, FileFaultPlan& plan) {
  struct Action { const char* name; int error; };
  static constexpr Action kActions[] = {{"nospace", ENOSPC}, {"readonly", EROFS}, {"isdir", EISDIR}};
  if (text == "kill") {
    plan.kill = true;
    return true;
  }
  for (const Action& a : kActions)
    if (text == a.name) {
      plan.error = a.error;
      return true;
    }
  return false;
}

[[noreturn]] void KillNow() {
#ifdef _WIN32
  std::abort();
#else
  ::kill(::getpid(), SIGKILL);
  // Keeps this function from returning, as noreturn demands, until the signal lands.
  for (;;) ::pause();
#endif
}

}  // namespace

const char* FileStepName(FileStep step) {
  switch (step) {
    case FileStep::BeforeWrite: return "before-write";
    case FileStep::AfterWrite: return "after-write";
    case FileStep::BeforeRename: return "before-rename";
    case FileStep::AfterRename: return "after-rename";
  }
  return "?";
}

std::optional<FileFaultPlan> ParseFileFault(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string step, name, nth, action, extra;
  // A fifth word is refused, so a name containing spaces cannot be given.
  if (!(in >> step >> name >> nth >> action) || (in >> extra)) return std::nullopt;
  FileFaultPlan plan;
  auto s = ParseStep(step);
  auto r = std::from_chars(nth.data(), nth.data() + nth.size(), plan.nth);
  // from_chars stops at the first non-digit; the end check refuses "2x" instead of reading 2.
  if (!s || r.ec != std::errc() || r.ptr != nth.data() + nth.size() || plan.nth < 1) return std::nullopt;
  if (!ParseAction(action, plan)) return std::nullopt;
  plan.step = *s;
  plan.name = name;
  return plan;
}

FileFaultHook MakeFileFaultHook(const FileFaultPlan& plan) {
  // Shared, because copying a std::function copies its captures: all copies advance one count.
  auto seen = std::make_shared<int>(0);
  return [plan, seen](FileStep step, std::string_view name) {
    if (step != plan.step || (plan.name != "*" && name != plan.name)) return 0;
    // With nth 2, the first match passes, the second strikes and the third passes again.
    if (++*seen != plan.nth) return 0;
    if (plan.kill) KillNow();
    return plan.error;
  };
}

}  // namespace eng

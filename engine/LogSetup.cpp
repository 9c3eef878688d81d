/*
 * Decides where the log goes, then applies it: PlanLog turns the run's options into a plan without
 * touching the disk, and StartLog carries it out.
 */
#include "engine/LogSetup.h"

namespace eng {

namespace fs = std::filesystem;

fs::path DefaultLogFile(const char* xdgStateHome, const char* home) {
  fs::path state;
  if (xdgStateHome && fs::path(xdgStateHome).is_absolute()) state = xdgStateHome;
  else if (home && fs::path(home).is_absolute()) state = fs::path(home) / ".local" / "state";
  else return {};
  return state / "crayon-corner" / "crayon-corner.log";
}

LogPlan PlanLog(bool headless, bool verbose, const fs::path& logFile, const char* xdgStateHome, const char* home) {
  LogPlan plan;
  plan.echoAll = verbose || headless;
  if (!logFile.empty()) {
    plan.file = logFile;
  } else if (!headless) {
    plan.file = DefaultLogFile(xdgStateHome, home);
    plan.keepPrevious = !plan.file.empty();
  }
  return plan;
}

namespace {

// The last run's log becomes FILE.1 (an older one there goes), so two runs are kept.
void KeepPrevious(const fs::path& file) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  // Errors land in ec and are ignored: a first run has no file to move, and a folder that could
  // not be made shows up when the log is opened.
  if (fs::is_regular_file(file, ec)) fs::rename(file, fs::path(file.string() + ".1"), ec);
}

}  // namespace

std::string StartLog(const LogPlan& plan, Log& log) {
  log.SetEchoImportantOnly(!plan.echoAll);
  if (plan.file.empty()) return "";
  // This must come before OpenFile, which empties an existing file.
  if (plan.keepPrevious) KeepPrevious(plan.file);
  std::string why;
  if (log.OpenFile(plan.file, kMaxLogFileBytes, &why)) return "";
  std::string problem = "log: cannot write " + plan.file.string() + ": " + why;
  // PlanLog sets keepPrevious only for the default file, so a file named by the caller returns its
  // problem here.
  if (!plan.keepPrevious) return problem;
  log.SetEchoImportantOnly(false);  // with no file, the terminal is the only place left
  log.Warn(problem + "; every line goes to the terminal instead");
  return "";
}

}  // namespace eng

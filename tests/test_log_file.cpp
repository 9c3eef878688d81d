// A game in a window keeps the terminal quiet: its diagnostic lines go to a log file
// in the per-user state folder (the last two runs kept, each cut off at a bound),
// the terminal shows only notices and warnings, --verbose shows everything, and
// --log names another file. Headless runs print every line, as tests read them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>
#include <iterator>

#include "engine/LogSetup.h"
#include "tests/TestDirs.h"

namespace {

namespace fs = std::filesystem;

// Logging is tested at three depths: PlanLog as a decision made from flags and environment values,
// StartLog writing real files in a scratch folder, and the game itself run as a child process.
// RunWindowed returns the exit code and what the terminal got, which the tests compare with the
// log files. Runs within a test share a state folder on purpose: each start may move the previous
// run's file aside, so their order matters. A file that cannot be opened reads as empty text, so a
// missing log fails the checks that look for a line.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Matches a whole line only. The newline put in front lets the first line match like the others; a
// last line without its newline is not found.
bool HasLine(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

struct GameRun {
  int code = -1;
  std::string terminal;  // both streams
};

// The game in a window (SDL's dummy video driver, so no display is needed), with
// its per-user state folder in `state`.
GameRun RunWindowed(const fs::path& scratch, const fs::path& state, const std::string& args) {
  const fs::path out = scratch / "terminal.txt";
  // The assignment in front of the command sets the variable for this child alone. The shell
  // splits args into separate options, and three frames make the game end by itself.
  const std::string cmd = "XDG_STATE_HOME=" + state.string() + " " + CC_GAME_EXE + " --frames 3 --data-dir " +
                          (scratch / "data").string() + " " + args + " >" + out.string() + " 2>&1";
  int status = std::system(cmd.c_str());
  // std::system returns a wait status that must be decoded; -1 stands for a shell that did not
  // exit normally.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out)};
}

}  // namespace

TEST(LogFile, WhereEachKindOfRunLogs) {
  struct Case {
    bool headless, verbose;
    const char* logFile;
    // A null pointer here or in home means the variable is not set.
    const char* xdgState;
    const char* home;
    bool echoAll;
    const char* file;
    bool keepPrevious;
  };
  // XDG_STATE_HOME counts only when it is an absolute path; otherwise the folder comes from HOME,
  // and with neither there is no file. Verbose changes the echo but not the file. A file named by
  // the user is never rotated, and a headless run has a file only when one is named.
  const Case cases[] = {
      {false, false, "", "/s", "/h", false, "/s/crayon-corner/crayon-corner.log", true},
      {false, false, "", nullptr, "/h", false, "/h/.local/state/crayon-corner/crayon-corner.log", true},
      {false, false, "", "relative/dir", "/h", false, "/h/.local/state/crayon-corner/crayon-corner.log", true},
      {false, false, "", nullptr, nullptr, false, "", false},
      {false, true, "", "/s", "/h", true, "/s/crayon-corner/crayon-corner.log", true},
      {false, false, "/tmp/mine.log", "/s", "/h", false, "/tmp/mine.log", false},
      {true, false, "", "/s", "/h", true, "", false},
      {true, false, "/tmp/mine.log", "/s", "/h", true, "/tmp/mine.log", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.headless ? "headless" : "window") + (c.verbose ? " verbose " : " ") + c.logFile +
                 " XDG_STATE_HOME=" + (c.xdgState ? c.xdgState : "(unset)"));
    eng::LogPlan plan = eng::PlanLog(c.headless, c.verbose, c.logFile, c.xdgState, c.home);
    EXPECT_EQ(plan.echoAll, c.echoAll);
    EXPECT_EQ(plan.file, fs::path(c.file));
    EXPECT_EQ(plan.keepPrevious, c.keepPrevious);
  }
}

TEST(LogFile, KeepsTwoRunsAndCutsALongRunOffAtItsBound) {
  TestDir dir;
  // The test does not create the "state" folder, so StartLog has to.
  const fs::path file = dir.path() / "state" / "crayon-corner.log";
  const eng::LogPlan plan{.echoAll = false, .file = file, .keepPrevious = true};
  for (const char* run : {"run 1", "run 2", "run 3"}) {
    // A new Log in each pass stands for a new run of the game. Starting run 2 moves run 1 to ".1";
    // starting run 3 moves run 2 there, and run 1 is gone.
    eng::Log log;
    log.SetEcho(false);
    ASSERT_EQ(eng::StartLog(plan, log), "");
    log.Line(run);
  }
  EXPECT_EQ(ReadText(file), "run 3\n");
  EXPECT_EQ(ReadText(file.string() + ".1"), "run 2\n");
  EXPECT_FALSE(fs::exists(file.string() + ".2"));

  eng::Log log;
  log.SetEcho(false);
  ASSERT_EQ(eng::StartLog(plan, log), "");
  const std::string line(1000, 'x');
  // Writes about twice the bound, so the cut falls well before the loop ends.
  for (std::size_t i = 0; i < 2 * eng::kMaxLogFileBytes / line.size(); ++i) log.Line(line);
  log.Warn("a warning after the cut");
  // Read while the log is still open, so its lines must already have reached the file.
  const std::string text = ReadText(file);
  // The closing notice counts towards the bound too, so room for it has to be held back.
  EXPECT_LE(text.size(), eng::kMaxLogFileBytes);
  // The notice must be the very end: the warning written after the cut may not follow it.
  EXPECT_TRUE(text.ends_with("Log: the file is full; later lines of this run are not kept\n"));
}

TEST(LogFile, AFileThatCannotBeWrittenIsRefusedWhenNamedAndAWarningOtherwise) {
  TestDir dir;
  fs::create_directories(dir.path());
  std::ofstream(dir.path() / "plain") << "x";
  // A regular file cannot be a parent folder, so opening this fails whatever rights the user
  // running the tests has.
  const fs::path impossible = dir.path() / "plain" / "crayon-corner.log";  // under a file
  eng::Log named;
  named.SetEcho(false);
  EXPECT_NE(eng::StartLog({.echoAll = false, .file = impossible}, named), "");

  eng::Log fallback;
  fallback.SetEcho(false);
  fallback.SetCapture(true);
  // An empty result lets the run go on: failing to write the default file costs only a warning,
  // which the capture makes visible here.
  EXPECT_EQ(eng::StartLog({.echoAll = false, .file = impossible, .keepPrevious = true}, fallback), "");
  // Stops the test before the index below could reach into an empty list.
  ASSERT_EQ(fallback.Lines().size(), 1u);
  EXPECT_NE(fallback.Lines()[0].find("every line goes to the terminal instead"), std::string::npos);
}

TEST(LogFile, AWindowedRunIsQuietOnTheTerminalAndVerboseShowsEverything) {
  TestDir dir;
  fs::create_directories(dir.path());
  const fs::path state = dir.path() / "state";
  const fs::path file = state / "crayon-corner" / "crayon-corner.log";

  GameRun quiet = RunWindowed(dir.path(), state, "");
  ASSERT_EQ(quiet.code, 0) << quiet.terminal;
  // Kept in memory now, because the next run moves this file to ".1".
  const std::string logged = ReadText(file);
  EXPECT_TRUE(HasLine(logged, "First frame shown")) << logged;
  EXPECT_EQ(logged.find("Assets: "), 0u) << logged;
  EXPECT_FALSE(HasLine(quiet.terminal, "First frame shown")) << quiet.terminal;
  // The assets line is a notice, so it appears both in the file and on the terminal.
  EXPECT_NE(quiet.terminal.find("Assets: "), std::string::npos) << quiet.terminal;

  GameRun verbose = RunWindowed(dir.path(), state, "--verbose");
  ASSERT_EQ(verbose.code, 0) << verbose.terminal;
  EXPECT_TRUE(HasLine(verbose.terminal, "First frame shown")) << verbose.terminal;
  EXPECT_EQ(ReadText(file.string() + ".1"), logged);  // the first run, kept

  const fs::path mine = dir.path() / "mine.log";
  GameRun named = RunWindowed(dir.path(), state, "--log " + mine.string());
  ASSERT_EQ(named.code, 0) << named.terminal;
  EXPECT_TRUE(HasLine(ReadText(mine), "First frame shown"));
  // Had the named run rotated the per-user files, ".1" would now hold the verbose run instead of
  // the first.
  EXPECT_EQ(ReadText(file.string() + ".1"), logged);  // the per-user files are left alone
}

TEST(LogFile, AHeadlessRunPrintsEveryLineAndWritesAFileOnlyWhenAsked) {
  TestDir dir;
  fs::create_directories(dir.path());
  const fs::path state = dir.path() / "state";
  // The added option makes this a headless run in spite of the helper's name.
  GameRun plain = RunWindowed(dir.path(), state, "--headless");
  ASSERT_EQ(plain.code, 0);
  EXPECT_TRUE(HasLine(plain.terminal, "First frame shown")) << plain.terminal;
  // Not even the folder may appear when no file was asked for.
  EXPECT_FALSE(fs::exists(state));

  // The folders above a named file are missing and are not made for it, so the game refuses to run
  // with exit code 2, and the message is the first thing it prints.
  GameRun bad = RunWindowed(dir.path(), state, "--headless --log " + (dir.path() / "no" / "such" / "x.log").string());
  EXPECT_EQ(bad.code, 2);
  EXPECT_EQ(bad.terminal.rfind("crayon-corner: log: cannot write ", 0), 0u) << bad.terminal;
}

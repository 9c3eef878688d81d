// One game per data folder, and one data folder with a plain name: the lock a
// second copy finds taken, and the one-time move of an earlier version's folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <vector>
#include <map>
#include <string>

#include "engine/DataDir.h"
#include "engine/DataFolderMove.h"
#include "tests/TestDirs.h"

namespace {

namespace fs = std::filesystem;

void WriteText(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

std::string ReadText(const fs::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DataFolder, OneLockAtATimeAndItGoesWithItsHolder) {
  TestDir dir;
  fs::create_directories(dir.path());
  auto first = std::make_unique<eng::DataFolderLock>(dir.path());
  EXPECT_TRUE(first->held());
  eng::DataFolderLock second(dir.path());
  EXPECT_FALSE(second.held());
  EXPECT_TRUE(second.busy());
  first.reset();
  eng::DataFolderLock third(dir.path());
  EXPECT_TRUE(third.held());
}

// A second copy on a folder another holds says so in one line and exits with 3,
// and writes nothing: not even the log file the first copy is writing.
TEST(DataFolder, ASecondCopyOfTheGameOnTheSameFolderStopsWithExitThree) {
  TestDir dir, logs("cc-logs");
  fs::create_directories(dir.path());
  eng::DataFolderLock held(dir.path());
  ASSERT_TRUE(held.held());
  const fs::path logFile = logs.path() / "crayon-corner.log";
  WriteText(logFile, "the first copy's lines\n");
  const std::string cmd = std::string(CC_GAME_EXE) + " --headless --frames 1 --data-dir " + dir.path().string() +
                          " --log " + logFile.string() + " 2>&1 >/dev/null";
  std::FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  const int status = pclose(p);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(out, "crayon-corner: another copy of the game is using the data folder " + dir.path().string() + "\n")
      << "one line, and nothing else";
  EXPECT_EQ(ReadText(logFile), "the first copy's lines\n");
}

namespace {

struct GameRun {
  int code = -1;
  std::string said;  // standard error
};

// The game started headless for a few frames, `env` before it (for example
// "XDG_DATA_HOME=..."), its standard error kept.
GameRun RunGame(const std::string& env, const std::string& args) {
  const std::string cmd = "env " + env + " " + std::string(CC_GAME_EXE) + " --headless --frames 3 " + args + " 2>&1 >/dev/null";
  GameRun r;
  std::FILE* p = popen(cmd.c_str(), "r");
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) r.said += buf;
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

int LinesStarting(const std::string& text, const std::string& start) {
  int n = 0;
  for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
    n += text.compare(at, start.size(), start) == 0;
    if (text.find('\n', at) == std::string::npos) break;
  }
  return n;
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& f : fs::directory_iterator(folder)) names.push_back(f.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// A lock that cannot be taken or checked is no lock: the game says so in one line
// and stops with 3 before it writes anything, as when another copy holds it.
TEST(DataFolder, ALockThatCannotBeTakenStopsTheGameWithExitThreeAndWritesNothing) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& lock)> make;
    bool needsAUser;  // root opens any file
  };
  const Case cases[] = {
      {"a folder named .lock", [](const fs::path& lock) { fs::create_directories(lock / "inside"); }, false},
      {"a link into a folder that is not there",
       [](const fs::path& lock) { fs::create_symlink(lock.parent_path() / "gone" / "lock", lock); }, false},
      {"another user's file that cannot be opened",
       [](const fs::path& lock) {
         WriteText(lock, "");
         fs::permissions(lock, fs::perms::none);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsAUser && ::geteuid() == 0) continue;
    TestDir dir;
    fs::create_directories(dir.path());
    c.make(dir.path() / ".lock");
    const std::vector<std::string> before = Names(dir.path());
    const GameRun r = RunGame("XDG_STATE_HOME=" + (dir.path() / "state").string(), "--data-dir " + dir.path().string());
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(std::count(r.said.begin(), r.said.end(), '\n'), 1) << r.said;
    EXPECT_EQ(r.said.rfind("crayon-corner: cannot lock the data folder " + dir.path().string(), 0), 0u) << r.said;
    EXPECT_EQ(Names(dir.path()), before) << "nothing written";
    std::error_code ec;
    fs::permissions(dir.path() / ".lock", fs::perms::owner_all, ec);
  }
}

// The game's own folder, started as a family starts it: an earlier version's
// drawings are found whatever the state of the new place, and the child plays.
TEST(DataFolder, TheGameFindsAnEarlierVersionsDrawingsAndPlays) {
  enum class New { AFile, InUse, EmptyAndLocked };
  struct Case {
    const char* what;
    New state;
  };
  const Case cases[] = {
      {"the new place is a file", New::AFile},
      {"both folders hold drawings", New::InUse},
      {"the new place is an empty folder that cannot be written", New::EmptyAndLocked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.state == New::EmptyAndLocked && ::geteuid() == 0) continue;  // root writes anywhere
    TestDir base;
    const fs::path xdg = base.path() / "xdg", legacy = xdg / "CrayonCorner" / "CrayonCorner";
    const fs::path folder = xdg / "crayon-corner";
    WriteText(legacy / "LineDataXpear", "old pear");
    if (c.state == New::AFile) WriteText(folder, "not a folder");
    if (c.state == New::InUse) WriteText(folder / "LineDataXapple", "new apple");
    if (c.state == New::EmptyAndLocked) {
      fs::create_directories(folder);
      fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
      fs::permissions(xdg, fs::perms::owner_read | fs::perms::owner_exec);
    }
    const std::string env = "HOME=" + base.path().string() + " XDG_DATA_HOME=" + xdg.string() +
                            " XDG_STATE_HOME=" + (base.path() / "state").string();
    const GameRun r = RunGame(env, "");
    std::error_code ec;
    fs::permissions(xdg, fs::perms::owner_all, ec);
    fs::permissions(folder, fs::perms::owner_all, ec);
    EXPECT_EQ(r.code, 0) << r.said;
    EXPECT_EQ(LinesStarting(r.said, "Data folder: "), 1) << r.said;
    const fs::path used = c.state == New::InUse ? folder : legacy;
    EXPECT_EQ(ReadText(used / "LineDataXpear"), "old pear");
    if (c.state == New::AFile) EXPECT_EQ(ReadText(folder), "not a folder");
    if (c.state == New::InUse) EXPECT_EQ(ReadText(folder / "LineDataXapple"), "new apple");
  }
}

namespace {

// A drawing's files as the game groups them (the game's own rule, in app/).
std::string GroupOf(const std::string& name) {
  for (const char* prefix : {"LineDataX", "LineDataY", "LineColor", "FillData"})
    if (name.rfind(prefix, 0) == 0) return name.substr(std::string(prefix).size());
  return name.size() > 4 && name.ends_with(".png") ? name.substr(0, name.size() - 4) : name;
}

void WriteSet(const fs::path& folder, const std::string& key, const std::string& text) {
  for (const char* prefix : {"LineDataX", "LineDataY", "LineColor"}) WriteText(folder / (prefix + key), text);
}

// Every file under `folder` with its text, names relative to it.
std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return files;
  for (const auto& f : fs::directory_iterator(folder))
    if (f.is_regular_file() && f.path().filename().string().front() != '.')
      files[f.path().filename().string()] = ReadText(f.path());
  return files;
}

bool SameDevice(const fs::path& a, const fs::path& b) {
  struct stat x{}, y{};
  return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev;
}

}  // namespace

// Every state the two folders can be found in: no drawing is hidden or lost, one
// line says what happened, the folder used holds every drawing, and the next
// start finds nothing more to do.
TEST(DataFolder, AnEarlierVersionsFolderJoinsTheNewOneInEveryStateWithNothingLost) {
  enum class New { Missing, Empty, AFile, InUse, HalfMoved, OnAnotherFileSystem };
  struct Case {
    const char* what;
    New state;
    bool usesOld;       // the old folder is used where it is
    const char* said;   // the start of the one line
  };
  const Case cases[] = {
      {"the new place is free", New::Missing, false, "Data folder: moved "},
      {"the new place is an empty folder", New::Empty, false, "Data folder: moved "},
      {"the new place is a file", New::AFile, true, "Data folder: "},
      {"both hold drawings, one of the same picture", New::InUse, false, "Data folder: the earlier folder "},
      {"an earlier start stopped halfway", New::HalfMoved, false, "Data folder: the earlier folder "},
      {"the old folder is on another file system", New::OnAnotherFileSystem, false, "Data folder: moved "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestDir base;
    fs::path oldParent = base.path() / "xdg" / "CrayonCorner";
    TestDir shm("cc-shm");
    if (c.state == New::OnAnotherFileSystem) {
      const fs::path other = fs::path("/dev/shm") / shm.path().filename();
      if (!fs::is_directory("/dev/shm") || SameDevice("/dev/shm", base.path().parent_path())) continue;
      fs::create_directories(other);
      fs::create_directories(oldParent.parent_path());
      fs::create_directory_symlink(other, oldParent);
    }
    const fs::path legacy = oldParent / "CrayonCorner", folder = base.path() / "xdg" / "crayon-corner";
    WriteSet(legacy, "apple", "old apple");
    WriteText(legacy / "apple.png", "old snapshot");
    WriteSet(legacy, "XAA", "old A");
    const auto drawnAt = fs::file_time_type::clock::now() - std::chrono::hours(24 * 40);
    for (const auto& [name, text] : Files(legacy)) fs::last_write_time(legacy / name, drawnAt);
    std::map<std::string, std::string> expected = Files(legacy);
    switch (c.state) {
      case New::Empty: fs::create_directories(folder); break;
      case New::AFile: WriteText(folder, "not a folder"); break;
      case New::InUse:
        WriteSet(folder, "apple", "new apple");
        WriteText(folder / "settings", "its own");
        expected = Files(folder);
        for (const char* f : {"LineDataXapple", "LineDataYapple", "LineColorapple", "apple.png"})
          expected[std::string(f) + ".from-earlier-folder"] = ReadText(legacy / f);
        for (const char* f : {"LineDataXXAA", "LineDataYXAA", "LineColorXAA"}) expected[f] = ReadText(legacy / f);
        break;
      case New::HalfMoved:  // all but one file went, and their copies are still in the old folder too
        for (const auto& [name, text] : Files(legacy)) WriteText(folder / name, text);
        fs::remove(folder / "LineColorXAA");
        break;
      default: break;
    }
    eng::Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    eng::TakenDataFolder taken = eng::TakeDataFolder({folder, legacy, GroupOf}, log);
    EXPECT_TRUE(taken.lock.held());
    EXPECT_EQ(taken.folder, c.usesOld ? legacy : folder);
    EXPECT_EQ(Files(taken.folder), expected) << "every drawing is in the folder used";
    EXPECT_EQ(fs::exists(legacy), c.usesOld) << "nothing is left behind";
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].rfind(c.said, 0), 0u) << log.Lines()[0];
    if (c.state == New::OnAnotherFileSystem) EXPECT_NE(log.Lines()[0].find("copied across file systems"), std::string::npos);
    if (c.state != New::HalfMoved)  // the time a drawing last changed names its exported pictures
      EXPECT_EQ(fs::last_write_time(taken.folder / "LineDataXXAA"), drawnAt);
    // The next start finds the folder where this one left it.
    taken = {};
    log.Clear();
    eng::TakenDataFolder again = eng::TakeDataFolder({folder, legacy, GroupOf}, log);
    EXPECT_EQ(again.folder, taken.folder.empty() ? (c.usesOld ? legacy : folder) : taken.folder);
    EXPECT_EQ(Files(again.folder), expected);
    EXPECT_EQ(log.Lines().size(), c.usesOld ? 1u : 0u) << "a folder in the way is said at every start";
    EXPECT_EQ(eng::DataFolderToRead({folder, legacy}), again.folder) << "an export reads the same folder";
  }
}

// A drawing kept aside is never written over: the old folder's drawing of a name
// the new folder already keeps aside takes the next ending, and one already held
// as it is is not kept twice.
TEST(DataFolder, ADrawingKeptBesideTheNewOnesIsNeverWrittenOver) {
  TestDir base;
  const fs::path legacy = base.path() / "CrayonCorner" / "CrayonCorner", folder = base.path() / "crayon-corner";
  WriteSet(folder, "apple", "new apple");
  WriteSet(folder, "apple.from-earlier-folder", "kept last time");
  WriteSet(legacy, "apple", "old apple");
  WriteSet(legacy, "pear", "old pear");
  WriteSet(folder, "pear.from-earlier-folder", "old pear");  // held already, as it is
  WriteSet(folder, "pear", "new pear");
  eng::Log log;
  log.SetEcho(false);
  eng::TakenDataFolder taken = eng::TakeDataFolder({folder, legacy, GroupOf}, log);
  EXPECT_EQ(ReadText(folder / "LineDataXapple"), "new apple");
  EXPECT_EQ(ReadText(folder / "LineDataXapple.from-earlier-folder"), "kept last time");
  EXPECT_EQ(ReadText(folder / "LineColorapple.from-earlier-folder.2"), "old apple");
  EXPECT_FALSE(fs::exists(folder / "LineDataXpear.from-earlier-folder.2"));
  EXPECT_FALSE(fs::exists(legacy));
}

// The new folder empty and not writable: the old one is used where it is, or
// moved if the folder above lets it (a user's own, not root, who can write anywhere).
TEST(DataFolder, AnEmptyNewFolderThatCannotBeWrittenStillLetsTheChildPlay) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes in any folder";
  TestDir base;
  const fs::path legacy = base.path() / "CrayonCorner" / "CrayonCorner", parent = base.path() / "locked";
  const fs::path folder = parent / "crayon-corner";
  WriteSet(legacy, "apple", "old apple");
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  fs::permissions(parent, fs::perms::owner_read | fs::perms::owner_exec);
  eng::Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  eng::TakenDataFolder taken = eng::TakeDataFolder({folder, legacy, GroupOf}, log);
  fs::permissions(parent, fs::perms::owner_all);
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_TRUE(taken.lock.held());
  EXPECT_EQ(taken.folder, legacy);
  EXPECT_EQ(ReadText(legacy / "LineDataXapple"), "old apple");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("using it where it is"), std::string::npos) << log.Lines()[0];
}

// Without --data-dir nothing is moved: a folder named on the command line is the folder.
TEST(DataFolder, AFolderNamedOnTheCommandLineMovesNothing) {
  TestDir base;
  const fs::path legacy = base.path() / "old";
  WriteText(legacy / "LineDataXAA", "strokes");
  eng::Log log;
  log.SetEcho(false);
  eng::TakenDataFolder taken = eng::TakeDataFolder({base.path() / "mine"}, log);
  EXPECT_EQ(taken.folder, base.path() / "mine");
  EXPECT_TRUE(fs::exists(legacy / "LineDataXAA"));
}

#ifdef __linux__
TEST(DataFolder, TheDefaultFolderHasAPlainNameUnderXdgDataHome) {
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", "/somewhere/share", 1);
  const fs::path root = eng::DataDir::DefaultRoot(), legacy = eng::DataDir::LegacyRoot();
  ::unsetenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const fs::path byHome = eng::DataDir::DefaultRoot();
  if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  EXPECT_EQ(root, fs::path("/somewhere/share/crayon-corner"));
  EXPECT_EQ(legacy, fs::path("/somewhere/share/CrayonCorner/CrayonCorner"));
  if (home) {
    EXPECT_EQ(byHome, fs::path(home) / ".local/share/crayon-corner");
  }
}
#endif

}  // namespace

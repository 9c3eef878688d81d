// One game per data folder, and one data folder with a plain name: the lock a
// second copy finds taken, and the one-time move of an earlier version's folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/DataDir.h"
#include "engine/DataFolderLock.h"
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

// A second copy on a folder another holds says so in one line and exits with 3.
TEST(DataFolder, ASecondCopyOfTheGameOnTheSameFolderStopsWithExitThree) {
  TestDir dir;
  fs::create_directories(dir.path());
  eng::DataFolderLock held(dir.path());
  ASSERT_TRUE(held.held());
  const std::string cmd = std::string(CC_GAME_EXE) + " --headless --frames 1 --data-dir " + dir.path().string() +
                          " 2>&1 >/dev/null";
  std::FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  const int status = pclose(p);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  const std::string said = "crayon-corner: another copy of the game is using the data folder " + dir.path().string() + "\n";
  ASSERT_GE(out.size(), said.size()) << out;
  EXPECT_EQ(out.substr(out.size() - said.size()), said) << "one line, the last";
}

TEST(DataFolder, AnEarlierVersionsFolderIsMovedWholeOnceOrUsedWhereItIs) {
  struct Case {
    const char* what;
    bool newInTheWay;     // a file where the new folder's parent should be
    bool newAlreadyUsed;  // the new folder holds a game of its own
    bool moved;
  };
  const Case cases[] = {
      {"moved", false, false, true},
      {"cannot be moved", true, false, false},
      {"the new one is in use", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestDir base;
    const fs::path legacy = base.path() / "xdg" / "CrayonCorner" / "CrayonCorner";
    const fs::path folder = base.path() / (c.newInTheWay ? "file" : "xdg") / "crayon-corner";
    WriteText(legacy / "LineDataXAA", "strokes");
    WriteText(legacy / "apple.png", "snapshot");
    if (c.newInTheWay) WriteText(base.path() / "file", "not a folder");
    if (c.newAlreadyUsed) WriteText(folder / "settings", "its own");
    eng::Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    eng::TakenDataFolder taken = eng::TakeDataFolder(folder, true, legacy, log);
    EXPECT_TRUE(taken.lock.held());
    const fs::path used = c.moved ? folder : (c.newAlreadyUsed ? folder : legacy);
    EXPECT_EQ(taken.folder, used);
    EXPECT_EQ(fs::exists(legacy), !c.moved);
    if (!c.newAlreadyUsed) {
      EXPECT_EQ(ReadText(used / "LineDataXAA"), "strokes");
      EXPECT_EQ(ReadText(used / "apple.png"), "snapshot");
    } else {
      EXPECT_EQ(ReadText(legacy / "LineDataXAA"), "strokes") << "left as it was";
    }
    EXPECT_EQ(log.Lines().size(), c.newAlreadyUsed ? 0u : 1u);
    // The next start finds the folder where this one left it and moves nothing.
    if (c.moved) {
      taken = {};
      log.Clear();
      eng::TakenDataFolder again = eng::TakeDataFolder(folder, true, legacy, log);
      EXPECT_EQ(again.folder, folder);
      EXPECT_TRUE(log.Lines().empty());
    }
  }
}

// Without --data-dir nothing is moved: a folder named on the command line is the folder.
TEST(DataFolder, AFolderNamedOnTheCommandLineMovesNothing) {
  TestDir base;
  const fs::path legacy = base.path() / "old";
  WriteText(legacy / "LineDataXAA", "strokes");
  eng::Log log;
  log.SetEcho(false);
  eng::TakenDataFolder taken = eng::TakeDataFolder(base.path() / "mine", false, legacy, log);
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

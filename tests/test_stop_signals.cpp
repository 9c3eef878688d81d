// SIGTERM and SIGINT end a headless game the way a closed window does.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/TestDirs.h"

namespace {

namespace fs = std::filesystem;

// Waits (polling, up to a generous limit) until `done` holds.
template <class F>
bool Eventually(F done) {
  for (int i = 0; i < 3000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace

TEST(StopSignals, TermAndIntEndAHeadlessGameCleanly) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(sig));
    TestDir scratch;
    const fs::path data = scratch.path() / "data";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      execl(CC_GAME_EXE, CC_GAME_EXE, "--headless", "--frames", "100000000", "--data-dir", data.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    // The data folder is made once the game listens for the signal.
    ASSERT_TRUE(Eventually([&] { return fs::exists(data); }));
    kill(pid, sig);
    int status = 0;
    bool ended = Eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; });
    if (!ended) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
    EXPECT_TRUE(ended);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

// A bad command line is refused with one clear message and exit code 2 before
// any window opens; nothing is cut down to a value the user did not give.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/TestDirs.h"

namespace {

// What one run of the game leaves behind. exitCode stays -1 unless the process exits by itself, so
// a run ended by a signal matches neither the 0 nor the 2 the tests expect. firstLine stays empty
// when nothing was written to stderr.
struct Outcome {
  int exitCode = -1;
  std::string firstLine;
};

// Runs the game through the shell, so quotes in args count: '' arrives as an empty argument. args
// comes last, which lets a case end in a bare option such as --size with no value after it.
Outcome RunGame(const std::string& args) {
  // The order of the redirections matters: stderr joins the pipe first, then stdout alone is
  // dropped. Swapped, both would go to /dev/null and firstLine would be empty.
  const std::string cmd = std::string(CC_GAME_EXE) + " --headless --frames 1 " + args + " 2>&1 >/dev/null";
  Outcome r;
  std::FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 1024> buf{};
  if (std::fgets(buf.data(), int(buf.size()), p)) r.firstLine = buf.data();
  // Reads the rest and discards it. Closing the pipe while the game still writes could end it by
  // SIGPIPE and lose its real exit code.
  while (std::fgets(buf.data(), int(buf.size()), p)) {
  }
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (!r.firstLine.empty() && r.firstLine.back() == '\n') r.firstLine.pop_back();
  return r;
}

}  // namespace

TEST(CommandLine, EveryBadValueIsOneClearMessageAndExitTwo) {
  TestDir scratch;
  // The folder must exist before the plain file is written into it.
  std::filesystem::create_directories(scratch.path());
  const std::string data = " --data-dir " + (scratch.path() / "data").string();
  // A plain file where a folder is needed: the case with file/data as its data folder cannot
  // create it.
  std::ofstream(scratch.path() / "file") << "x";
  const std::pair<std::string, std::string> cases[] = {
      {"--size 0x0", "--size takes WxH"},
      {"--size -640x480", "--size takes WxH"},
      {"--size 100000x100000", "--size takes WxH"},
      {"--size big", "--size takes WxH"},
      {"--size", "--size takes WxH"},
      {"--seed 1.5", "--seed takes a whole number"},
      {"--seed 0x10", "--seed takes a whole number"},
      {"--seed -1", "--seed takes a whole number"},
      {"--seed 99999999999999999999999", "--seed takes a whole number"},
      {"--frames 2.5", "--frames takes a whole number"},
      {"--frames -3", "--frames takes a whole number"},
      {"--frames 99999999999", "--frames takes a whole number"},
      {"--dpi 59", "--dpi takes a whole number from 60 to 1000"},
      {"--dpi 1e3", "--dpi takes a whole number from 60 to 1000"},
      {"--monkey 0", "--monkey takes a number of events"},
      {"--monkey many", "--monkey takes a number of events"},
      {"--scene ''", "--scene takes a scene name"},
      {"--scene NoSuchScene" + data, "no scene named \"NoSuchScene\""},
      {"--play " + scratch.path().string() + data, "play: "},
      {"--play /no/such/scenario.play" + data, "play: /no/such/scenario.play is not a scenario file"},
      {"--record /no/such/folder/run.play" + data, "record: cannot write /no/such/folder/run.play"},
      {"--data-dir " + (scratch.path() / "file" / "data").string(), "cannot create the data folder"},
      {"--platform amiga", "--platform takes desktop, android, ios or editor"},
      {"--renderer vulkan", "--renderer takes auto, accelerated or software"},
      {"--colour red", "unknown option --colour"},
      {"--export ''", "--export takes a folder"},
      {"--log", "--log takes a file to write"},
      {"--log /no/such/folder/game.log" + data, "log: cannot write /no/such/folder/game.log"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(args);
    Outcome r = RunGame(args);
    EXPECT_EQ(r.exitCode, 2);
    // rfind from position 0 matches only at the very start, so the message has to be the first
    // thing on stderr.
    EXPECT_EQ(r.firstLine.rfind("crayon-corner: ", 0), 0u) << r.firstLine;
    EXPECT_NE(r.firstLine.find(message), std::string::npos) << r.firstLine;
  }
}

// The seeds are the two ends of an unsigned 64-bit number, 0 and 2^64 - 1, and the dpi values 60
// and 1000 are the limits named in the refusal message.
TEST(CommandLine, GoodValuesAtTheEdgesOfTheirRangesRun) {
  TestDir scratch;
  const std::string data = " --data-dir " + scratch.path().string();
  for (const char* args : {"--size 64x64 --seed 0 --dpi 60", "--size 8192x64 --seed 18446744073709551615 --dpi 1000",
                           "--scene MenuScreen --frames 0", "--renderer software --frames 1"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(RunGame(args + data).exitCode, 0);
  }
}

// The game's window on a family computer: it fits the screen it opens on, opens
// again as it was left (size, fullscreen), and without any display the game says
// so and stops instead of running where nobody sees it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/DataFolderLock.h"
#include "engine/WindowMemory.h"
#include "tests/TestDirs.h"

namespace {

namespace fs = std::filesystem;

int Shell(const std::string& command, const fs::path& output) {
  int status = std::system((command + " >" + output.string() + " 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

bool HaveTool(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(WindowFit, AWindowLargerThanTheScreenShrinksKeepingItsShape) {
  struct Case {
    eng::WindowSize wanted, usable, expected;
  };
  const Case cases[] = {
      {{1280, 720}, {1024, 768}, {1008, 567}},    // the default window on a small screen
      {{1280, 720}, {1920, 1080}, {1280, 720}},   // it fits: as it is
      {{1280, 720}, {1366, 741}, {1232, 693}},    // a laptop with a panel: the title bar must fit too
      {{3000, 2000}, {1024, 768}, {1008, 672}},   // a window kept on a larger screen
      {{800, 1200}, {1280, 1024}, {650, 976}},    // a tall window
      {{1280, 720}, {200, 150}, {320, 180}},      // a tiny screen: never below a playable size
  };
  for (const Case& c : cases) {
    eng::WindowSize got = eng::FitWindowSize(c.wanted, c.usable);
    EXPECT_EQ(got.width, c.expected.width) << c.wanted.width << "x" << c.wanted.height << " on " << c.usable.width;
    EXPECT_EQ(got.height, c.expected.height) << c.wanted.width << "x" << c.wanted.height << " on " << c.usable.width;
  }
}

TEST(WindowFit, TheKeptWindowIsReadBackAndNonsenseIsIgnored) {
  TestDir dir;
  eng::Log log;
  log.SetEcho(false);
  eng::DataDir data(dir.path(), log);
  eng::SettingsStore store(data, log);
  EXPECT_FALSE(eng::RecallWindow(store)) << "nothing kept yet";
  eng::KeepWindow(store, {900, 600, true});
  auto kept = eng::RecallWindow(store);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->width, 900);
  EXPECT_EQ(kept->height, 600);
  EXPECT_TRUE(kept->fullscreen);
  eng::KeepWindow(store, {40, 30, false});  // squeezed to nothing: the last good one stays
  EXPECT_EQ(eng::RecallWindow(store)->width, 900);
  store.SetInt("WindowWidth", -5);
  EXPECT_FALSE(eng::RecallWindow(store));
}

// Started where there is no display (no X11, no Wayland), the game says so in one
// line and exits 2, before it takes the data folder: a copy holding the folder
// does not turn that into "another copy is using it".
TEST(WindowFit, WithoutADisplayTheGameSaysSoAndStopsWithoutTheDataFolder) {
  TestDir dir;
  fs::create_directories(dir.path());
  const fs::path out = dir.path() / "out", data = dir.path() / "data";
  const std::string run = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_STATE_HOME=" +
                          (dir.path() / "state").string() + " " + CC_GAME_EXE + " --frames 5 --data-dir " + data.string();
  EXPECT_EQ(Shell(run, out), 2);
  EXPECT_EQ(ReadText(out),
            "crayon-corner: no display to show the game's window on (neither DISPLAY nor WAYLAND_DISPLAY names one)\n");
  EXPECT_FALSE(fs::exists(data / ".lock")) << "the folder was taken by a game nobody sees";

  fs::create_directories(data);
  eng::DataFolderLock held(data);
  ASSERT_TRUE(held.held());
  EXPECT_EQ(Shell(run, out), 2) << ReadText(out);
  // A display that does not open is named. (SDL's failed start leaves a buffer of
  // libdbus behind, which a sanitizer build would report at the exit.)
  const std::string suppress = "LSAN_OPTIONS=suppressions=" + std::string(CC_SOURCE_DIR) + "/tests/fixtures/libdbus.supp:print_suppressions=0 ";
  EXPECT_EQ(Shell("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:97 " + suppress + CC_GAME_EXE +
                      " --frames 5 --data-dir " + data.string(),
                  out),
            2);
  EXPECT_EQ(ReadText(out), "crayon-corner: no display to show the game's window on (the display :97 does not open)\n");
}

// On a real X display of 1024x768 (Xvfb, no window manager): where the window
// stands, and what the next start finds in the settings.
class WindowOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTool("Xvfb") || !HaveTool("xwininfo") || !HaveTool("xdotool"))
      GTEST_SKIP() << "Xvfb, xwininfo or xdotool is missing (packages xvfb, x11-utils, xdotool)";
    fs::create_directories(dir_.path());
    // SDL may make the window again when it makes the renderer; the icon comes after
    // that, so the window with the icon is the one that stays. After the action the
    // script waits for the settings file to say what the game kept ($expect), so the
    // stop never overtakes the key press or the resize.
    std::ofstream(script_) << R"(game=$1; shift; action=$1; shift; expect=$1; shift
"$game" --data-dir "$DATA" "$@" 2>"$DATA.err" & pid=$!
for i in $(seq 1 600); do
  w=$(xwininfo -root -tree | awk '/"Crayon Corner"/ {print $1; exit}')
  if [ -n "$w" ] && xprop -id "$w" _NET_WM_ICON 2>/dev/null | grep -q 'Icon (' &&
     xwininfo -id "$w" 2>/dev/null | grep -q 'Map State: IsViewable'; then break; fi
  sleep 0.1
done
[ -n "$w" ] || { echo "no window"; cat "$DATA.err"; kill $pid; exit 1; }
xwininfo -id "$w" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print "at", x, y, "size", w, h}'
case $action in
  f11) xdotool windowfocus --sync "$w" key F11 ;;
  resize) xdotool windowsize --sync "$w" 700 450 ;;
  m) xdotool windowfocus --sync "$w" key m ;;
esac
if [ -n "$expect" ]; then
  for i in $(seq 1 600); do grep -qxF "$expect" "${WAITFILE:-$DATA/settings.txt}" 2>/dev/null && break; sleep 0.1; done
fi
kill $pid; wait $pid
exit 0
)";
  }

  struct Seen {
    int x = -1, y = -1, w = 0, h = 0;
    std::string text;
  };

  // Starts the game with `args`, does `action` to its window (none, f11, resize, m),
  // waits for the line `expect` (none: "") in the settings file (or in `waitFile`)
  // and stops it.
  Seen Run(const std::string& action, const std::string& expect = "", const std::string& args = "",
           const fs::path& waitFile = {}) {
    const fs::path out = dir_.path() / "run.out";
    const std::string wait = waitFile.empty() ? "" : " WAITFILE=" + waitFile.string();
    const int rc = Shell("env -u SDL_VIDEODRIVER" + wait + " DATA=" + (dir_.path() / "data").string() + " XDG_STATE_HOME=" +
                             (dir_.path() / "state").string() + " " + CC_SOURCE_DIR + "/tests/with_xvfb.sh 1024x768x24 sh " +
                             script_.string() + " " + CC_GAME_EXE + " " + action + " '" + expect + "' " + args,
                         out);
    Seen s;
    s.text = ReadText(out);
    EXPECT_EQ(rc, 0) << s.text;
    std::istringstream in(s.text.substr(std::min(s.text.size(), s.text.find("at "))));
    std::string at, size;
    in >> at >> s.x >> s.y >> size >> s.w >> s.h;
    return s;
  }

  std::string Settings() { return ReadText(dir_.path() / "data/settings.txt"); }
  void Keep(const std::string& lines) {
    fs::create_directories(dir_.path() / "data");
    std::ofstream(dir_.path() / "data/settings.txt") << lines;
  }

  TestDir dir_;
  fs::path script_ = dir_.path() / "window.sh";
};

TEST_F(WindowOnScreen, TheFirstWindowFitsASmallScreenAndIsKeptAsLeft) {
  Seen first = Run("none");
  EXPECT_GE(first.x, 0) << first.text;
  EXPECT_GE(first.y, 0) << first.text;
  EXPECT_LE(first.x + first.w, 1024) << first.text;
  EXPECT_LE(first.y + first.h, 768) << first.text;
  EXPECT_EQ(first.w * 9, first.h * 16) << "the window keeps the shape of 1280x720: " << first.text;
  EXPECT_NE(Settings().find("i WindowWidth " + std::to_string(first.w) + "\n"), std::string::npos) << Settings();

  // A window made smaller by the family opens at that size the next time.
  Run("resize", "i WindowHeight 450");
  EXPECT_NE(Settings().find("i WindowWidth 700\n"), std::string::npos) << Settings();
  EXPECT_NE(Settings().find("i WindowHeight 450\n"), std::string::npos) << Settings();
  Seen again = Run("none");
  EXPECT_EQ(again.w, 700) << again.text;
  EXPECT_EQ(again.h, 450) << again.text;
  EXPECT_EQ(again.x, (1024 - 700) / 2) << "centred on the screen: " << again.text;

  // One kept on a larger screen comes back within this one.
  Keep("i WindowWidth 1900\ni WindowHeight 1000\ni WindowFullscreen 0\n");
  Seen big = Run("none");
  EXPECT_LE(big.x + big.w, 1024) << big.text;
  EXPECT_LE(big.y + big.h, 768) << big.text;
  EXPECT_GE(big.x, 0) << big.text;
}

// Xvfb has no window manager to make a window fullscreen, so the state is read
// where the game keeps it: what it would open with the next time.
TEST_F(WindowOnScreen, FullscreenByF11OrTheOptionIsKeptForTheNextStartAndMMutes) {
  const std::string full = "i WindowFullscreen 1\n", windowed = "i WindowFullscreen 0\n";
  Run("f11", "i WindowFullscreen 1");
  EXPECT_NE(Settings().find(full), std::string::npos) << Settings();
  Run("f11", "i WindowFullscreen 0");  // the next start opens fullscreen, and F11 leaves it
  EXPECT_NE(Settings().find(windowed), std::string::npos) << Settings();
  Run("none", "", "--fullscreen");
  EXPECT_NE(Settings().find(full), std::string::npos) << Settings();

  // The M key reaches the game as the mute key.
  const fs::path log = dir_.path() / "game.log";
  Run("m", "Sound: muted (M switches it on again)", "--log " + log.string(), log);
  EXPECT_NE(ReadText(log).find("\nSound: muted (M switches it on again)\n"), std::string::npos) << ReadText(log);

  // An explicit size is a look at one screen: it neither opens at nor changes what is kept.
  Keep("i WindowWidth 800\ni WindowHeight 500\n" + windowed);
  Seen sized = Run("none", "", "--size 480x320");
  EXPECT_EQ(sized.w, 480) << sized.text;
  EXPECT_EQ(sized.h, 320) << sized.text;
  EXPECT_NE(Settings().find("i WindowWidth 800\n"), std::string::npos) << Settings();
}

}  // namespace

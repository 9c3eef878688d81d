// The game as a packager and a family get it: installed into a prefix, moved to
// another path and started from somewhere else, it finds its own assets; the desktop
// entry and AppStream file pass the validators; the Debian package holds it all; and
// the game configures without the test libraries.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/Png.h"
#include "tests/TestDirs.h"

namespace {

namespace fs = std::filesystem;

const std::string kAppId = CC_APP_ID;

// A test's scratch folder, made at once: the logs and scenarios go straight into it.
struct Scratch : TestDir {
  Scratch() { fs::create_directories(path()); }
};

// Runs a shell command with its output (both streams) into a file; the exit code.
int Shell(const std::string& command, const fs::path& output) {
  int status = std::system((command + " >" + output.string() + " 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool HaveTool(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Installs the build into prefix; "" on success, else cmake's output.
std::string Install(const fs::path& prefix, const fs::path& scratch) {
  fs::path out = scratch / "install.log";
  int rc = Shell(std::string(CC_CMAKE_COMMAND) + " --install " + CC_BINARY_DIR + " --prefix " + prefix.string(), out);
  return rc == 0 ? "" : ReadText(out);
}

// From the splash through the main menu into the tracing menu, with a screenshot there.
std::string TracingMenuScenario(const fs::path& shot) {
  return "wait 3\nexpect-scene MenuScreen\ntap-in TracingButton 0.5 0.5\nwait 2\n"
         "expect-scene TracingGameMenu\nscreenshot " + shot.string() + "\n";
}

struct GameRun {
  int code;
  std::string log;
};

GameRun PlayFrom(const fs::path& exe, const fs::path& cwd, const fs::path& scratch, const std::string& tag) {
  fs::create_directories(cwd);
  fs::path play = scratch / (tag + ".play"), log = scratch / (tag + ".log");
  std::ofstream(play) << TracingMenuScenario(scratch / (tag + ".png"));
  std::string cmd = "cd " + cwd.string() + " && " + exe.string() + " --headless --seed 5 --size 854x480 --data-dir " +
                    (scratch / (tag + "-data")).string() + " --play " + play.string();
  int code = Shell(cmd, log);
  return {code, ReadText(log)};
}

std::optional<eng::Image> ReadPng(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  return eng::DecodePng(bytes);
}

TEST(InstallTest, EveryFileGoesToItsPlaceUnderThePrefix) {
  Scratch dir;
  fs::path p = dir.path() / "prefix";
  ASSERT_EQ(Install(p, dir.path()), "");
  const std::vector<fs::path> expected = {
      "bin/crayon-corner",
      "share/crayon-corner/manifest.txt",
      "share/applications/" + kAppId + ".desktop",
      "share/metainfo/" + kAppId + ".metainfo.xml",
      "share/icons/hicolor/64x64/apps/" + kAppId + ".png",
      "share/icons/hicolor/128x128/apps/" + kAppId + ".png",
      "share/icons/hicolor/256x256/apps/" + kAppId + ".png",
      "share/icons/hicolor/scalable/apps/" + kAppId + ".svg",
      "share/doc/crayon-corner/copyright",
      "share/doc/crayon-corner/LICENSE-Andika.txt",
  };
  for (const fs::path& f : expected) EXPECT_TRUE(fs::is_regular_file(p / f)) << f;
  for (int size : {64, 128, 256}) {
    auto icon = ReadPng(p / ("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps") /
                        (kAppId + ".png"));
    ASSERT_TRUE(icon) << size;
    EXPECT_EQ(icon->width, size);
    EXPECT_EQ(icon->height, size);
  }
  // Every asset the manifest lists is installed; the drawing sources are not.
  for (const std::string& asset : LinesOf(ReadText(p / "share/crayon-corner/manifest.txt")))
    EXPECT_TRUE(fs::is_regular_file(p / "share/crayon-corner" / asset)) << asset;
  EXPECT_FALSE(fs::exists(p / "share/crayon-corner/src"));
}

TEST(InstallTest, AMovedInstallRunsFromElsewhereWithItsOwnAssets) {
  Scratch dir;
  fs::path staged = dir.path() / "staged", moved = dir.path() / "elsewhere" / "games";
  ASSERT_EQ(Install(staged, dir.path()), "");
  fs::create_directories(moved.parent_path());
  fs::rename(staged, moved);  // relocated after the install: nothing may point at the old prefix

  GameRun installed = PlayFrom(moved / "bin/crayon-corner", dir.path() / "cwd", dir.path(), "installed");
  ASSERT_EQ(installed.code, 0) << installed.log;
  std::string line = "Assets: " + fs::canonical(moved / "share/crayon-corner").string() + " (installed)";
  std::vector<std::string> lines = LinesOf(installed.log);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << installed.log;
  for (const std::string& l : lines) EXPECT_EQ(l.find("Resources: no"), std::string::npos) << l;

  // The same scenario in the developer's build (the source tree's assets) draws the
  // same pictures, pixel for pixel: none of them is a placeholder.
  GameRun developer = PlayFrom(CC_GAME_EXE, dir.path() / "cwd", dir.path(), "developer");
  ASSERT_EQ(developer.code, 0) << developer.log;
  auto a = ReadPng(dir.path() / "installed.png"), b = ReadPng(dir.path() / "developer.png");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->width, 854);
  EXPECT_TRUE(a->rgba == b->rgba) << "the installed game draws differently from the developer's build";
}

TEST(InstallTest, DesktopEntryAndAppStreamMetadataPassTheValidators) {
  const bool desktop = HaveTool("desktop-file-validate"), appstream = HaveTool("appstreamcli");
  if (!desktop && !appstream) GTEST_SKIP() << "neither desktop-file-validate nor appstreamcli is installed";
  Scratch dir;
  fs::path p = dir.path() / "prefix";
  ASSERT_EQ(Install(p, dir.path()), "");
  fs::path out = dir.path() / "validate.log";
  if (desktop) {
    EXPECT_EQ(Shell("desktop-file-validate " + (p / "share/applications" / (kAppId + ".desktop")).string(), out), 0)
        << ReadText(out);
  }
  if (appstream) {
    EXPECT_EQ(Shell("appstreamcli validate --no-net " + (p / "share/metainfo" / (kAppId + ".metainfo.xml")).string(),
                  out),
              0)
        << ReadText(out);
  }
}

TEST(InstallTest, TheDebianPackageHoldsTheGameAndCarriesItsVersion) {
  if (!HaveTool("dpkg-deb") || !HaveTool("dpkg-shlibdeps")) GTEST_SKIP() << "dpkg-deb or dpkg-shlibdeps is missing";
  Scratch dir;
  fs::path out = dir.path() / "cpack.log";
  ASSERT_EQ(Shell(std::string(CC_CPACK_COMMAND) + " --config " + CC_BINARY_DIR + "/CPackConfig.cmake -G DEB -B " +
                    dir.path().string(),
                out),
            0)
      << ReadText(out);
  fs::path deb;
  for (const auto& f : fs::directory_iterator(dir.path()))
    if (f.path().extension() == ".deb") deb = f.path();
  ASSERT_FALSE(deb.empty()) << ReadText(out);

  ASSERT_EQ(Shell("dpkg-deb -c " + deb.string(), out), 0);
  std::string contents = ReadText(out);
  for (const std::string& f : std::vector<std::string>{"./usr/bin/crayon-corner", "./usr/share/crayon-corner/manifest.txt",
                        "./usr/share/crayon-corner/ui/splash.png", "./usr/share/crayon-corner/fonts/main.ttf",
                        "./usr/share/applications/" + kAppId + ".desktop",
                        "./usr/share/metainfo/" + kAppId + ".metainfo.xml",
                        "./usr/share/icons/hicolor/256x256/apps/" + kAppId + ".png",
                        "./usr/share/icons/hicolor/scalable/apps/" + kAppId + ".svg",
                        "./usr/share/doc/crayon-corner/copyright"})
    EXPECT_NE(contents.find(" " + f + "\n"), std::string::npos) << f;

  ASSERT_EQ(Shell("dpkg-deb -f " + deb.string() + " Version", out), 0);
  EXPECT_EQ(ReadText(out), CC_VERSION "\n");
  // Its dependencies come from the libraries the game links.
  ASSERT_EQ(Shell("dpkg-deb -f " + deb.string() + " Depends", out), 0);
  std::string depends = ReadText(out);
  for (const char* lib : {"libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-mixer-2.0-0", "libpng16-16"})
    EXPECT_NE(depends.find(lib), std::string::npos) << depends;
}

TEST(InstallTest, TheGameAloneConfiguresWithoutTheTestLibraries) {
  Scratch dir;
  fs::path out = dir.path() / "configure.log";
  std::string cmd = std::string(CC_CMAKE_COMMAND) + " -S " + CC_SOURCE_DIR + " -B " + (dir.path() / "b").string() +
                    " -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON"
                    " -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON";
  ASSERT_EQ(Shell(cmd, out), 0) << ReadText(out);
  ASSERT_EQ(Shell(std::string(CC_CMAKE_COMMAND) + " --build " + (dir.path() / "b").string() + " --target help", out), 0);
  std::string targets = ReadText(out);
  EXPECT_NE(targets.find("crayon-corner"), std::string::npos) << targets;
  EXPECT_EQ(targets.find("cc-tests"), std::string::npos) << targets;
}

TEST(GameExecutableTest, VersionAndAMissingAssetsFolder) {
  Scratch dir;
  fs::path out = dir.path() / "game.out";
  EXPECT_EQ(Shell(std::string(CC_GAME_EXE) + " --version", out), 0);
  EXPECT_EQ(ReadText(out), "crayon-corner " CC_VERSION "\n");
  // A wrong assets folder is one clear line and exit code 2, before any window opens.
  fs::path missing = dir.path() / "no-such-folder";
  EXPECT_EQ(Shell(std::string(CC_GAME_EXE) + " --headless --frames 1 --assets " + missing.string(), out), 2);
  EXPECT_EQ(ReadText(out), "Assets: " + fs::weakly_canonical(missing).string() +
                               " is not an assets folder (it has no manifest.txt)\n");
  EXPECT_EQ(Shell(std::string(CC_GAME_EXE) + " --headless --assets", out), 2);
  EXPECT_NE(ReadText(out).find("--assets takes a folder"), std::string::npos) << ReadText(out);
}

}  // namespace

// The game as a packager and a family get it: installed into a prefix, moved to
// another path and started from somewhere else, it finds its own assets; the desktop
// entry and AppStream file pass the validators; the Debian package holds it all; and
// the game configures without the test libraries.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

#include "engine/Engine.h"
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
      "share/icons/hicolor/16x16/apps/" + kAppId + ".png",
      "share/icons/hicolor/32x32/apps/" + kAppId + ".png",
      "share/icons/hicolor/48x48/apps/" + kAppId + ".png",
      "share/icons/hicolor/64x64/apps/" + kAppId + ".png",
      "share/icons/hicolor/128x128/apps/" + kAppId + ".png",
      "share/icons/hicolor/256x256/apps/" + kAppId + ".png",
      "share/icons/hicolor/scalable/apps/" + kAppId + ".svg",
      "share/doc/crayon-corner/copyright",
      "share/doc/crayon-corner/changelog.gz",
      "share/doc/crayon-corner/LICENSE-Andika.txt",
      "share/man/man6/crayon-corner.6.gz",
  };
  for (const fs::path& f : expected) EXPECT_TRUE(fs::is_regular_file(p / f)) << f;
  for (int size : {16, 32, 48, 64, 128, 256}) {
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
    // Clean: no error and no warning (a hint about the two menus it is listed in may stay).
    for (const std::string& line : LinesOf(ReadText(out)))
      EXPECT_TRUE(line.find(" error: ") == std::string::npos && line.find(" warning: ") == std::string::npos) << line;
  }
  if (appstream) {
    EXPECT_EQ(Shell("appstreamcli validate --no-net " + (p / "share/metainfo" / (kAppId + ".metainfo.xml")).string(),
                  out),
              0)
        << ReadText(out);
  }
  // The desktop shows no ads, and the metadata app centres show says so.
  const std::string meta = ReadText(p / "share/metainfo" / (kAppId + ".metainfo.xml"));
  for (const char* claim : {"banner", "advertisement is"}) EXPECT_EQ(meta.find(claim), std::string::npos) << claim;
  EXPECT_NE(meta.find("<content_attribute id=\"money-advertising\">none</content_attribute>"), std::string::npos)
      << meta;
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

  // Debian's own checks find neither an error nor a warning.
  if (!HaveTool("lintian")) GTEST_SKIP() << "lintian is not installed (it is one of make test's tools)";
  EXPECT_EQ(Shell("lintian --fail-on error,warning " + deb.string(), out), 0) << ReadText(out);
  for (const std::string& line : LinesOf(ReadText(out)))
    EXPECT_TRUE(line.rfind("E: ", 0) != 0 && line.rfind("W: ", 0) != 0) << line;
}

// `make uninstall` removes every file `make install` put under the prefix, and
// nothing else: a file of another program beside them stays.
TEST(InstallTest, UninstallRemovesWhatTheInstallPutThereAndNothingElse) {
  Scratch dir;
  fs::path out = dir.path() / "uninstall.out", stage = dir.path() / "stage", root = stage / "opt/cc";
  const std::string env = "DESTDIR=" + stage.string() + " " + CC_SOURCE_DIR;
  ASSERT_EQ(Shell(env + "/tools/quiet_install.sh " + CC_BINARY_DIR + " /opt/cc", out), 0) << ReadText(out);
  ASSERT_TRUE(fs::is_regular_file(root / "bin/crayon-corner"));
  std::ofstream(root / "share/applications/another-program.desktop") << "[Desktop Entry]\n";
  ASSERT_EQ(Shell(env + "/tools/quiet_uninstall.sh " + CC_BINARY_DIR + " /opt/cc", out), 0) << ReadText(out);
  const std::vector<std::string> lines = LinesOf(ReadText(out));
  ASSERT_EQ(lines.size(), 1u) << ReadText(out);
  EXPECT_EQ(lines[0].rfind("removed crayon-corner: ", 0), 0u) << lines[0];
  std::vector<std::string> left;
  for (const auto& f : fs::recursive_directory_iterator(stage))
    if (!f.is_directory()) left.push_back(fs::relative(f.path(), root).string());
  EXPECT_EQ(left, std::vector<std::string>{"share/applications/another-program.desktop"});
  EXPECT_FALSE(fs::exists(root / "share/crayon-corner"));
  EXPECT_FALSE(fs::exists(root / "share/doc/crayon-corner"));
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

// The manual page formats without a warning and man -k (apropos) finds it once the
// prefix's pages are indexed.
TEST(InstallTest, TheManualPageIsInstalledAndListedByManK) {
  if (!HaveTool("man") || !HaveTool("mandb") || !HaveTool("apropos")) GTEST_SKIP() << "man-db is not installed";
  Scratch dir;
  fs::path p = dir.path() / "prefix";
  ASSERT_EQ(Install(p, dir.path()), "");
  fs::path out = dir.path() / "man.log", man = p / "share/man";
  // Only the warnings reach `out`; the page itself goes nowhere.
  EXPECT_EQ(Shell("{ MANWIDTH=80 man --warnings -l " + (man / "man6/crayon-corner.6.gz").string() + " >/dev/null; }", out), 0);
  EXPECT_EQ(ReadText(out), "");
  ASSERT_EQ(Shell("mandb -q " + man.string(), out), 0) << ReadText(out);
  ASSERT_EQ(Shell("apropos -M " + man.string() + " crayon-corner", out), 0) << ReadText(out);
  EXPECT_EQ(ReadText(out).rfind("crayon-corner (6)", 0), 0u) << ReadText(out);
}

// What `make install` runs: a stripped executable and a summary of two lines, not
// one line per file; DESTDIR is honoured.
TEST(InstallTest, TheQuietInstallIsStrippedShortAndHonoursDestdir) {
  if (!HaveTool("readelf")) GTEST_SKIP() << "readelf is missing";
  Scratch dir;
  fs::path out = dir.path() / "install.out", stage = dir.path() / "stage";
  ASSERT_EQ(Shell("DESTDIR=" + stage.string() + " " + CC_SOURCE_DIR + "/tools/quiet_install.sh " + CC_BINARY_DIR +
                      " /opt/cc",
                  out),
            0)
      << ReadText(out);
  std::vector<std::string> lines = LinesOf(ReadText(out));
  ASSERT_EQ(lines.size(), 2u) << ReadText(out);
  EXPECT_EQ(lines[0].rfind("installed crayon-corner: ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("under " + stage.string() + "/opt/cc"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("/opt/cc/bin/crayon-corner"), std::string::npos) << lines[1];
  fs::path exe = stage / "opt/cc/bin/crayon-corner";
  ASSERT_TRUE(fs::is_regular_file(exe));
  ASSERT_EQ(Shell("readelf -S " + exe.string(), out), 0);
  std::string sections = ReadText(out);
  EXPECT_EQ(sections.find(".debug_info"), std::string::npos);
  EXPECT_EQ(sections.find(".symtab"), std::string::npos);
}

// `make run` configures a build of the game alone, optimised, and builds only the
// game: no test, benchmark or fuzz target is configured, nor any test source built.
TEST(InstallTest, MakeRunBuildsOnlyTheGameOptimised) {
  if (!HaveTool("make")) GTEST_SKIP() << "make is missing";
  Scratch dir;
  fs::path out = dir.path() / "make.out", b = dir.path() / "release";
  ASSERT_EQ(Shell(std::string("make -n -C ") + CC_SOURCE_DIR + " run RELEASE_BUILD=" + b.string() + " JOBS=2", out), 0)
      << ReadText(out);
  std::string configure, build;
  for (const std::string& line : LinesOf(ReadText(out))) {
    if (line.find("cmake -S . -B " + b.string()) != std::string::npos) configure = line;
    if (line.find("tools/quiet_build.sh") != std::string::npos) build = line;
  }
  ASSERT_FALSE(configure.empty()) << ReadText(out);
  EXPECT_NE(configure.find("-DCMAKE_BUILD_TYPE=Release"), std::string::npos) << configure;
  EXPECT_NE(configure.find("-DBUILD_TESTING=OFF"), std::string::npos) << configure;
  EXPECT_TRUE(build.ends_with(" crayon-corner")) << build;

  ASSERT_EQ(Shell(std::string(CC_CMAKE_COMMAND) + " -S " + CC_SOURCE_DIR + " -B " + b.string() +
                      " -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF",
                  out),
            0)
      << ReadText(out);
  ASSERT_EQ(Shell(std::string(CC_CMAKE_COMMAND) + " --build " + b.string() + " --target help", out), 0);
  std::string targets = ReadText(out);
  for (const char* t : {"cc-tests", "cc-bench", "sdl-reference", "fuzz_"})
    EXPECT_EQ(targets.find(t), std::string::npos) << t;
  // A dry run of the game's build names the sources it would compile (it stops short
  // at the link, whose libraries a dry run does not make, hence -k and no exit code).
  Shell(std::string(CC_CMAKE_COMMAND) + " --build " + b.string() + " --target crayon-corner -- -n -k", out);
  std::string steps = ReadText(out);
  EXPECT_NE(steps.find("app/main.cpp"), std::string::npos);
  for (const char* folder : {"/tests/", "/bench/", "/fuzz/"}) EXPECT_EQ(steps.find(folder), std::string::npos) << folder;
}

// What each entry point would install: `make run`, `make install` and `make package`
// only what the game needs to build and run; `make test` and the checks add the test tools.
TEST(InstallTest, MakeRunInstallsOnlyWhatTheGameNeeds) {
  if (!HaveTool("make")) GTEST_SKIP() << "make is missing";
  Scratch dir;
  fs::path out = dir.path() / "make.out";
  auto packagesOf = [&](const std::string& target) {
    EXPECT_EQ(Shell(std::string("make -n -C ") + CC_SOURCE_DIR + " " + target + " RELEASE_BUILD=" +
                        (dir.path() / "release").string() + " BUILD=" + (dir.path() / "build").string(),
                    out),
              0)
        << ReadText(out);
    std::set<std::string> packages;
    for (const std::string& line : LinesOf(ReadText(out))) {
      const size_t from = line.find("for p in "), to = line.find("; do dpkg -s");
      if (from == std::string::npos || to == std::string::npos) continue;
      std::istringstream words(line.substr(from + 9, to - from - 9));
      for (std::string w; words >> w;) packages.insert(w);
    }
    return packages;
  };
  const char* game[] = {"build-essential", "cmake", "libsdl2-dev", "libsdl2-ttf-dev", "libsdl2-mixer-dev", "libpng-dev"};
  const char* tools[] = {"clang", "libclang-rt-14-dev", "libgtest-dev", "libbenchmark-dev", "xvfb", "lintian",
                         "desktop-file-utils", "appstream", "xdotool"};
  for (const char* target : {"run", "install", "package"}) {
    const std::set<std::string> packages = packagesOf(target);
    for (const char* p : game) EXPECT_TRUE(packages.count(p)) << target << " needs " << p;
    for (const char* p : tools) EXPECT_FALSE(packages.count(p)) << target << " does not need " << p;
  }
  for (const char* target : {"test", "monkey", "fuzz-regress"}) {
    const std::set<std::string> packages = packagesOf(target);
    for (const char* p : game) EXPECT_TRUE(packages.count(p)) << target << " needs " << p;
    for (const char* p : tools) EXPECT_TRUE(packages.count(p)) << target << " needs " << p;
  }
}

// `--help` lists every option the README's table of options names.
TEST(GameExecutableTest, HelpListsEveryOption) {
  Scratch dir;
  fs::path out = dir.path() / "help.out";
  ASSERT_EQ(Shell(std::string(CC_GAME_EXE) + " --help", out), 0);
  const std::string help = ReadText(out);
  int options = 0;
  for (const std::string& line : LinesOf(ReadText(fs::path(CC_SOURCE_DIR) / "README.md"))) {
    if (line.rfind("| `--", 0) != 0) continue;
    const std::string option = line.substr(3, line.find_first_of(" `", 3) - 3);
    ++options;
    EXPECT_NE(help.find("  " + option + " "), std::string::npos) << option;
  }
  EXPECT_GT(options, 10) << "the README's table of options was not found";
}

// A family reads the options it uses first; those for development and testing stand
// under their own heading, in --help, in the manual page and in the README alike.
// The three give the same --dpi default: the densities the game really uses.
TEST(GameExecutableTest, HelpPutsTheFamilysOptionsFirstAndAgreesOnTheDensity) {
  Scratch dir;
  fs::path out = dir.path() / "help.out";
  ASSERT_EQ(Shell(std::string(CC_GAME_EXE) + " --help", out), 0);
  const std::string help = ReadText(out);
  const std::string man = ReadText(fs::path(CC_SOURCE_DIR) / "app/desktop/crayon-corner.6");
  const std::string readme = ReadText(fs::path(CC_SOURCE_DIR) / "README.md");
  // Where each text lists an option as an entry of its own.
  struct Text {
    const char* name;
    const std::string& text;
    std::string heading;
    std::string (*entry)(std::string option);  // a pattern for the option's entry
  };
  const Text texts[] = {
      {"--help", help, "\nFor development and testing:\n", [](std::string o) { return "\n  --" + o + "[ \n]"; }},
      {"manual page", man, "\n.SS \"For development and testing\"\n",
       [](std::string o) { return "\n\\.BI? \\\\-\\\\-" + std::regex_replace(o, std::regex("-"), "\\\\-") + "[ \n]"; }},
      {"README", readme, "\nFor development and testing:\n", [](std::string o) { return "\n\\| `--" + o + "[ `]"; }}};
  const char* family[] = {"fullscreen", "mute", "export", "data-dir", "size", "dpi", "version", "help"};
  const char* development[] = {"headless", "platform", "scene", "seed", "assets", "frames", "play", "record",
                               "monkey", "verbose", "log"};
  for (const Text& t : texts) {
    const size_t heading = t.text.find(t.heading);
    ASSERT_NE(heading, std::string::npos) << t.name;
    const std::string before = t.text.substr(0, heading), after = t.text.substr(heading);
    for (const char* o : family) {
      EXPECT_TRUE(std::regex_search(before, std::regex(t.entry(o)))) << t.name << ": " << o << " comes first";
      EXPECT_FALSE(std::regex_search(after, std::regex(t.entry(o)))) << t.name << ": " << o;
    }
    for (const char* o : development) {
      EXPECT_TRUE(std::regex_search(after, std::regex(t.entry(o)))) << t.name << ": " << o << " is for development";
      EXPECT_FALSE(std::regex_search(before, std::regex(t.entry(o)))) << t.name << ": " << o;
    }
  }
  for (auto [w, h] : {std::pair{480, 320}, {854, 480}, {1280, 720}, {1920, 1080}, {2560, 1600}, {1024, 768}}) {
    const std::string density = std::to_string(w) + "x" + std::to_string(h) + " " +
                                std::to_string(int(eng::DefaultDpiForSize(w, h)));
    // --help wraps its lines: compare with the line breaks and indents taken out.
    const std::string flat = std::regex_replace(help, std::regex("\n +"), " ");
    EXPECT_NE(flat.find(density), std::string::npos) << "--help: " << density;
    EXPECT_NE(std::regex_replace(man, std::regex("\n"), " ").find(density), std::string::npos) << "manual: " << density;
    EXPECT_NE(readme.find(density), std::string::npos) << "README: " << density;
  }
  EXPECT_NE(help.find("(default: the display's;"), std::string::npos);
  EXPECT_NE(readme.find("(default: the display's;"), std::string::npos);
  EXPECT_NE(man.find("(default: the display's;"), std::string::npos);
}

// Every screenshot the AppStream file lists is one of docs/screenshots/.
TEST(InstallTest, TheAppStreamScreenshotsAreTheDocsScreenshots) {
  const std::string meta = ReadText(fs::path(CC_SOURCE_DIR) / "app/desktop/crayon-corner.metainfo.xml.in");
  int listed = 0;
  for (size_t at = meta.find("@CC_SCREENSHOTS_URL@/"); at != std::string::npos;
       at = meta.find("@CC_SCREENSHOTS_URL@/", at + 1)) {
    const size_t start = at + std::string("@CC_SCREENSHOTS_URL@/").size();
    const std::string name = meta.substr(start, meta.find('<', start) - start);
    ++listed;
    EXPECT_TRUE(fs::is_regular_file(fs::path(CC_SOURCE_DIR) / "docs/screenshots" / name)) << name;
  }
  EXPECT_GE(listed, 1);
}

// The installed game's window, on a real X display (Xvfb), carries the desktop
// entry's class and the game's icon, so docks match it to its entry.
TEST(InstallTest, TheInstalledWindowCarriesTheIconAndTheDesktopEntrysClass) {
  if (!HaveTool("Xvfb") || !HaveTool("xprop") || !HaveTool("xwininfo"))
    GTEST_SKIP() << "Xvfb, xprop or xwininfo is missing (packages xvfb, x11-utils)";
  Scratch dir;
  fs::path p = dir.path() / "prefix";
  ASSERT_EQ(Install(p, dir.path()), "");
  fs::path script = dir.path() / "window.sh", out = dir.path() / "window.out";
  // The game runs until the properties are read (or for at most its frames); the
  // script waits for the window's icon, which SDL sets just after the window appears.
  std::ofstream(script) << R"(game=$1
"$game" --frames 100000 --data-dir "$2" 2>/dev/null & pid=$!
for i in $(seq 1 600); do
  w=$(xwininfo -root -tree | awk '/"Crayon Corner"/ {print $1; exit}')
  if [ -n "$w" ] && xprop -id "$w" _NET_WM_ICON | grep -q 'Icon ('; then break; fi
  sleep 0.1
done
[ -n "$w" ] || { echo "no window"; kill $pid; exit 1; }
xprop -id "$w" WM_CLASS; xprop -id "$w" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)'
kill $pid; wait $pid
exit 0
)";
  ASSERT_EQ(Shell("env -u SDL_VIDEODRIVER XDG_STATE_HOME=" + (dir.path() / "state").string() + " " +
                      CC_SOURCE_DIR + "/tests/with_xvfb.sh 1280x1024x24 sh " + script.string() + " " +
                      (p / "bin/crayon-corner").string() + " " + (dir.path() / "data").string(),
                  out),
            0)
      << ReadText(out);
  const std::string props = ReadText(out);
  EXPECT_NE(props.find("WM_CLASS(STRING) = \"" + kAppId + "\", \"" + kAppId + "\""), std::string::npos) << props;
  EXPECT_NE(props.find("Icon (128 x 128)"), std::string::npos) << props;
  const std::string entry = ReadText(p / "share/applications" / (kAppId + ".desktop"));
  EXPECT_NE(entry.find("\nStartupWMClass=" + kAppId + "\n"), std::string::npos) << entry;
}

}  // namespace

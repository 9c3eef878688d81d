// Finding the assets folder from where the game is: the order of the places, what
// counts as an assets folder, and what the game says when there is none.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/AssetLookup.h"
#include "engine/Engine.h"
#include "tests/TestDirs.h"

namespace {

namespace fs = std::filesystem;
using eng::AssetSource;

// A fake layout: prefix/bin (the executable's folder), prefix/share/crayon-corner,
// prefix/bin/assets, a source tree and a folder given on the command line.
struct Layout {
  // Only the executable's folder is created here. The other four are just paths until a test calls
  // MakeAssets on them, so each test decides which places exist.
  explicit Layout(const fs::path& root)
      : bin(root / "prefix" / "bin"),
        installed(root / "prefix" / "share" / "crayon-corner"),
        beside(bin / "assets"),
        source(root / "src" / "assets"),
        requested(root / "mine") {
    fs::create_directories(bin);
  }
  // A folder becomes an assets folder through its manifest.txt alone; the picture the manifest
  // names is never created. The temporary stream closes at the end of the statement, so the file
  // is complete before a search runs.
  static void MakeAssets(const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream(dir / "manifest.txt") << "ui/star.png\n";
  }
  // The share path is relative to bin: prefix/bin/../share/crayon-corner is the same folder as
  // `installed`. Without a request the first field is an empty path.
  eng::AssetSearch Search(bool withRequest) const {
    return {withRequest ? requested : fs::path(), bin, "../share/crayon-corner", source};
  }
  // Members are initialised in this order, and `beside` is built from `bin`, so `bin` has to stay
  // ahead of it.
  fs::path bin, installed, beside, source, requested;
};

TEST(AssetLookupTest, TheFirstFolderWithAManifestWinsInOrder) {
  struct Case {
    const char* name;
    bool installed, beside, source;
    std::optional<AssetSource> expected;
  };
  const Case cases[] = {
      {"all three", true, true, true, AssetSource::Installed},
      {"no install", false, true, true, AssetSource::BesideExecutable},
      {"source only", false, false, true, AssetSource::SourceTree},
      {"install only", true, false, false, AssetSource::Installed},
      {"none", false, false, false, std::nullopt},
  };
  for (const Case& c : cases) {
    // Each row gets the same folder name, as the test and process are the same. The folder is
    // removed at the end of each pass, so one row's assets cannot satisfy the next.
    TestDir dir;
    Layout l(dir.path());
    if (c.installed) Layout::MakeAssets(l.installed);
    if (c.beside) Layout::MakeAssets(l.beside);
    if (c.source) Layout::MakeAssets(l.source);
    auto found = eng::FindAssets(l.Search(false));
    // This has to stop the test on a mismatch, because *c.expected is read below whenever
    // something was found.
    ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.name;
    if (!found) continue;
    EXPECT_EQ(found->source, *c.expected) << c.name;
    EXPECT_TRUE(eng::IsAssetsFolder(found->path)) << c.name;
    // A path still holding "bin/.." would differ from its canonical form and fail here.
    EXPECT_EQ(found->path, fs::canonical(found->path)) << c.name << ": the log names the folder itself";
  }
}

TEST(AssetLookupTest, AFolderWithoutAManifestIsPassedOver) {
  TestDir dir;
  Layout l(dir.path());
  fs::create_directories(l.installed / "ui");  // an empty data folder left by an old package
  Layout::MakeAssets(l.source);
  auto found = eng::FindAssets(l.Search(false));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->source, AssetSource::SourceTree);
}

TEST(AssetLookupTest, AFolderGivenOnTheCommandLineIsTheOnlyOneTried) {
  TestDir dir;
  Layout l(dir.path());
  Layout::MakeAssets(l.installed);
  auto none = eng::FindAssets(l.Search(true));
  EXPECT_FALSE(none) << "a wrong --assets is an error, not a reason to use another folder";
  // The requested folder does not exist yet, so the expected text needs weakly_canonical;
  // canonical fails on a missing path.
  EXPECT_EQ(eng::NoAssetsMessage(l.Search(true)),
            "Assets: " + fs::weakly_canonical(l.requested).string() + " is not an assets folder (it has no manifest.txt)");
  Layout::MakeAssets(l.requested);
  auto found = eng::FindAssets(l.Search(true));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->source, AssetSource::CommandLine);
  EXPECT_EQ(found->path, fs::canonical(l.requested));
}

TEST(AssetLookupTest, NoFolderSaysWhereItLookedOnOneLine) {
  TestDir dir;
  Layout l(dir.path());
  std::string message = eng::NoAssetsMessage(l.Search(false));
  for (const fs::path& p : {l.installed, l.beside, l.source})
    EXPECT_NE(message.find(fs::weakly_canonical(p).string()), std::string::npos) << message;
  EXPECT_EQ(message.find('\n'), std::string::npos);
  // A platform that cannot tell where the executable is (Android) still has the source tree.
  eng::AssetSearch phone{{}, {}, "../share/crayon-corner", {}};
  // With no request, executable folder or source tree, the relative share path alone gives no
  // candidate.
  EXPECT_TRUE(eng::AssetCandidates(phone).empty());
  EXPECT_NE(eng::NoAssetsMessage(phone).find("cannot tell where it is"), std::string::npos);
}

TEST(AssetLookupTest, StartUpLogsTheChosenFolderOrRefusesToStart) {
  TestDir dir;
  Layout l(dir.path());
  Layout::MakeAssets(l.requested);
  eng::Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  eng::EngineDesc desc;
  desc.assetsDir = l.requested;
  // On success the call also rewrites desc.assetsDir to the canonical folder, which the next check
  // reads.
  ASSERT_TRUE(eng::ChooseAssetsDir(desc, log));
  EXPECT_EQ(desc.assetsDir, fs::canonical(l.requested));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0], "Assets: " + fs::canonical(l.requested).string() + " (from --assets)");

  // Emptied so that the count below covers only the line written by the refused start.
  log.Clear();
  desc.assetsDir = dir.path() / "missing";
  EXPECT_FALSE(eng::ChooseAssetsDir(desc, log));
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace

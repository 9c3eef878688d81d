#pragma once
// Where the game's pictures, sounds and fonts are, found from where the game is.
// An assets folder is one that holds the assets manifest ("manifest.txt"). The
// first of these wins:
//   1. the folder given with --assets (and then no other: a wrong one is an error)
//   2. an install's data folder, relative to the executable (bin/../share/crayon-corner)
//   3. a folder "assets" beside the executable (an unpacked archive, an app bundle)
//   4. the source tree's assets folder, compiled into a developer's build
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace eng {

struct EngineDesc;

enum class AssetSource { CommandLine, Installed, BesideExecutable, SourceTree };
const char* AssetSourceName(AssetSource source);

struct AssetCandidate {
  std::filesystem::path path;
  AssetSource source;
};

struct AssetSearch {
  std::filesystem::path requested;        // --assets; empty when not given
  std::filesystem::path executableDir;    // empty when the platform cannot tell
  std::filesystem::path installRelative;  // from the executable's folder to an install's data
  std::filesystem::path sourceTree;       // empty in a build without the fallback
};

// The search of this executable: its folder from the platform's base path, the
// install layout and source folder it was built with.
AssetSearch DefaultAssetSearch(std::filesystem::path requested = {});

bool IsAssetsFolder(const std::filesystem::path& dir);
std::vector<AssetCandidate> AssetCandidates(const AssetSearch& search);
std::optional<AssetCandidate> FindAssets(const AssetSearch& search);
// One line saying where the search looked.
std::string NoAssetsMessage(const AssetSearch& search);

// The folder the engine uses when it is given none: the search's result, or an
// empty path (every asset then reads as missing).
std::filesystem::path DefaultAssetsDir();

// Start-up: sets desc.assetsDir to the folder found (from desc.assetsDir as given
// on the command line, or the search) and logs one line naming it; false, after one
// line saying where it looked, when there is none.
bool ChooseAssetsDir(EngineDesc& desc, Log& log);

}  // namespace eng

/*
 * Turns an optional requested folder and the executable's own location into an ordered list of
 * candidate folders, and settles on the first that holds a manifest. AssetSearch carries the
 * inputs, so the search and the message about its failure both work from the same values through
 * AssetCandidates. ChooseAssetsDir writes the result back into the engine's description;
 * DefaultAssetsDir runs the same search without a requested folder.
 */
#include "engine/AssetLookup.h"

#include <SDL.h>

#include <system_error>

#include "engine/Engine.h"

// Set by the build: the install's data folder as seen from its bin folder, and (in a
// developer's build) the source tree's assets.
#ifndef CC_INSTALL_ASSETS_FROM_BIN
#define CC_INSTALL_ASSETS_FROM_BIN "../share/crayon-corner"
#endif

namespace eng {

namespace fs = std::filesystem;

namespace {

// Absolute, with "..", "." and symbolic links resolved where the folders exist,
// so the log names the folder itself.
fs::path Normal(const fs::path& p) {
  // Both calls take an error code, so a path that cannot be resolved falls back to a purely
  // textual clean-up instead of throwing; if that gives nothing, the path comes back as it was.
  std::error_code ec;
  fs::path n = fs::weakly_canonical(p, ec);
  if (ec) n = fs::absolute(p, ec).lexically_normal();
  return n.empty() ? p : n;
}

fs::path ExecutableDir() {
  char* base = SDL_GetBasePath();  // null on a platform without one (Android)
  if (!base) return {};
  fs::path dir = fs::path(base).parent_path();  // drop the trailing separator
  SDL_free(base);
  return dir;
}

}  // namespace

const char* AssetSourceName(AssetSource source) {
  switch (source) {
    case AssetSource::CommandLine: return "from --assets";
    case AssetSource::Installed: return "installed";
    case AssetSource::BesideExecutable: return "beside the executable";
    case AssetSource::SourceTree: return "source tree";
  }
  return "";
}

AssetSearch DefaultAssetSearch(fs::path requested) {
  AssetSearch s;
  s.requested = std::move(requested);
  s.executableDir = ExecutableDir();
  s.installRelative = CC_INSTALL_ASSETS_FROM_BIN;
#ifdef CC_ASSETS_DIR
  s.sourceTree = CC_ASSETS_DIR;
#endif
  return s;
}

bool IsAssetsFolder(const fs::path& dir) {
  std::error_code ec;
  return !dir.empty() && fs::is_regular_file(dir / "manifest.txt", ec);
}

std::vector<AssetCandidate> AssetCandidates(const AssetSearch& search) {
  // A single entry, so a wrong requested folder makes FindAssets fail rather than fall through to
  // an installed copy.
  if (!search.requested.empty()) return {{Normal(search.requested), AssetSource::CommandLine}};
  std::vector<AssetCandidate> out;
  if (!search.executableDir.empty()) {
    // With the default relative path, an executable in /opt/game/bin gives
    // /opt/game/share/crayon-corner.
    if (!search.installRelative.empty())
      out.push_back({Normal(search.executableDir / search.installRelative), AssetSource::Installed});
    out.push_back({Normal(search.executableDir / "assets"), AssetSource::BesideExecutable});
  }
  if (!search.sourceTree.empty()) out.push_back({Normal(search.sourceTree), AssetSource::SourceTree});
  return out;
}

std::optional<AssetCandidate> FindAssets(const AssetSearch& search) {
  for (AssetCandidate& c : AssetCandidates(search))
    if (IsAssetsFolder(c.path)) return c;
  return std::nullopt;
}

std::string NoAssetsMessage(const AssetSearch& search) {
  if (!search.requested.empty())
    return "Assets: " + Normal(search.requested).string() +
           " is not an assets folder (it has no manifest.txt)";
  std::string places;
  for (const AssetCandidate& c : AssetCandidates(search))
    places += (places.empty() ? "" : ", ") + c.path.string();
  // Reached only when neither the executable's folder nor a source tree is known.
  if (places.empty()) places = "nowhere: the game cannot tell where it is";
  return "Assets: no assets folder found (looked in " + places + "); give one with --assets DIR";
}

fs::path DefaultAssetsDir() {
  auto found = FindAssets(DefaultAssetSearch());
  return found ? found->path : fs::path();
}

bool ChooseAssetsDir(EngineDesc& desc, Log& log) {
  AssetSearch search = DefaultAssetSearch(desc.assetsDir);
  auto found = FindAssets(search);
  // On failure desc.assetsDir keeps the value it came with.
  if (!found) {
    log.Warn(NoAssetsMessage(search));
    return false;
  }
  desc.assetsDir = found->path;
  log.Notice("Assets: " + found->path.string() + " (" + AssetSourceName(found->source) + ")");
  return true;
}

}  // namespace eng

// The folders are layers: each includes only the layers below it, and the
// activities never include one another, so a new scene folder can be added
// without touching the others.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace {

// Rank of each folder; a file may include a folder of lower rank, or its own.
const std::map<std::string, int> kRank = {
    {"engine", 0}, {"common", 1}, {"ui", 2},      {"strokes", 3},  {"ads", 4},
    {"shell", 5},  {"menus", 5},  {"tracing", 5}, {"painting", 5}, {"matching", 5}, {"app", 6},
};

std::vector<std::string> Violations(const std::filesystem::path& root) {
  std::vector<std::string> found;
  const std::regex include(R"re(#include\s+"([a-z]+)/)re");
  for (const auto& [folder, rank] : kRank) {
    if (!std::filesystem::exists(root / folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
      std::ifstream in(entry.path());
      std::string line;
      while (std::getline(in, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        auto target = kRank.find(m[1].str());
        if (target == kRank.end() || target->first == folder) continue;
        if (target->second >= rank) found.push_back(entry.path().filename().string() + " includes " + m[1].str());
      }
    }
  }
  return found;
}

}  // namespace

TEST(Layers, NoFolderIncludesOneAboveItOrASiblingActivity) {
  auto found = Violations(CC_SOURCE_DIR);
  for (const std::string& v : found) ADD_FAILURE() << v;
}

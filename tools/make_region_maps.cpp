// Makes the region map of every line picture: assets/PaintingGameRegionMaps/<name>.regions,
// from assets/PaintingGameMenuButtonImages/<name>.png, with the same labelling the
// game's tests check the maps against. With --leaks it also reports, per picture,
// the gaps in the line art through which a fill would run from one part into
// another: areas that a slightly thicker line would part but the real one joins.
//
//   cmake --build build --target cc-region-maps && build/cc-region-maps assets [--leaks | --show DIR]
//
// --show writes each map as a picture into DIR, every region in a colour of its own.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "common/PaintingGameImageID.h"
#include "engine/Png.h"
#include "painting/RegionMap.h"

namespace fs = std::filesystem;
using painting::RegionMap;

namespace {

std::vector<std::uint8_t> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The art with every line grown by `r` pixels (a square brush).
eng::Image Thicken(const eng::Image& art, int r) {
  eng::Image out = art;
  for (int y = 0; y < art.height; ++y)
    for (int x = 0; x < art.width; ++x) {
      if (art.rgba[(size_t(y) * size_t(art.width) + size_t(x)) * 4 + 3] < 128) continue;
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          const int tx = x + dx, ty = y + dy;
          if (tx >= 0 && ty >= 0 && tx < art.width && ty < art.height)
            out.rgba[(size_t(ty) * size_t(art.width) + size_t(tx)) * 4 + 3] = 255;
        }
    }
  return out;
}

// Regions of the real map that the thickened map splits into two or more large
// parts: each is a leak, a gap narrower than about 2r + 1 pixels.
int ReportLeaks(const std::string& name, const eng::Image& art, const RegionMap& map) {
  constexpr int kR = 4;
  constexpr std::uint32_t kLarge = 1500;  // pixels of a part worth a child's tap
  RegionMap thick = painting::LabelRegions(Thicken(art, kR), map.width, map.height);
  std::vector<std::uint32_t> size(thick.regions + 1, 0);
  std::vector<std::uint32_t> parent(thick.regions + 1, 0);
  for (size_t i = 0; i < thick.labels.size(); ++i) {
    const std::uint16_t t = thick.labels[i];
    if (t == 0) continue;
    ++size[t];
    parent[t] = map.labels[i];
  }
  std::map<std::uint32_t, std::vector<std::uint32_t>> parts;
  for (std::uint32_t t = 1; t <= thick.regions; ++t)
    if (size[t] >= kLarge && parent[t] != 0) parts[parent[t]].push_back(t);
  int leaks = 0;
  for (const auto& [region, ps] : parts) {
    if (ps.size() < 2) continue;
    ++leaks;
    std::printf("%s: region %u joins %zu parts:", name.c_str(), region, ps.size());
    for (std::uint32_t t : ps) {
      const painting::RegionBox& b = thick.boxes[t];
      std::printf(" [%u px at %d,%d-%d,%d]", size[t], b.x0, b.y0, b.x1, b.y1);
    }
    std::printf("\n");
  }
  return leaks;
}

// The map as a picture, each region in a colour of its own, to look at.
void WriteColoured(const RegionMap& map, const fs::path& file) {
  eng::Image img{map.width, map.height, std::vector<std::uint8_t>(map.labels.size() * 4, 255)};
  for (size_t i = 0; i < map.labels.size(); ++i) {
    const std::uint32_t l = map.labels[i], h = l * 2654435761u;
    for (int c = 0; c < 3; ++c) img.rgba[i * 4 + size_t(c)] = l ? std::uint8_t(64 + ((h >> (8 * c)) & 0xbf)) : 0;
  }
  std::vector<std::uint8_t> png = eng::EncodePng(img);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s ASSETS_DIR [--leaks]\n", argv[0]);
    return 2;
  }
  const fs::path assets = argv[1];
  const bool leaks = argc > 2 && std::string(argv[2]) == "--leaks";
  const char* show = argc > 3 && std::string(argv[2]) == "--show" ? argv[3] : nullptr;
  fs::create_directories(assets / "PaintingGameRegionMaps");
  int failures = 0, found = 0;
  std::size_t total = 0;
  for (int id = 1; id <= 52; ++id) {
    const std::string name = painting_items::ImageNameFor(id, nullptr);
    auto art = eng::DecodePng(ReadAll(assets / "PaintingGameMenuButtonImages" / (name + ".png")));
    if (!art) {
      std::fprintf(stderr, "%s: the picture does not decode\n", name.c_str());
      ++failures;
      continue;
    }
    RegionMap map = painting::LabelRegions(*art, painting::kPictureMapWidth, painting::kPictureMapHeight);
    std::vector<std::uint8_t> bytes = painting::EncodeRegionMap(map);
    total += bytes.size();
    std::ofstream(assets / "PaintingGameRegionMaps" / (name + ".regions"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (leaks) found += ReportLeaks(name, *art, map);
    if (show) WriteColoured(map, fs::path(show) / (name + ".png"));
    std::printf("%s: %u regions, %zu bytes\n", name.c_str(), map.regions, bytes.size());
  }
  std::printf("all maps: %zu bytes%s\n", total, leaks ? (", " + std::to_string(found) + " leaks").c_str() : "");
  return failures ? 1 : 0;
}

// The fill file and the region maps: what a damaged, cut short or over-long file
// gives, that fills keep to their regions, and that the committed maps are the
// labelling of the pictures they belong to.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "common/PaintingGameImageID.h"
#include "engine/DataDir.h"
#include "engine/Png.h"
#include "painting/FillFile.h"
#include "painting/RegionMap.h"
#include "tests/TestDirs.h"

namespace {

using painting::Fills;
using painting::PaintFill;

// A 6 x 4 picture with a vertical line at x = 3: regions left (1) and right (2).
painting::RegionMap TwoHalves() {
  eng::Image art{6, 4, std::vector<std::uint8_t>(6 * 4 * 4, 0)};
  for (int y = 0; y < 4; ++y) art.rgba[(size_t(y) * 6 + 3) * 4 + 3] = 255;
  // Four times larger, so each half holds more than a speck.
  eng::Image scaled{24, 16, std::vector<std::uint8_t>(24 * 16 * 4, 0)};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) scaled.rgba[(size_t(y) * 24 + size_t(x)) * 4 + 3] = art.rgba[(size_t(y / 4) * 6 + size_t(x / 4)) * 4 + 3];
  return painting::LabelRegions(scaled, 24, 16);
}

Fills SomeFills() {
  return {{1, 2, 2, 1, 0, 0, 0}, {2, 20, 5, 0, 1, 0, 1}, {1, 1, 1, 0, 0, 1, 3}};
}

TEST(RegionMaps, ALineSplitsThePictureAndTheMapComesBackWhole) {
  painting::RegionMap m = TwoHalves();
  ASSERT_EQ(m.regions, 2u);
  EXPECT_EQ(m.At(0, 0), 1u);
  EXPECT_EQ(m.At(13, 8), 0u);  // on the line
  EXPECT_EQ(m.At(23, 15), 2u);
  EXPECT_EQ(m.At(-1, 0), 0u);
  EXPECT_EQ(m.At(24, 0), 0u);
  auto back = painting::DecodeRegionMap(painting::EncodeRegionMap(m));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->labels, m.labels);
  EXPECT_EQ(back->checksum, m.checksum);
  // A fill is painted under the nearer half of the line too; a tap there fills nothing.
  EXPECT_EQ(back->paint[8 * 24 + 13], 1u);
  EXPECT_EQ(back->paint[8 * 24 + 14], 2u);
  EXPECT_EQ(back->boxes[2].x0, 14);
  EXPECT_EQ(back->boxes[2].x1, 24);
}

// A map file of a width x height map from its two layers' runs (label, length),
// with the checksum it should have: damage that a checksum does not catch.
std::vector<std::uint8_t> SealedMap(std::uint32_t width, std::uint32_t height, std::uint32_t regions,
                                    const std::vector<std::pair<std::uint16_t, std::uint16_t>>& labels,
                                    const std::vector<std::pair<std::uint16_t, std::uint16_t>>& paint) {
  std::vector<std::uint8_t> runs;
  auto put = [](std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
  };
  for (const auto* layer : {&labels, &paint}) {
    put(runs, std::uint32_t(layer->size()), 4);
    for (auto [label, len] : *layer) put(runs, label, 2), put(runs, len, 2);
  }
  std::vector<std::uint8_t> out{'C', 'C', 'R', 'M'};
  for (std::uint32_t v : {painting::kRegionMapVersion, width, height, regions, painting::ChecksumOf(runs)}) put(out, v, 4);
  out.insert(out.end(), runs.begin(), runs.end());
  return out;
}

TEST(RegionMaps, DamagedMapsAreRefused) {
  const std::vector<std::uint8_t> good = painting::EncodeRegionMap(TwoHalves());
  auto with = [&](size_t at, std::uint8_t v) {
    auto b = good;
    b[at] = v;
    return b;
  };
  const std::vector<std::vector<std::uint8_t>> bad = {
      {},
      {good.begin(), good.begin() + 27},
      {good.begin(), good.end() - 1},
      with(0, 'X'),       // magic
      with(4, 1),         // an older version
      with(9, 0x80),      // width far too large
      with(28, 9),        // a label beyond the region count
      with(30, 0),        // a run of nothing
      with(31, 0xff),     // a run across the row
      // With the right checksum: a run after the last row, in either layer, which
      // would write past the map.
      SealedMap(2, 1, 1, {{1, 2}, {1, 2}}, {{1, 2}}),
      SealedMap(2, 2, 1, {{1, 2}, {1, 2}}, {{1, 2}, {1, 2}, {1, 2}, {1, 2}}),
      SealedMap(2, 1, 1, {{1, 2}}, {{1, 2}, {1, 1}}),
  };
  ASSERT_TRUE(painting::DecodeRegionMap(SealedMap(2, 2, 1, {{1, 2}, {1, 2}}, {{1, 2}, {1, 1}, {0, 1}})))
      << "the same maps, whole, decode";
  for (size_t i = 0; i < bad.size(); ++i) EXPECT_FALSE(painting::DecodeRegionMap(bad[i])) << "case " << i;
}

TEST(RegionMaps, TheCommittedMapsAreTheLabellingOfTheirPictures) {
  const std::filesystem::path assets = std::filesystem::path(CC_SOURCE_DIR) / "assets";
  auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), {}};
  };
  for (int id = 1; id <= 52; ++id) {
    const std::string name = painting_items::ImageNameFor(id);
    SCOPED_TRACE(name);
    auto art = eng::DecodePng(read(assets / "PaintingGameMenuButtonImages" / (name + ".png")));
    ASSERT_TRUE(art);
    auto made = painting::EncodeRegionMap(painting::LabelRegions(*art, painting::kPictureMapWidth, painting::kPictureMapHeight));
    auto map = painting::DecodeRegionMap(read(assets / "PaintingGameRegionMaps" / (name + ".regions")));
    ASSERT_TRUE(map) << "run tools/make_region_maps.cpp (cc-region-maps)";
    EXPECT_EQ(painting::EncodeRegionMap(*map), made) << "the map is older than its picture";
    EXPECT_GE(map->regions, 2u) << "a picture with no closed region to fill";
  }
}

TEST(FillFile, FillsComeBackExactly) {
  auto d = painting::DecodeFills(painting::EncodeFills(SomeFills(), 77));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->fills, SomeFills());
  EXPECT_EQ(d->mapChecksum, 77u);
  EXPECT_EQ(d->problem, "");
}

TEST(FillFile, DamagedCutShortAndOverLongFilesGiveWhatTheyStillHold) {
  const auto good = painting::EncodeFills(SomeFills(), 77);
  auto nan = good;
  const float n = std::numeric_limits<float>::quiet_NaN();
  std::memcpy(&nan[painting::kFillHeaderBytes + painting::kFillRecordBytes + 8], &n, 4);
  auto tooMany = good;
  const std::uint32_t huge = painting::kMaxFills + 5;
  std::memcpy(&tooMany[12], &huge, 4);
  Fills many(painting::kMaxFills + 1, PaintFill{1, 0, 0, 0.5f, 0.5f, 0.5f, 0});
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool file;
    size_t fills;
    const char* problem;
  } cases[] = {
      {"empty", {}, false, 0, ""},
      {"not ours", {'P', 'N', 'G', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, 0, ""},
      {"a later version", [&] { auto b = good; b[4] = 2; return b; }(), false, 0, ""},
      {"cut in the second fill", {good.begin(), good.begin() + 16 + 24 + 10}, true, 1, "it is cut short"},
      {"a colour that is no number", nan, true, 2, "some of its fills are damaged"},
      {"a count past the bytes", tooMany, true, 3, "it is cut short"},
      {"bytes after the fills", [&] { auto b = good; b.push_back(0); return b; }(), true, 3, "it has bytes after its fills"},
      {"more than a picture may", painting::EncodeFills(many, 1), true, painting::kMaxFills,
       "it holds more fills than a picture may"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto d = painting::DecodeFills(c.bytes);
    ASSERT_EQ(bool(d), c.file);
    if (!d) continue;
    EXPECT_EQ(d->fills.size(), c.fills);
    EXPECT_EQ(d->problem, c.problem);
  }
}

TEST(FillFile, FillsKeepToTheirRegionsAndTheStrokeOrder) {
  painting::RegionMap m = TwoHalves();
  Fills f = {{1, 2, 2, 1, 0, 0, 5},   // more strokes than the page has
             {2, 13, 8, 1, 0, 0, 1},  // its tap is on the line
             {1, 20, 5, 0, 1, 0, 0},  // region 1 named, but the tap is in region 2 of this same map
             {2, 20, 5, 0, 0, 1, 1}};
  Fills kept = painting::FitFills(f, m.checksum, &m, 3);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].strokes, 3u);
  EXPECT_EQ(kept[1].region, 2u) << "the tap says which region it filled";
  EXPECT_EQ(kept[1].strokes, 3u);  // never runs back
  EXPECT_EQ(kept[2].region, 2u);
  // On a map that has changed since, each fill finds its region again from its tap.
  Fills moved = painting::FitFills({{7, 20, 5, 1, 1, 1, 0}}, m.checksum + 1, &m, 0);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].region, 2u);
}

TEST(FillFile, AFileThatCannotBeUsedWholeIsKeptAsideWithOneLine) {
  TestDir scratch;
  eng::Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  eng::DataDir dir(scratch.path(), log);
  painting::RegionMap m = TwoHalves();
  auto bytes = painting::EncodeFills(SomeFills(), m.checksum);
  bytes.resize(bytes.size() - 3);
  ASSERT_TRUE(dir.WriteAtomic("FillDataapple", bytes));
  const size_t before = log.Lines().size();
  Fills f = painting::LoadFills(dir, log, "apple", "Test", &m, 10);
  EXPECT_EQ(f.size(), 2u);
  ASSERT_EQ(log.Lines().size(), before + 1);
  EXPECT_NE(log.Lines().back().find("cut short"), std::string::npos) << log.Lines().back();
  EXPECT_EQ(dir.ReadAll("FillDataapple.damaged"), bytes);  // nothing it held is lost
  // What was shown is written back whole, so the next load shows it again, quietly.
  EXPECT_EQ(dir.ReadAll("FillDataapple"), painting::EncodeFills(f, m.checksum));
  EXPECT_EQ(painting::LoadFills(dir, log, "apple", "Test", &m, 10), f);
  EXPECT_EQ(log.Lines().size(), before + 1);
  EXPECT_TRUE(painting::LoadFills(dir, log, "pear", "Test", &m, 0).empty());
  EXPECT_EQ(log.Lines().size(), before + 1) << "a picture never filled is no problem";
}

}  // namespace

/*
 * Turns line art into a map of numbered colouring regions and converts such maps to and from a
 * checksummed run-length byte form. Pixels are split into line (0) and open areas, each open area
 * is flooded with its own label, areas that are too small become line, and the labels then spread
 * a limited way into the line to form a second layer for painting. Maps built here are encoded and
 * decoded again before they are returned, because only decoding fills in the checksum and the
 * boxes.
 */
#include "painting/RegionMap.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "painting/LittleEndian.h"

namespace painting {

namespace {

// Marks open pixels not yet flooded, so it must never be handed out as a region's label.
constexpr std::uint16_t kUnlabelled = std::numeric_limits<std::uint16_t>::max();

// Fills the 4-connected open area around `start` with `label`; returns its size.
std::uint32_t Flood(std::vector<std::uint16_t>& labels, int w, int h, size_t start, std::uint16_t label,
                    std::vector<size_t>& stack) {
  std::uint32_t n = 0;
  stack.clear();
  stack.push_back(start);
  labels[start] = label;
  while (!stack.empty()) {
    size_t i = stack.back();
    stack.pop_back();
    ++n;
    const int x = int(i % size_t(w)), y = int(i / size_t(w));
    auto visit = [&](size_t j) {
      if (labels[j] != kUnlabelled) return;
      // Labelled when pushed, not when popped, so no pixel is stacked or counted twice.
      labels[j] = label;
      stack.push_back(j);
    };
    // The edge tests keep i - 1 and i + 1 from running into the neighbouring row.
    if (x > 0) visit(i - 1);
    if (x + 1 < w) visit(i + 1);
    if (y > 0) visit(i - size_t(w));
    if (y + 1 < h) visit(i + size_t(w));
  }
  return n;
}

// Marks the art's opaque pixels as line (0) and everything else unlabelled.
std::vector<std::uint16_t> LineMask(const eng::Image& art, int w, int h) {
  std::vector<std::uint16_t> labels(size_t(w) * size_t(h), kUnlabelled);
  // Centres the art: 100 pixels in a 120 wide map start at 10, while 120 in 100 start at -10 and
  // lose both sides to the bounds test below.
  const int ox = (w - art.width) / 2, oy = (h - art.height) / 2;
  for (int y = 0; y < art.height; ++y)
    for (int x = 0; x < art.width; ++x) {
      const int tx = x + ox, ty = y + oy;
      if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
      if (art.rgba[(size_t(y) * size_t(art.width) + size_t(x)) * 4 + 3] >= 128)
        labels[size_t(ty) * size_t(w) + size_t(tx)] = 0;
    }
  return labels;
}

// Each line pixel within kPaintReach steps of a region takes the nearest one's label.
std::vector<std::uint16_t> PaintLabels(const std::vector<std::uint16_t>& labels, int w, int h) {
  std::vector<std::uint16_t> paint = labels;
  std::vector<size_t> front, next;
  // All region pixels start together, so the front grows one step a round and the nearest region
  // arrives first; on a tie the pixel earlier in the front wins.
  for (size_t i = 0; i < labels.size(); ++i)
    if (labels[i] != 0) front.push_back(i);
  for (int step = 0; step < kPaintReach && !front.empty(); ++step) {
    next.clear();
    for (size_t i : front) {
      const int x = int(i % size_t(w)), y = int(i / size_t(w));
      auto reach = [&](size_t j) {
        if (paint[j] != 0) return;
        paint[j] = paint[i];
        next.push_back(j);
      };
      if (x > 0) reach(i - 1);
      if (x + 1 < w) reach(i + 1);
      if (y > 0) reach(i - size_t(w));
      if (y + 1 < h) reach(i + size_t(w));
    }
    front.swap(next);
  }
  return paint;
}

}  // namespace

// Both w and h must lie between 1 and kRegionMapMaxSide, as decoding yields nothing for other
// sizes and its result is used unchecked.
RegionMap LabelRegions(const eng::Image& art, int w, int h) {
  RegionMap m;
  m.width = w, m.height = h;
  m.labels = LineMask(art, w, h);
  std::vector<size_t> stack, specks;
  std::uint16_t next = 1;
  for (size_t i = 0; i < m.labels.size(); ++i) {
    if (m.labels[i] != kUnlabelled) continue;
    if (next == kUnlabelled - 1) {  // more regions than a map holds: the rest count as line
      m.labels[i] = 0;
      continue;
    }
    // Labels are pushed in rising order, which the binary search below relies on.
    if (Flood(m.labels, w, h, i, next, stack) < kMinRegionPixels) specks.push_back(next);
    ++next;
  }
  // Specks become line; the regions are numbered again without gaps.
  std::vector<std::uint16_t> renumber(next, 0);
  // With areas 1, 2 and 3 where 2 is a speck, renumber becomes {0, 1, 0, 2} and kept ends at 2.
  std::uint16_t kept = 0;
  for (std::uint16_t l = 1; l < next; ++l)
    if (!std::binary_search(specks.begin(), specks.end(), size_t(l))) renumber[l] = ++kept;
  for (std::uint16_t& v : m.labels) v = renumber[v];
  m.regions = kept;
  // Runs after the renumbering, so paint can spread over former specks as over any line.
  m.paint = PaintLabels(m.labels, w, h);
  return *DecodeRegionMap(EncodeRegionMap(m));  // the checksum and boxes, as a loaded map has them
}

RegionMap WholePage(int w, int h) {
  RegionMap m;
  m.width = w, m.height = h, m.regions = 1;
  m.labels.assign(size_t(w) * size_t(h), 1);
  m.paint = m.labels;
  return *DecodeRegionMap(EncodeRegionMap(m));
}

namespace {

// Little-endian cursor; its reads check no bounds, so callers test the length first.
struct Reader {
  std::span<const std::uint8_t> bytes;
  size_t at = 0;
  bool Has(size_t n) const { return bytes.size() - at >= n; }
  std::uint32_t U32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(bytes[at++]) << (8 * i);
    return v;
  }
  std::uint16_t U16() {
    std::uint16_t v = std::uint16_t(bytes[at] | (bytes[at + 1] << 8));
    at += 2;
    return v;
  }
};

}  // namespace

std::uint32_t ChecksumOf(std::span<const std::uint8_t> runs) {
  std::uint32_t h = 2166136261u;
  for (std::uint8_t v : runs) h = (h ^ v) * 16777619u;
  return h;
}

namespace {

// The runs of one layer, after their count.
void PutRuns(std::vector<std::uint8_t>& out, const RegionMap& m, const std::vector<std::uint16_t>& layer) {
  const size_t at = out.size();
  // Holds the place of the run count, which is patched in once the runs are known.
  Put32(out, 0);
  std::uint32_t count = 0;
  for (int y = 0; y < m.height; ++y) {
    const std::uint16_t* row = &layer[size_t(y) * size_t(m.width)];
    // Runs end with their row: 0 0 5 5 5 is written as (0, 2), (5, 3).
    for (int x = 0; x < m.width;) {
      int len = 1;
      while (x + len < m.width && row[x + len] == row[x] && len < 0xffff) ++len;
      Put16(out, row[x]), Put16(out, std::uint16_t(len));
      ++count;
      x += len;
    }
  }
  for (int i = 0; i < 4; ++i) out[at + size_t(i)] = std::uint8_t(count >> (8 * i));
}

// Reads one layer's runs; false when they do not fill the map exactly.
bool GetRuns(Reader& r, const RegionMap& m, std::vector<std::uint16_t>& layer) {
  if (!r.Has(4)) return false;
  const std::uint32_t count = r.U32();
  // Four bytes a run, multiplied in 64 bits so a huge count can't wrap; the loop below can then
  // read without further checks.
  if (std::uint64_t(count) * 4 > r.bytes.size() - r.at) return false;
  layer.resize(size_t(m.width) * size_t(m.height));
  const size_t w = size_t(m.width);
  // With w = 4, runs of 3 and 2 fail, since 5 passes the row's end at 4.
  size_t filled = 0, rowEnd = w;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint16_t label = r.U16(), len = r.U16();
    // A run past the last row (the map already whole) is as bad as one across a row.
    if (label > m.regions || len == 0 || filled + len > std::min(rowEnd, layer.size())) return false;
    std::fill_n(layer.begin() + std::ptrdiff_t(filled), len, label);
    filled += len;
    if (filled == rowEnd) rowEnd += w;
  }
  return filled == layer.size();
}

void MakeBoxes(RegionMap& m) {
  // Boxes start inside out, so the first run sets all four sides; x1 and y1 are exclusive, and a
  // label without paint keeps its inverted box.
  m.boxes.assign(m.regions + 1, RegionBox{m.width, m.height, 0, 0});
  for (int y = 0; y < m.height; ++y) {
    const std::uint16_t* row = &m.paint[size_t(y) * size_t(m.width)];
    for (int x = 0; x < m.width;) {
      int len = 1;
      while (x + len < m.width && row[x + len] == row[x]) ++len;
      RegionBox& b = m.boxes[row[x]];
      b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y), b.x1 = std::max(b.x1, x + len), b.y1 = std::max(b.y1, y + 1);
      x += len;
    }
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeRegionMap(const RegionMap& m) {
  std::vector<std::uint8_t> runs;
  PutRuns(runs, m, m.labels);
  // A map without a full paint layer stores its labels twice.
  PutRuns(runs, m, m.paint.size() == m.labels.size() ? m.paint : m.labels);
  std::vector<std::uint8_t> out{'C', 'C', 'R', 'M'};
  for (std::uint32_t v : {kRegionMapVersion, std::uint32_t(m.width), std::uint32_t(m.height), m.regions, ChecksumOf(runs)})
    Put32(out, v);
  out.insert(out.end(), runs.begin(), runs.end());
  return out;
}

std::optional<RegionMap> DecodeRegionMap(std::span<const std::uint8_t> bytes) {
  Reader r{bytes};
  if (!r.Has(24) || std::memcmp(bytes.data(), "CCRM", 4) != 0) return std::nullopt;
  r.at = 4;
  if (r.U32() != kRegionMapVersion) return std::nullopt;
  RegionMap m;
  const std::uint32_t w = r.U32(), h = r.U32();
  m.regions = r.U32(), m.checksum = r.U32();
  if (w == 0 || h == 0 || w > kRegionMapMaxSide || h > kRegionMapMaxSide || m.regions >= kUnlabelled) return std::nullopt;
  // The checksum covers the runs alone; the header's fields are held by the tests above and by the
  // runs having to fill the map exactly.
  if (ChecksumOf(bytes.subspan(r.at)) != m.checksum) return std::nullopt;
  m.width = int(w), m.height = int(h);
  // Same layer order as the encoder; bytes left over also reject the map.
  if (!GetRuns(r, m, m.labels) || !GetRuns(r, m, m.paint) || r.at != bytes.size()) return std::nullopt;
  MakeBoxes(m);
  return m;
}

}  // namespace painting

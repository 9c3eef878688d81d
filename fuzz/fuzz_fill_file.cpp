// The fill file's decoder: any bytes decode or are refused, no more than a
// picture's fills are kept, every colour kept is a colour, a wholly good file
// encodes back to the same bytes, and fitting the fills to a map keeps them on it.
#include <cmath>
#include <cstdlib>

#include "painting/FillFile.h"

namespace {

const painting::RegionMap& Map() {
  static const painting::RegionMap map = painting::WholePage(64, 48);
  return map;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  auto d = painting::DecodeFills(bytes);
  if (!d) return 0;
  if (d->fills.size() > painting::kMaxFills) std::abort();
  for (const painting::PaintFill& f : d->fills)
    for (float c : {f.r, f.g, f.b})
      if (!(c >= 0 && c <= 1)) std::abort();
  if (d->problem.empty() && painting::EncodeFills(d->fills, d->mapChecksum) != std::vector<std::uint8_t>(data, data + size))
    std::abort();
  std::uint32_t last = 0;
  for (const painting::PaintFill& f : painting::FitFills(d->fills, d->mapChecksum, &Map(), 7)) {
    if (f.region == 0 || f.region != Map().At(f.x, f.y) || f.strokes < last || f.strokes > 7) std::abort();
    last = f.strokes;
  }
  return 0;
}

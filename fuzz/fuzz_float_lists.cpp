// The stroke files' float-list decoder: any bytes decode or are refused, never
// more is kept than the limits allow, and what decodes encodes back to the same
// bytes when nothing was cut. What decodes, taken as the x and y of strokes, is
// mended as a drawing's files are (every point left is a number within reach) and
// painted into a picture as an export paints it.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/FloatListCodec.h"
#include "strokes/StrokeFiles.h"
#include "strokes/StrokeRaster.h"

namespace {

void MendAndPaint(eng::FloatLists x) {
  eng::FloatLists y = x, color(x.size(), std::vector<float>{0.2f, 0.4f, 0.6f});
  for (auto& stroke : y) std::reverse(stroke.begin(), stroke.end());
  strokes::MendStrayPoints({x, y, color});
  for (size_t i = 0; i < x.size(); ++i) {
    if (x[i].size() != y[i].size()) std::abort();
    for (size_t j = 0; j < x[i].size(); ++j)
      if (!(std::fabs(x[i][j]) <= strokes::kFarthestPoint) || !(std::fabs(y[i][j]) <= strokes::kFarthestPoint))
        std::abort();
  }
  eng::Image picture = strokes::PlainPicture(48, 32, {1, 1, 1, 1});
  strokes::PaintStrokes(picture, x, y, color, {.left = -3, .top = 2, .pixelsPerUnit = 8}, 0.4f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  auto whole = eng::DecodeFloatLists(bytes);
  if (whole && eng::EncodeFloatLists(*whole) != std::vector<std::uint8_t>(data, data + size)) std::abort();
  const eng::FloatListLimits limits{8, 16, 64};
  bool cut = false;
  auto some = eng::DecodeFloatLists(bytes, limits, &cut);
  if (bool(some) != bool(whole)) std::abort();
  if (!some) return 0;
  std::size_t total = 0;
  for (const auto& list : *some) {
    if (list.size() > limits.maxPerList) std::abort();
    total += list.size();
  }
  if (some->size() > limits.maxLists || total > limits.maxFloats) std::abort();
  if (!cut && eng::EncodeFloatLists(*some) != eng::EncodeFloatLists(*whole)) std::abort();
  MendAndPaint(std::move(*some));
  return 0;
}

/*
 * Works on RGBA bytes in plain loops: rows are copied for a crop, blocks averaged for a shrink,
 * channels compared for a difference. Inputs are not changed, and each result is a separate image.
 * The pixel vector must really hold width * height * 4 bytes, since sizes are taken from the
 * fields alone. CompareImages fills an ImageDifference that Describe puts into words, so both need
 * the same tolerance for the text to be true.
 */
#include "engine/ImageOps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng {

Image CropScreenRect(const Image& frame, RectF rect) {
  if (frame.Empty()) return {};
  const int x0 = std::clamp(int(rect.x), 0, frame.width);
  const int y0 = std::clamp(int(rect.y), 0, frame.height);
  // Position and size are truncated separately: x 10.7 with width 5.6 ends at 15, although the sum
  // is 16.3.
  const int x1 = std::clamp(int(rect.x) + int(rect.w), 0, frame.width);
  const int y1 = std::clamp(int(rect.y) + int(rect.h), 0, frame.height);
  Image out;
  if (x1 <= x0 || y1 <= y0) return out;
  out.width = x1 - x0;
  out.height = y1 - y0;
  out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
  const size_t rowBytes = size_t(out.width) * 4;
  // Rows are flipped here: in a frame 100 high, a rectangle from y 10 to 30 copies rows 70 to 89.
  for (int row = 0; row < out.height; ++row) {
    // The image's top row is the rectangle's top edge.
    const int src = frame.height - y1 + row;
    std::memcpy(&out.rgba[size_t(row) * rowBytes], &frame.rgba[(size_t(src) * frame.width + x0) * 4], rowBytes);
  }
  return out;
}

Image ShrinkToFit(const Image& image, int maxWidth, int maxHeight) {
  if (image.Empty() || (image.width <= maxWidth && image.height <= maxHeight)) return image;
  if (maxWidth <= 0 || maxHeight <= 0) return {};
  const double k = std::min(double(maxWidth) / image.width, double(maxHeight) / image.height);
  Image out;
  // A very flat picture keeps at least one row or column: 1000x2 into 100x100 scales by 0.1 and
  // becomes 100x1, not 100x0.
  out.width = std::max(1, int(image.width * k));
  out.height = std::max(1, int(image.height * k));
  out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
  for (int y = 0; y < out.height; ++y) {
    // Integer bounds let neighbouring blocks meet without gap or overlap: 5 rows into 2 become
    // rows 0-1 and 2-4.
    const int sy0 = y * image.height / out.height, sy1 = std::max(sy0 + 1, (y + 1) * image.height / out.height);
    for (int x = 0; x < out.width; ++x) {
      const int sx0 = x * image.width / out.width, sx1 = std::max(sx0 + 1, (x + 1) * image.width / out.width);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = sy0; sy < sy1; ++sy)
        for (int sx = sx0; sx < sx1; ++sx) {
          const std::uint8_t* p = &image.rgba[(size_t(sy) * image.width + sx) * 4];
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
        }
      const unsigned n = unsigned((sy1 - sy0) * (sx1 - sx0));
      std::uint8_t* q = &out.rgba[(size_t(y) * out.width + x) * 4];
      // Adding n / 2 rounds to nearest: a sum of 7 over 4 pixels gives 2, where plain division
      // gives 1.
      for (int c = 0; c < 4; ++c) q[c] = std::uint8_t((sum[c] + n / 2) / n);
    }
  }
  return out;
}

ImageDifference CompareImages(const Image& actual, const Image& expected, int tolerance) {
  ImageDifference d;
  d.width = actual.width, d.height = actual.height;
  d.expectedWidth = expected.width, d.expectedHeight = expected.height;
  // The pixel count stays 0 in this case, so a caller must look at sameSize before taking 0 as
  // equal.
  if (actual.width != expected.width || actual.height != expected.height) {
    d.sameSize = false;
    return d;
  }
  const std::size_t n = std::size_t(std::max(actual.width, 0)) * std::size_t(std::max(actual.height, 0));
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t* a = &actual.rgba[i * 4];
    const std::uint8_t* e = &expected.rgba[i * 4];
    bool apart = false;
    // The limit itself still passes: with tolerance 3, 100 against 103 matches and 104 does not. A
    // pixel counts once however many channels differ.
    for (int c = 0; c < 4; ++c) apart |= std::abs(int(a[c]) - int(e[c])) > tolerance;
    if (!apart) continue;
    if (d.pixels++ == 0) {
      d.firstX = int(i % std::size_t(actual.width)), d.firstY = int(i / std::size_t(actual.width));
      d.actual = actual.Pixel(d.firstX, d.firstY), d.expected = expected.Pixel(d.firstX, d.firstY);
    }
  }
  return d;
}

std::string ImageDifference::Describe(int tolerance) const {
  char text[160];
  if (!sameSize) {
    std::snprintf(text, sizeof text, "%dx%d, expected %dx%d", width, height, expectedWidth, expectedHeight);
    return text;
  }
  if (pixels == 0) return "";
  std::snprintf(text, sizeof text, "%zu pixels differ by more than %d, the first at (%d, %d): 0x%08X, expected 0x%08X",
                pixels, tolerance, firstX, firstY, unsigned(actual), unsigned(expected));
  return text;
}

}  // namespace eng

#include "engine/ImageScale.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace eng {
namespace {

// One axis of an area average: for each result index the source range it covers,
// with the covered fraction of the first and last source index.
struct Span {
  int first = 0, last = 0;
  float firstPart = 1, lastPart = 1;
};

std::vector<Span> Spans(int from, int to) {
  std::vector<Span> spans(static_cast<std::size_t>(to));
  const double step = double(from) / double(to);
  for (int i = 0; i < to; ++i) {
    double a = i * step, b = (i + 1) * step;
    Span& s = spans[size_t(i)];
    s.first = int(std::floor(a));
    s.last = std::min(from - 1, int(std::ceil(b)) - 1);
    s.firstPart = float(std::min(b, double(s.first + 1)) - a);
    s.lastPart = s.last == s.first ? s.firstPart : float(b - s.last);
  }
  return spans;
}

float Weight(const Span& s, int k) { return k == s.first ? s.firstPart : k == s.last ? s.lastPart : 1.f; }

}  // namespace

Image ShrinkImage(const Image& source, int width, int height) {
  if (source.Empty() || width <= 0 || height <= 0 || (width >= source.width && height >= source.height)) return source;
  width = std::min(width, source.width);
  height = std::min(height, source.height);
  const auto xs = Spans(source.width, width), ys = Spans(source.height, height);
  // Rows first: premultiplied sums of every source row over each result column.
  std::vector<float> rows(size_t(width) * size_t(source.height) * 4);
  for (int y = 0; y < source.height; ++y) {
    const std::uint8_t* in = &source.rgba[size_t(y) * size_t(source.width) * 4];
    float* out = &rows[size_t(y) * size_t(width) * 4];
    for (int x = 0; x < width; ++x, out += 4) {
      const Span& s = xs[size_t(x)];
      for (int k = s.first; k <= s.last; ++k) {
        const std::uint8_t* p = in + size_t(k) * 4;
        float wa = Weight(s, k) * float(p[3]);
        out[0] += wa * p[0], out[1] += wa * p[1], out[2] += wa * p[2], out[3] += wa;
      }
    }
  }
  Image result{width, height, std::vector<std::uint8_t>(size_t(width) * size_t(height) * 4)};
  for (int y = 0; y < height; ++y) {
    const Span& s = ys[size_t(y)];
    float area = 0;
    for (int k = s.first; k <= s.last; ++k) area += Weight(s, k);
    area *= float(source.width) / float(width);
    for (int x = 0; x < width; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (int k = s.first; k <= s.last; ++k) {
        const float* p = &rows[(size_t(k) * size_t(width) + size_t(x)) * 4];
        float w = Weight(s, k);
        for (int c = 0; c < 4; ++c) sum[c] += w * p[c];
      }
      std::uint8_t* out = &result.rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
      for (int c = 0; c < 3; ++c) out[c] = sum[3] > 0 ? std::uint8_t(std::clamp(sum[c] / sum[3], 0.f, 255.f) + 0.5f) : 0;
      out[3] = std::uint8_t(std::clamp(sum[3] / area, 0.f, 255.f) + 0.5f);
    }
  }
  return result;
}

}  // namespace eng

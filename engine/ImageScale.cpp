#include "engine/ImageScale.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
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
  // A fully transparent pixel adds exactly nothing to the sums, so it is skipped
  // (a picture on a transparent ground shrinks much faster).
  // Every element is written below, so the buffer is not cleared first.
  std::unique_ptr<float[]> rows(new float[size_t(width) * size_t(source.height) * 4]);
  std::vector<float> weights;  // per result column, the weights of the source columns it covers
  std::vector<size_t> firstWeight(size_t(width) + 1);
  for (int x = 0; x < width; ++x) {
    const Span& s = xs[size_t(x)];
    firstWeight[size_t(x)] = weights.size();
    for (int k = s.first; k <= s.last; ++k) weights.push_back(Weight(s, k));
  }
  firstWeight[size_t(width)] = weights.size();
  // The four channels of a pixel go together: each lane does exactly what the
  // same sum one channel at a time does, so the result is the same to the bit.
  typedef float Lanes __attribute__((vector_size(16)));
  for (int y = 0; y < source.height; ++y) {
    const std::uint8_t* in = &source.rgba[size_t(y) * size_t(source.width) * 4];
    float* out = &rows[size_t(y) * size_t(width) * 4];
    for (int x = 0; x < width; ++x, out += 4) {
      const float* w = &weights[firstWeight[size_t(x)]];
      const std::uint8_t* p = in + size_t(xs[size_t(x)].first) * 4;
      const size_t n = firstWeight[size_t(x) + 1] - firstWeight[size_t(x)];
      Lanes sum = {0, 0, 0, 0};
      for (size_t i = 0; i < n; ++i, p += 4) {
        if (p[3] == 0) continue;
        const float wa = w[i] * float(p[3]);
        const Lanes pixel = {float(p[0]), float(p[1]), float(p[2]), 1.f};
        sum += wa * pixel;
      }
      std::memcpy(out, &sum, sizeof sum);
    }
  }
  Image result{width, height, std::vector<std::uint8_t>(size_t(width) * size_t(height) * 4)};
  std::vector<float> w;
  for (int y = 0; y < height; ++y) {
    const Span& s = ys[size_t(y)];
    float area = 0;
    for (int k = s.first; k <= s.last; ++k) area += Weight(s, k);
    area *= float(source.width) / float(width);
    const int n = s.last - s.first + 1;  // the rows this result row covers, and their weights
    w.resize(size_t(n));
    for (int i = 0; i < n; ++i) w[size_t(i)] = Weight(s, s.first + i);
    for (int x = 0; x < width; ++x) {
      Lanes lanes = {0, 0, 0, 0};
      const float* p = &rows[(size_t(s.first) * size_t(width) + size_t(x)) * 4];
      for (int i = 0; i < n; ++i, p += size_t(width) * 4) {
        Lanes row;
        std::memcpy(&row, p, sizeof row);
        lanes += w[size_t(i)] * row;
      }
      float sum[4];
      std::memcpy(sum, &lanes, sizeof sum);
      std::uint8_t* out = &result.rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
      for (int c = 0; c < 3; ++c) out[c] = sum[3] > 0 ? std::uint8_t(std::clamp(sum[c] / sum[3], 0.f, 255.f) + 0.5f) : 0;
      out[3] = std::uint8_t(std::clamp(sum[3] / area, 0.f, 255.f) + 0.5f);
    }
  }
  return result;
}

}  // namespace eng

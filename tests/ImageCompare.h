#pragma once
// Pictures checked as pictures: two images match when every channel of every
// pixel is within `tolerance`, except at most `allowedPixels` pixels (harmless
// rounding at the edge of a shape passes; a missing shape does not). On a difference the actual, the expected and a diff
// image (differing pixels red over a faded actual) are written as PNGs next to the
// build, and the message names the first differing pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Image.h"
#include "engine/ImageOps.h"
#include "engine/Png.h"

namespace test_images {

inline std::string CurrentTestName() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "image";
  for (char& c : name)
    if (c == '/') c = '_';
  return name;
}

inline void WritePng(const eng::Image& image, const std::filesystem::path& path) {
  auto png = eng::EncodePng(image);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

inline bool Near(const eng::Image& a, const eng::Image& b, size_t pixel, int tolerance) {
  for (size_t c = 0; c < 4; ++c)
    if (std::abs(int(a.rgba[pixel * 4 + c]) - int(b.rgba[pixel * 4 + c])) > tolerance) return false;
  return true;
}

}  // namespace test_images

inline testing::AssertionResult ImagesMatch(const eng::Image& actual, const eng::Image& expected, int tolerance = 0,
                                            std::string name = "", int allowedPixels = 0) {
  using namespace test_images;
  const eng::ImageDifference d = eng::CompareImages(actual, expected, tolerance);
  if (!d.sameSize)
    return testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << ", expected "
                                       << expected.width << "x" << expected.height;
  if (d.pixels <= size_t(std::max(allowedPixels, 0))) return testing::AssertionSuccess();
  eng::Image diff = actual;
  for (size_t i = 0; i < size_t(actual.width) * size_t(actual.height); ++i) {
    std::uint8_t* p = &diff.rgba[i * 4];
    if (Near(actual, expected, i, tolerance)) {
      for (int c = 0; c < 3; ++c) p[c] = std::uint8_t(p[c] / 4 + 160);
    } else {
      p[0] = 255, p[1] = 0, p[2] = 0;
    }
    p[3] = 255;
  }
  std::filesystem::path dir = std::filesystem::path(CC_BINARY_DIR) / "test-images";
  std::filesystem::create_directories(dir);
  std::string base = (dir / (name.empty() ? CurrentTestName() : name)).string();
  WritePng(actual, base + ".actual.png");
  WritePng(expected, base + ".expected.png");
  WritePng(diff, base + ".diff.png");
  char first[112];
  std::snprintf(first, sizeof first, "first at (%d, row %d from the top): 0x%08X, expected 0x%08X", d.firstX, d.firstY,
                d.actual, d.expected);
  return testing::AssertionFailure() << d.pixels << " pixels differ by more than " << tolerance
                                     << (allowedPixels ? " (" + std::to_string(allowedPixels) + " may)" : "") << ", " << first
                                     << "; images at " << base << ".{actual,expected,diff}.png";
}

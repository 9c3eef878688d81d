#include "engine/Png.h"

#include <png.h>

namespace eng {

namespace {

// libpng's simplified API keeps its own error recovery inside each call (no
// longjmp reaches this code); this only makes sure its state is released on
// every way out.
struct PngImage {
  png_image image{};
  PngImage() { image.version = PNG_IMAGE_VERSION; }
  ~PngImage() { png_image_free(&image); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
};

bool UsableSize(png_uint_32 width, png_uint_32 height) {
  return width > 0 && height > 0 && width <= png_uint_32(kPngMaxSide) && height <= png_uint_32(kPngMaxSide);
}

}  // namespace

std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return std::nullopt;
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size())) return std::nullopt;
  // The header alone decides the buffer size, so it is checked before anything is allocated.
  if (!UsableSize(png.image.width, png.image.height)) return std::nullopt;
  png.image.format = PNG_FORMAT_RGBA;
  Image out;
  out.width = int(png.image.width);
  out.height = int(png.image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(png.image));
  if (!png_image_finish_read(&png.image, nullptr, out.rgba.data(), 0, nullptr)) return std::nullopt;
  return out;
}

std::optional<std::pair<int, int>> PngSize(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return std::nullopt;
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size())) return std::nullopt;
  if (!UsableSize(png.image.width, png.image.height)) return std::nullopt;
  return std::pair{int(png.image.width), int(png.image.height)};
}

std::vector<std::uint8_t> EncodePng(const Image& image) {
  if (image.Empty()) return {};
  // A pixel buffer shorter than its size says would be read past its end.
  if (image.rgba.size() < std::size_t(image.width) * std::size_t(image.height) * 4) return {};
  PngImage png;
  png.image.width = png_uint_32(image.width);
  png.image.height = png_uint_32(image.height);
  png.image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png.image, nullptr, &size, 0, image.rgba.data(), 0, nullptr)) return {};
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&png.image, out.data(), &size, 0, image.rgba.data(), 0, nullptr)) return {};
  out.resize(size);
  return out;
}

}  // namespace eng

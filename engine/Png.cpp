/*
 * Converts between PNG bytes in memory and RGBA pixels with libpng, four bytes a pixel. DecodePng
 * and EncodePng use the simplified API through PngImage, which frees libpng's state on return.
 * EncodePngWith goes through the low-level writer in WriteRows, where the caller can choose
 * compression level and filter. PngSize reads the dimensions without decoding. Failures come back
 * as nullopt or an empty vector, never as a partial result.
 */
#include "engine/Png.h"

#include <algorithm>

#include <png.h>

#include <csetjmp>
#include <cstdint>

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

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Nothing to flush in memory, but a null here would make libpng use its own flush, which takes the
// io pointer for a FILE.
void NoFlush(png_structp) {}

// The low-level writer reports errors by longjmp; this frame holds no object
// with a destructor between setjmp and the jump, so nothing is skipped.
bool WriteRows(const Image& image, PngSpeed speed, std::vector<std::uint8_t>& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // setjmp gives 0 at first; an error in a later libpng call jumps back here with another value,
  // and the structs are destroyed. out may then hold part of a file, which EncodePngWith throws
  // away.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  png_set_compression_level(png, speed.level);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, speed.filter);
  png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  const size_t stride = size_t(image.width) * 4;
  for (int y = 0; y < image.height; ++y)
    png_write_row(png, const_cast<png_bytep>(image.rgba.data() + size_t(y) * stride));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes) { return DecodePng(bytes, SIZE_MAX); }

std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes, std::size_t maxDecodedBytes) {
  if (bytes.empty()) return std::nullopt;
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size())) return std::nullopt;
  // The header alone decides the buffer size, so it is checked before anything is allocated.
  if (!UsableSize(png.image.width, png.image.height)) return std::nullopt;
  if (std::size_t(png.image.width) * png.image.height * 4 > maxDecodedBytes) return std::nullopt;
  // Set before PNG_IMAGE_SIZE and the read, as both go by the format: a 100 by 50 image needs
  // 20000 bytes.
  png.image.format = PNG_FORMAT_RGBA;
  Image out;
  out.width = int(png.image.width);
  out.height = int(png.image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(png.image));
  if (!png_image_finish_read(&png.image, nullptr, out.rgba.data(), 0, nullptr)) return std::nullopt;
  return out;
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
  // With no buffer, this first pass only works out the byte count; the second fills a vector of
  // that size. The image is therefore compressed twice.
  if (!png_image_write_to_memory(&png.image, nullptr, &size, 0, image.rgba.data(), 0, nullptr)) return {};
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&png.image, out.data(), &size, 0, image.rgba.data(), 0, nullptr)) return {};
  out.resize(size);
  return out;
}

std::optional<std::pair<int, int>> PngSize(std::span<const std::uint8_t> head) {
  static constexpr std::uint8_t kStart[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // Sixteen fixed bytes, then width at 16 and height at 20, most significant byte first, so 0 0 2
  // 128 reads as 640. The start of a file is enough, and a size returned here does not prove the
  // rest decodes.
  if (head.size() < 24 || !std::equal(std::begin(kStart), std::end(kStart), head.begin())) return std::nullopt;
  auto word = [&](size_t at) {
    return (std::uint32_t(head[at]) << 24) | (std::uint32_t(head[at + 1]) << 16) | (std::uint32_t(head[at + 2]) << 8) |
           head[at + 3];
  };
  std::uint32_t w = word(16), h = word(20);
  if (w == 0 || h == 0 || w > std::uint32_t(kPngMaxSide) || h > std::uint32_t(kPngMaxSide)) return std::nullopt;
  return std::pair<int, int>{int(w), int(h)};
}

std::vector<std::uint8_t> EncodePngWith(const Image& image, PngSpeed speed) {
  if (image.Empty() || image.width > kPngMaxSide || image.height > kPngMaxSide) return {};
  if (image.rgba.size() < std::size_t(image.width) * std::size_t(image.height) * 4) return {};
  std::vector<std::uint8_t> out;
  // A starting guess of one byte a pixel, a quarter of the raw size; the vector grows if more is
  // needed.
  out.reserve(std::size_t(image.width) * image.height);
  if (!WriteRows(image, speed, out)) return {};
  return out;
}

}  // namespace eng

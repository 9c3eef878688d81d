/*
 * Checks PNG encoding and decoding in memory: pixels must survive a round trip, and input that is
 * damaged or claims too large a size must come back as no image. Most cases start from a small
 * generated image, encode it, alter the bytes and decode the result. Header edits also recompute
 * the checksum, so that a refusal can be put down to the claimed size rather than to a broken
 * chunk.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <cstring>
#include <random>
#include <string>

#include "engine/Png.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

eng::Image MakeImage(int w, int h) {
  eng::Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(std::size_t(w) * h * 4);
  // The values wrap modulo 256, and as 37 is odd, any 256 bytes in a row all differ: byte 0 is 11,
  // byte 7 is 270 - 256 = 14. A shifted or swapped pixel therefore shows up.
  for (std::size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = std::uint8_t(i * 37 + 11);
  return img;
}

// Bit-by-bit form of the CRC that PNG chunks carry. The inner subtraction gives an all-ones mask
// when the low bit is set and zero otherwise, so the polynomial is applied without a branch.
std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
  std::uint32_t c = 0xffffffffu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// PNG stores integers high byte first: 100000 is written as 00 01 86 A0.
void PutBE32(std::uint8_t* p, std::uint32_t v) {
  p[0] = std::uint8_t(v >> 24);
  p[1] = std::uint8_t(v >> 16);
  p[2] = std::uint8_t(v >> 8);
  p[3] = std::uint8_t(v);
}

// A valid PNG whose header claims another size, with the header's CRC fixed up
// so that only the size is wrong.
Bytes WithClaimedSize(Bytes png, std::uint32_t w, std::uint32_t h) {
  // 8-byte signature, then the IHDR chunk: length, "IHDR", width, height, ...
  EXPECT_EQ(std::memcmp(png.data() + 12, "IHDR", 4), 0);
  PutBE32(png.data() + 16, w);
  PutBE32(png.data() + 20, h);
  // The CRC covers the 4 type bytes and 13 data bytes but not the length, so it starts at 12 and
  // is stored at 12 + 17 = 29. It must be computed after both sizes are written.
  PutBE32(png.data() + 29, Crc32(png.data() + 12, 17));
  return png;
}

TEST(PngTest, RoundTripKeepsEveryPixelAndAlpha) {
  eng::Image img;
  img.width = 3;
  img.height = 2;
  img.rgba = {255, 0,   0,   255, /**/ 0,  255, 0,  128, /**/ 0,   0,   255, 0,
              12,  34,  56,  78,  /**/ 0,  0,   0,  255, /**/ 255, 255, 255, 1};
  const Bytes png = eng::EncodePng(img);
  ASSERT_FALSE(png.empty());
  auto back = eng::DecodePng(png);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->rgba, img.rgba);
  EXPECT_EQ(back->Pixel(0, 0), 0xff0000ffu);  // rows stay top first
  EXPECT_EQ(back->Pixel(2, 1), 0xffffff01u);
}

TEST(PngTest, OtherColourTypesDecodeToRgba) {
  // A two-pixel grey image written directly through libpng.
  png_image gray{};
  gray.version = PNG_IMAGE_VERSION;
  gray.width = 2;
  gray.height = 1;
  gray.format = PNG_FORMAT_GRAY;
  const std::uint8_t pixels[2] = {0x10, 0xe0};
  Bytes png(1024);
  // Holds the buffer's capacity going in and the bytes written coming out, hence the resize
  // afterwards.
  png_alloc_size_t size = png.size();
  ASSERT_TRUE(png_image_write_to_memory(&gray, png.data(), &size, 0, pixels, 0, nullptr));
  png.resize(size);

  auto back = eng::DecodePng(png);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->rgba, (Bytes{0x10, 0x10, 0x10, 0xff, 0xe0, 0xe0, 0xe0, 0xff}));
}

TEST(PngTest, SidesUpToTheLimitDecode) {
  // One side at the limit and the other at 1 tests each bound while keeping the image small.
  for (auto [w, h] : {std::pair{eng::kPngMaxSide, 1}, std::pair{1, eng::kPngMaxSide}}) {
    const eng::Image img = MakeImage(w, h);
    auto back = eng::DecodePng(eng::EncodePng(img));
    ASSERT_TRUE(back.has_value()) << w << "x" << h;
    EXPECT_EQ(back->rgba, img.rgba);
  }
}

TEST(PngTest, OversizedImagesAreRefusedFromTheHeader) {
  const Bytes small = eng::EncodePng(MakeImage(2, 2));
  // 100000 x 100000 would need 40 GB: refusing it must not try to allocate that.
  const std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes = {
      {100000, 100000}, {eng::kPngMaxSide + 1, 1}, {1, eng::kPngMaxSide + 1}, {0x7fffffff, 0x7fffffff}};
  for (auto [w, h] : sizes) {
    EXPECT_FALSE(eng::DecodePng(WithClaimedSize(small, w, h)).has_value()) << w << "x" << h;
  }
  // The fixed-up header itself is sound: the true size still decodes.
  EXPECT_TRUE(eng::DecodePng(WithClaimedSize(small, 2, 2)).has_value());
}

TEST(PngTest, DamagedInputsAreRefused) {
  const Bytes valid = eng::EncodePng(MakeImage(4, 3));
  ASSERT_TRUE(eng::DecodePng(valid).has_value());
  Bytes badSignature = valid;
  badSignature[1] = 'Q';
  Bytes badHeaderCrc = valid;
  // Byte 30 lies within the stored CRC at 29 to 32, so the header fields stay intact and only the
  // checksum disagrees.
  badHeaderCrc[30] ^= 0x40;
  const std::string text = "not a png at all";
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"text", Bytes(text.begin(), text.end())},
      {"signature only", Bytes(valid.begin(), valid.begin() + 8)},
      {"bad signature", badSignature},
      {"bad header CRC", badHeaderCrc},
      {"zero size", WithClaimedSize(valid, 0, 0)},
  };
  for (const auto& [what, bytes] : cases) EXPECT_FALSE(eng::DecodePng(bytes).has_value()) << what;

  // Every truncation: the image data or its end marker is missing.
  for (std::size_t len = 0; len + 12 < valid.size(); ++len) {
    // The final IEND chunk takes 12 bytes, so even the longest prefix tried lacks all of it and
    // one byte before it.
    EXPECT_FALSE(eng::DecodePng(std::span(valid.data(), len)).has_value()) << "length " << len;
  }
}

TEST(PngTest, RandomBitFlipsNeverCrash) {
  const Bytes valid = eng::EncodePng(MakeImage(5, 4));
  const std::uint32_t seed = 0x5EED0042;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<std::size_t> bit(0, valid.size() * 8 - 1);
  for (int round = 0; round < 3000; ++round) {
    Bytes damaged = valid;
    // One to three flips a round; two may hit the same bit and cancel out. Decoding may thus
    // succeed, and then only the buffer size has to agree with the dimensions.
    for (int n = 1 + round % 3; n > 0; --n) {
      const std::size_t b = bit(rng);
      damaged[b / 8] ^= std::uint8_t(1u << (b % 8));
    }
    auto img = eng::DecodePng(damaged);
    if (img) {
      ASSERT_EQ(img->rgba.size(), std::size_t(img->width) * img->height * 4) << "round " << round;
    }
  }
}

TEST(PngTest, EncodingNothingGivesNothing) {
  EXPECT_TRUE(eng::EncodePng(eng::Image{}).empty());
  eng::Image shortBuffer = MakeImage(4, 4);
  // A 4 x 4 image needs 64 bytes, so 10 cannot back the claimed size.
  shortBuffer.rgba.resize(10);
  EXPECT_TRUE(eng::EncodePng(shortBuffer).empty());
}

}  // namespace

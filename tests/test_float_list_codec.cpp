/*
 * Checks the byte format of encoded float lists from both sides: what the encoder writes and what
 * the decoder accepts. Some tests send lists through the encoder and back, while others hand the
 * decoder byte strings that were built by hand or spoiled on purpose. The helpers write words low
 * byte first, as the format does, and compare floats by their bits. Refusal always shows as an
 * empty optional, so the damage tests look only at whether a value came back.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "engine/FloatListCodec.h"

namespace {

using eng::FloatLists;
using Bytes = std::vector<std::uint8_t>;

float FromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

// Bits are compared because float equality would fail on NaN, which never equals itself, and would
// let 0.0 pass for -0.0. The nesting is kept so that a lost or merged empty list shows up too.
std::vector<std::vector<std::uint32_t>> BitsOf(const FloatLists& lists) {
  std::vector<std::vector<std::uint32_t>> out;
  for (const auto& list : lists) {
    out.emplace_back();
    for (float f : list) out.back().push_back(std::bit_cast<std::uint32_t>(f));
  }
  return out;
}

// Shifting makes the byte order independent of the host: 0x40000000 is appended as 00 00 00 40.
void PutU32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}

// A header with the given version and list count, followed by raw u32 words.
Bytes Encoded(std::uint32_t version, std::uint32_t listCount, std::vector<std::uint32_t> words = {}) {
  // The list count is written as given and not checked against the words, so a case can promise
  // more than it holds. Encoded(1, 3, {0, 0}) announces three lists and supplies two empty ones.
  Bytes b = {'C', 'C', 'F', 'L'};
  PutU32(b, version);
  PutU32(b, listCount);
  for (auto w : words) PutU32(b, w);
  return b;
}

TEST(FloatListCodecTest, RoundTripKeepsEveryBit) {
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<std::pair<const char*, FloatLists>> cases = {
      {"no strokes", {}},
      {"one empty list", {{}}},
      {"empty lists between full ones", {{}, {1.5f, -2.25f}, {}, {3.f}, {}}},
      {"a stroke", {{-412.5f, -410.25f, -409.f}, {0.30196f, 0.5f, 1.f}}},
      {"signed zeros", {{0.f, -0.f}}},
      {"NaN payloads", {{FromBits(0x7fc12345), FromBits(0xffc00001), FromBits(0x7f800001)}}},
      {"extremes", {{inf, -inf, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                     -std::numeric_limits<float>::min()}}},
  };
  for (const auto& [what, lists] : cases) {
    SCOPED_TRACE(what);
    auto back = eng::DecodeFloatLists(eng::EncodeFloatLists(lists));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(BitsOf(*back), BitsOf(lists));
  }
}

TEST(FloatListCodecTest, LayoutIsLittleEndianOnEveryHost) {
  const Bytes expected = {'C', 'C', 'F', 'L',     //
                          1,   0,   0,   0,       // version
                          3,   0,   0,   0,       // lists
                          2,   0,   0,   0,       // first list: 2 floats
                          0,   0,   0x80, 0x3f,   // 1.0
                          0,   0,   0,   0x80,    // -0.0
                          0,   0,   0,   0,       // second list: empty
                          1,   0,   0,   0,       // third list: 1 float
                          0x45, 0x23, 0xc1, 0x7f  // NaN with payload 0x412345
  };
  // The bytes are spelled out by hand because a round trip would still pass if encoder and decoder
  // changed their layout together.
  EXPECT_EQ(eng::EncodeFloatLists({{1.f, -0.f}, {}, {FromBits(0x7fc12345)}}), expected);
}

TEST(FloatListCodecTest, DamagedInputsAreRejected) {
  const Bytes valid = eng::EncodeFloatLists({{1.f, 2.f}, {}, {3.f}});
  Bytes badMagic = valid;
  badMagic[3] = 'X';
  Bytes trailingByte = valid;
  trailingByte.push_back(0);
  Bytes trailingList = valid;
  // Four zero bytes would read as one more empty list, but the header still counts three, so they
  // have to be refused as leftovers.
  PutU32(trailingList, 0);

  // Two lists, each within bounds, one float over the limit in all, with the bytes really there.
  Bytes tooManyFloatsInAll = Encoded(1, 2, {eng::kFloatListMaxFloats});
  // resize fills with zero bytes, which stand for floats of 0.0. With the data present, only the
  // limit on the total can refuse this input, not a missing tail.
  tooManyFloatsInAll.resize(tooManyFloatsInAll.size() + std::size_t(eng::kFloatListMaxFloats) * 4);
  PutU32(tooManyFloatsInAll, 1);
  PutU32(tooManyFloatsInAll, 0);
  // More lists than allowed, each empty, with their counts really there.
  Bytes tooManyLists = Encoded(1, eng::kFloatListMaxLists + 1);
  tooManyLists.resize(tooManyLists.size() + (std::size_t(eng::kFloatListMaxLists) + 1) * 4);

  // The count 0x40000000 is chosen with care: times 4 bytes it is 2^32, which wraps to 0 in 32
  // bits, so a length check done in that width would let it through.
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"bad magic", badMagic},
      {"version 0", Encoded(0, 0)},
      {"version 2", Encoded(2, 0)},
      {"version 0xFFFFFFFF", Encoded(0xffffffff, 0)},
      {"list count 0xFFFFFFFF", Encoded(1, 0xffffffff)},
      {"list count past the end", Encoded(1, 3, {0, 0})},
      {"float count 0xFFFFFFFF", Encoded(1, 1, {0xffffffff})},
      {"float count one past the end", Encoded(1, 1, {3, 0, 0})},
      {"second list runs off the end", Encoded(1, 2, {0, 0x40000000})},
      {"too many floats in all", tooManyFloatsInAll},
      {"too many lists", tooManyLists},
      {"trailing byte", trailingByte},
      {"trailing empty list", trailingList},
  };
  for (const auto& [what, bytes] : cases) {
    EXPECT_FALSE(eng::DecodeFloatLists(bytes).has_value()) << what;
  }
  // The limits themselves are allowed.
  Bytes atListLimit = Encoded(1, eng::kFloatListMaxLists);
  atListLimit.resize(atListLimit.size() + std::size_t(eng::kFloatListMaxLists) * 4);
  auto lists = eng::DecodeFloatLists(atListLimit);
  ASSERT_TRUE(lists.has_value());
  EXPECT_EQ(lists->size(), eng::kFloatListMaxLists);
}

TEST(FloatListCodecTest, EveryTruncationIsRejected) {
  const Bytes valid = eng::EncodeFloatLists({{1.f, 2.f}, {}, {3.f, 4.f, 5.f}});
  ASSERT_TRUE(eng::DecodeFloatLists(valid).has_value());
  // The encoding is 44 bytes long: 12 of header, then 12, 4 and 16 for the lists. Lengths 0 to 43
  // are tried, including cuts that fall exactly between two lists.
  for (std::size_t len = 0; len < valid.size(); ++len) {
    EXPECT_FALSE(eng::DecodeFloatLists(std::span(valid.data(), len)).has_value()) << "length " << len;
  }
}

// Flipped bits must never crash; and whatever still decodes must be a faithful
// reading of those bytes, so encoding it again gives them back exactly.
TEST(FloatListCodecTest, RandomBitFlipsAreHandled) {
  const Bytes valid = eng::EncodeFloatLists({{1.f, 2.f, 3.f}, {}, {-4.f}, {0.30196f, 0.5f}});
  const std::uint32_t seed = 0xC0FFEE01;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  // Both ends of the distribution are included, hence the minus one: 52 bytes give bits 0 to 415.
  std::uniform_int_distribution<std::size_t> bit(0, valid.size() * 8 - 1);
  std::uniform_int_distribution<int> flips(1, 4);
  int decoded = 0;
  for (int round = 0; round < 5000; ++round) {
    Bytes damaged = valid;
    for (int n = flips(rng); n > 0; --n) {
      const std::size_t b = bit(rng);
      // Bit 100 is bit 4 of byte 12, the low byte of the first list's count, and turns 3 into 19.
      // The same bit may be drawn twice in a round, which restores it.
      damaged[b / 8] ^= std::uint8_t(1u << (b % 8));
    }
    auto lists = eng::DecodeFloatLists(damaged);
    if (!lists) continue;
    ++decoded;
    ASSERT_EQ(eng::EncodeFloatLists(*lists), damaged) << "round " << round;
  }
  // Flips inside the float payload keep the file readable, so some rounds must decode.
  EXPECT_GT(decoded, 0);
}

}  // namespace

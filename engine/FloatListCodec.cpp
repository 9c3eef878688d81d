#include "engine/FloatListCodec.h"
#include "engine/Charconv.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace eng {

namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {'C', 'C', 'F', 'L'};
constexpr std::uint32_t kVersion = 1;

void PutU32(std::uint8_t* p, std::uint32_t v) {
  p[0] = std::uint8_t(v);
  p[1] = std::uint8_t(v >> 8);
  p[2] = std::uint8_t(v >> 16);
  p[3] = std::uint8_t(v >> 24);
}

std::uint32_t GetU32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}

// Writes into a buffer sized in advance; p moves past what was written.
void PutFloats(std::uint8_t*& p, const std::vector<float>& values) {
  if constexpr (std::endian::native == std::endian::little) {
    if (!values.empty()) std::memcpy(p, values.data(), values.size() * 4);
    p += values.size() * 4;
  } else {
    for (float v : values) {
      PutU32(p, BitCast<std::uint32_t>(v));
      p += 4;
    }
  }
}

void GetFloats(const std::uint8_t* p, std::vector<float>& values) {
  if constexpr (std::endian::native == std::endian::little) {
    if (!values.empty()) std::memcpy(values.data(), p, values.size() * 4);
  } else {
    for (float& v : values) {
      v = BitCast<float>(GetU32(p));
      p += 4;
    }
  }
}

// Walks the input front to back; every read is checked against what is left.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::size_t Left() const { return bytes_.size() - pos_; }
  bool U32(std::uint32_t& v) {
    if (Left() < 4) return false;
    v = GetU32(bytes_.data() + pos_);
    pos_ += 4;
    return true;
  }
  bool Magic() {
    if (Left() < kMagic.size() || std::memcmp(bytes_.data(), kMagic.data(), kMagic.size()) != 0) return false;
    pos_ += kMagic.size();
    return true;
  }
  // The caller has checked that count floats remain; the first `keep` are copied.
  void Floats(std::vector<float>& out, std::uint32_t count, std::uint32_t keep) {
    out.resize(keep);
    GetFloats(bytes_.data() + pos_, out);
    pos_ += std::size_t(count) * 4;
  }
  void Skip(std::uint32_t count) { pos_ += std::size_t(count) * 4; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// What is kept of the lists read so far.
struct Budget {
  const FloatListLimits& limits;
  std::uint64_t floats = 0;   // in the whole input
  std::uint64_t kept = 0;     // in the lists kept
  bool full = false;          // a list was left out: so is every later one
  bool cut = false;
};

bool ReadList(Reader& in, Budget& b, FloatLists& out) {
  std::uint32_t count = 0;
  if (!in.U32(count) || count > in.Left() / 4) return false;
  b.floats += count;
  if (b.floats > kFloatListMaxFloats) return false;
  const std::uint32_t keep = std::min(count, b.limits.maxPerList);
  if (!b.full && (out.size() >= b.limits.maxLists || b.kept + keep > b.limits.maxFloats)) b.full = true;
  if (b.full) {
    b.cut = true;
    in.Skip(count);
    return true;
  }
  b.cut |= keep < count;
  b.kept += keep;
  out.emplace_back();
  in.Floats(out.back(), count, keep);
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeFloatLists(const FloatLists& lists) {
  std::size_t size = kMagic.size() + 8;
  for (const auto& list : lists) size += 4 + list.size() * 4;
  std::vector<std::uint8_t> out(size);
  std::uint8_t* p = out.data();
  std::memcpy(p, kMagic.data(), kMagic.size());
  PutU32(p + 4, kVersion);
  PutU32(p + 8, std::uint32_t(lists.size()));
  p += 12;
  for (const auto& list : lists) {
    PutU32(p, std::uint32_t(list.size()));
    p += 4;
    PutFloats(p, list);
  }
  return out;
}

std::optional<FloatLists> DecodeFloatLists(std::span<const std::uint8_t> bytes) {
  bool cut = false;
  return DecodeFloatLists(bytes, FloatListLimits{}, &cut);
}

std::optional<FloatLists> DecodeFloatLists(std::span<const std::uint8_t> bytes, const FloatListLimits& limits,
                                           bool* cut) {
  Reader in(bytes);
  std::uint32_t version = 0, listCount = 0;
  if (!in.Magic() || !in.U32(version) || version != kVersion) return std::nullopt;
  // Every list costs at least its 4-byte count, so a count the input cannot hold
  // is refused before anything is reserved for it.
  if (!in.U32(listCount) || listCount > kFloatListMaxLists || listCount > in.Left() / 4) return std::nullopt;
  FloatLists lists;
  lists.reserve(std::min(listCount, limits.maxLists));
  Budget budget{limits};
  for (std::uint32_t i = 0; i < listCount; ++i) {
    if (!ReadList(in, budget, lists)) return std::nullopt;
  }
  if (in.Left() != 0) return std::nullopt;
  *cut = budget.cut;
  return lists;
}

}  // namespace eng

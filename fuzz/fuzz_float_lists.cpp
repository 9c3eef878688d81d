// The stroke files' float-list decoder: any bytes decode or are refused, never
// more is kept than the limits allow, and what decodes encodes back to the same
// bytes when nothing was cut.
#include <cstdlib>

#include "engine/FloatListCodec.h"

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
  return 0;
}

// The check that an Ogg file ends as a whole stream, over any bytes.
#include "engine/OggCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)eng::OggEndsComplete({data, size});
  return 0;
}

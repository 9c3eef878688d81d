// The scripted-play parser: any text parses into a scenario or is refused with a
// message naming a line.
#include <cstdlib>
#include <string>

#include "engine/Player.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto player = eng::Player::Parse(std::string(reinterpret_cast<const char*>(data), size), &error);
  if (!player && error.rfind("line ", 0) != 0) std::abort();
  return 0;
}

#include "engine/Download.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

bool OfferDownload(const std::string& name, std::span<const std::uint8_t> bytes) {
#ifdef __EMSCRIPTEN__
  // The page copies the bytes into a file of its own before this returns.
  return EM_ASM_INT({ return Module.ccDownload ? Module.ccDownload($0, $1, UTF8ToString($2)) : 0; },
                    bytes.data(), int(bytes.size()), name.c_str()) != 0;
#else
  (void)name;
  (void)bytes;
  return false;
#endif
}

}  // namespace eng

// The tracing progress file's reader: any bytes either parse or do not, never
// crash or read past the end; what parses holds only tracing characters, writes
// back to bytes that parse to the same set, and loading a file from the data
// folder never yields more than a parse of its bytes.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/TracingProgress.h"
#include "engine/DataDir.h"
#include "fuzz/ScratchDataDir.h"

using fuzzing::QuietLog;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto parsed = tracing_progress::Parse({data, size});
  if (parsed) {
    for (char16_t c : *parsed)
      if (!tracing_progress::IsTracingCharacter(c)) std::abort();
    if (tracing_progress::Parse(tracing_progress::Encode(*parsed)) != parsed) std::abort();
  }
  eng::DataDir& dir = fuzzing::ScratchDataDir("progress");
  if (!dir.WriteAtomic(tracing_progress::kFileName, {data, size})) return 0;
  const tracing_progress::Traced loaded = tracing_progress::Load(dir, QuietLog());
  // A damaged file is kept aside; each input starts with none there, so copies never pile up.
  dir.Remove(std::string(tracing_progress::kFileName) + eng::DataDir::kAsideEnding);
  if (loaded != parsed.value_or(tracing_progress::Traced{})) std::abort();
  return 0;
}

// The settings store's file parser: any file loads (damaged lines skipped), and
// what it loaded saves and loads back to the same values.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/DataDir.h"
#include "engine/SettingsStore.h"
#include "fuzz/ScratchDataDir.h"

using fuzzing::QuietLog;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::DataDir& dir = fuzzing::ScratchDataDir("settings");
  if (!dir.WriteAtomic("settings.txt", {data, size})) return 0;
  eng::SettingsStore store(dir, QuietLog());
  // A file with damaged lines is kept aside; each input starts with none there, so copies never pile up.
  dir.Remove(std::string("settings.txt") + eng::DataDir::kAsideEnding);
  store.SetRange("SoundVolume", 0, 1);
  const float volume = store.GetFloat("SoundVolume", 0.5f);
  if (!(volume >= 0 && volume <= 1)) std::abort();
  store.SetInt("touched", 1);  // makes the store dirty, so Save writes what it holds
  if (!store.Save()) return 0;
  auto first = dir.ReadAll("settings.txt");
  eng::SettingsStore again(dir, QuietLog());
  again.SetInt("touched", 2);
  again.SetInt("touched", 1);
  if (!again.Save() || dir.ReadAll("settings.txt") != first) std::abort();
  return 0;
}

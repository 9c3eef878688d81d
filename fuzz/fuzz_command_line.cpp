// The command line and the fault plan from the environment: any words are taken
// or refused with a message, never run as something else.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/FileFaults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)eng::ParseFileFault(text);
  // Words split at NUL bytes, as the shell hands them over.
  std::vector<std::string> words{"crayon-corner"};
  std::string word;
  for (char c : text) {
    if (c == '\0') words.push_back(std::move(word)), word.clear();
    else word += c;
  }
  words.push_back(word);
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::string error;
  bool help = false;
  auto options = eng::ParseArgs(int(words.size()), argv.data(), &error, &help);
  if (!options && error.empty()) std::abort();
  return 0;
}

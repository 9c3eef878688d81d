#pragma once
// A seam in the data folder's write path for crash and I/O-error tests. A hook is
// asked at each step of an atomic write; it answers 0 to go on or an errno value
// (ENOSPC, EROFS, EISDIR, ...) that makes the step fail as the system would. A
// hook may also end the process on the spot, to test what a sudden kill leaves.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class FileStep { BeforeWrite, AfterWrite, BeforeRename, AfterRename };
const char* FileStepName(FileStep step);

using FileFaultHook = std::function<int(FileStep step, std::string_view name)>;

// A fault described as text, as tests hand it to a child game process through the
// environment variable CC_FILE_FAULT: "STEP NAME N ACTION" strikes at the Nth time
// (from 1) that the write of the file NAME ("*" for any file) reaches STEP.
// STEP: before-write, after-write, before-rename, after-rename.
// ACTION: kill (SIGKILL, nothing flushed), nospace, readonly, isdir.
struct FileFaultPlan {
  FileStep step = FileStep::BeforeWrite;
  std::string name;
  int nth = 1;
  int error = 0;      // the errno to fail with; 0 with kill
  bool kill = false;
};
std::optional<FileFaultPlan> ParseFileFault(std::string_view text);
// The hook that carries out the plan (it counts the steps it sees).
FileFaultHook MakeFileFaultHook(const FileFaultPlan& plan);

}  // namespace eng

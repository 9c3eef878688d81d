#pragma once
// One game per data folder. Two copies of the game writing the same stroke files
// would each overwrite what the other saved, so the game holds a lock on its
// folder for as long as it runs; a second copy finds it taken. Readers that only
// read (an export) need none, and neither do the game's own helpers (the
// thumbnail worker), which run inside the copy that holds it.
#include <filesystem>
#include <string>


namespace eng {

class DataFolderLock {
 public:
  DataFolderLock() = default;
  // Takes the lock of `folder` (a file ".lock" in it), never waiting.
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;

  bool held() const { return fd_ >= 0; }
  // Another copy of the game holds it (rather than the folder refusing the file).
  bool busy() const { return busy_; }
  // Why it is not held when nobody else holds it either: the lock file cannot be
  // made, opened or locked ("Permission denied", "Is a directory"); empty otherwise.
  const std::string& problem() const { return problem_; }

 private:
  void Release();
  int fd_ = -1;
  bool busy_ = false;
  std::string problem_;
};

}  // namespace eng

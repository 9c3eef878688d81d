#pragma once
// One game per data folder. Two copies of the game writing the same stroke files
// would each overwrite what the other saved, so the game holds a lock on its
// folder for as long as it runs; a second copy finds it taken. Readers that only
// read (an export) need none, and neither do the game's own helpers (the
// thumbnail worker), which run inside the copy that holds it.
#include <filesystem>
#include <string>

#include "engine/Log.h"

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

 private:
  void Release();
  int fd_ = -1;
  bool busy_ = false;
};

// The data folder a run uses, taken under its lock. With `isDefault` (no
// --data-dir), a folder of earlier versions at the old place is moved to the new
// one, whole, once, with one log line; if it cannot be, the old one is used as it
// is. `folder` is then the folder to use.
struct TakenDataFolder {
  std::filesystem::path folder;
  DataFolderLock lock;
};
TakenDataFolder TakeDataFolder(std::filesystem::path folder, bool isDefault, const std::filesystem::path& legacy, Log& log);

}  // namespace eng

#include "engine/DataFolderLock.h"

#include <cerrno>
#include <system_error>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace eng {

namespace fs = std::filesystem;

DataFolderLock::DataFolderLock(const fs::path& folder) {
#ifndef _WIN32
  const fs::path file = folder / ".lock";
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) return;
  // The lock belongs to the open file, not to its name: it holds while the
  // folder is renamed around it.
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    busy_ = errno == EWOULDBLOCK;
    Release();
  }
#else
  (void)folder;
  fd_ = 0;  // no second copy to guard against on the platforms without flock here
#endif
}

DataFolderLock::~DataFolderLock() { Release(); }

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), busy_(other.busy_) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    busy_ = other.busy_;
  }
  return *this;
}

void DataFolderLock::Release() {
#ifndef _WIN32
  if (fd_ >= 0) ::close(fd_);
#endif
  fd_ = -1;
}

namespace {

bool IsDirectory(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// Nothing there yet, or only the empty folder the start-up checks made.
bool Unused(const fs::path& p) {
  std::error_code ec;
  if (!fs::exists(p, ec)) return true;
  return IsDirectory(p) && fs::is_empty(p, ec) && !ec;
}

// Moves the old folder to the new place whole, holding the old folder's lock
// (which moves with it). The old folder stays where it is if it cannot go.
TakenDataFolder MoveLegacy(const fs::path& folder, const fs::path& legacy, Log& log) {
  TakenDataFolder taken{legacy, DataFolderLock(legacy)};
  if (!taken.lock.held()) return taken;
  std::error_code ec;
  fs::create_directories(folder.parent_path(), ec);
  if (!ec) fs::rename(legacy, folder, ec);  // over an empty folder, or none
  if (ec) {
    log.Warn("Data folder: cannot move " + legacy.string() + " to " + folder.string() + " (" + ec.message() +
             "); using it where it is");
    return taken;
  }
  taken.folder = folder;
  std::error_code ignored;
  fs::remove(legacy.parent_path(), ignored);  // the old parent, if now empty
  log.Notice("Data folder: moved " + legacy.string() + " to " + folder.string());
  return taken;
}

}  // namespace

TakenDataFolder TakeDataFolder(fs::path folder, bool isDefault, const fs::path& legacy, Log& log) {
  if (isDefault && !legacy.empty() && Unused(folder) && IsDirectory(legacy)) return MoveLegacy(folder, legacy, log);
  std::error_code ec;
  fs::create_directories(folder, ec);  // a folder that cannot be made is reported by the caller's checks
  return {folder, DataFolderLock(folder)};
}

}  // namespace eng

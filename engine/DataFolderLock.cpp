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
  // A lock file left by a run as another user may still be readable: a lock
  // needs no write access to the file.
  if (fd_ < 0 && errno == EACCES) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    problem_ = std::error_code(errno, std::generic_category()).message();
    return;
  }
  // The lock belongs to the open file, not to its name: it holds while the
  // folder is renamed around it.
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    busy_ = errno == EWOULDBLOCK;
    if (!busy_) problem_ = std::error_code(errno, std::generic_category()).message();
    Release();
  }
#else
  (void)folder;
  fd_ = 0;  // no second copy to guard against on the platforms without flock here
#endif
}

DataFolderLock::~DataFolderLock() { Release(); }

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), busy_(other.busy_), problem_(std::move(other.problem_)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    busy_ = other.busy_;
    problem_ = std::move(other.problem_);
  }
  return *this;
}

void DataFolderLock::Release() {
#ifndef _WIN32
  if (fd_ >= 0) ::close(fd_);
#endif
  fd_ = -1;
}

}  // namespace eng

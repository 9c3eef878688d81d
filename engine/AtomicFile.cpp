/*
 * Writes the bytes to a temporary file beside the target and renames it into place only after the
 * write, flush and close have all succeeded.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace eng {

namespace {

std::string WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A short write is normal and the loop goes on from there; one that takes nothing counts as
    // EIO, or the loop might never end.
    if (n <= 0) return std::strerror(n < 0 ? errno : EIO);
    done += size_t(n);
  }
  return ::fsync(fd) == 0 ? "" : std::strerror(errno);
}

}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
  // For a/b.png this is a/.b.png.XXXXXX; staying in one folder lets the rename replace the target
  // in one step.
  std::string pattern = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());  // O_CREAT | O_EXCL, mode 0600
  if (fd < 0) return std::strerror(errno);
  ::fchmod(fd, 0644);  // a picture for the family to open, like any other file they save
  std::string why = WriteAll(fd, bytes);
  // Closed even after a failed write, whose reason is then kept.
  if (::close(fd) != 0 && why.empty()) why = std::strerror(errno);
  if (why.empty() && std::rename(name.data(), file.c_str()) != 0) why = std::strerror(errno);
  if (!why.empty()) ::unlink(name.data());
  return why;
}

}  // namespace eng

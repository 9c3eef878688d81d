#include "engine/DataDir.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxNameLength = 200;

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || c == '-';
}

// A refused name can hold anything (line breaks, control bytes, a whole path);
// keep the log line to one short printable line.
std::string Printable(std::string_view name) {
  constexpr std::size_t kShown = 64;
  std::string out = "\"";
  for (char c : name.substr(0, kShown)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (name.size() > kShown) out += "...";
  return out + "\"";
}

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

bool SyncToDisk(std::FILE* f) {
#ifdef _WIN32
  return _commit(_fileno(f)) == 0;
#else
  return fsync(fileno(f)) == 0;
#endif
}

// Writes and flushes the whole buffer to path; "" on success, else the reason.
std::string WriteFlushed(const fs::path& path, std::span<const std::uint8_t> bytes, bool& created) {
  created = false;
  std::FILE* f = std::fopen(path.string().c_str(), "wb");
  if (!f) return ErrnoText(errno);
  created = true;
  std::string reason;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
    reason = ErrnoText(errno);
  } else if (std::fflush(f) != 0 || !SyncToDisk(f)) {
    reason = ErrnoText(errno);
  }
  if (std::fclose(f) != 0 && reason.empty()) reason = ErrnoText(errno);
  return reason;
}

// Reads the whole file into bytes; "" on success, else the reason. The expected
// size is only a hint: the file may have changed since it was measured.
std::string ReadToEnd(std::FILE* f, std::size_t expected, std::size_t maxBytes, std::vector<std::uint8_t>& bytes) {
  std::size_t want = expected + 1;  // one more byte shows whether the end was reached
  for (;;) {
    const std::size_t have = bytes.size();
    bytes.resize(have + want);
    const std::size_t got = std::fread(bytes.data() + have, 1, want, f);
    bytes.resize(have + got);
    if (bytes.size() > maxBytes) return "larger than " + std::to_string(maxBytes) + " bytes";
    if (got < want) return std::ferror(f) ? ErrnoText(errno) : std::string();
    want = std::size_t(1) << 16;
  }
}

}  // namespace

DataDir::DataDir(fs::path root, Log& log) : root_(std::move(root)), log_(log) {
  std::error_code ec;
  fs::create_directories(root_, ec);
  if (ec) log_.Line("DataDir: cannot create folder " + root_.string() + ": " + ec.message());
}

fs::path DataDir::DefaultRoot() {
  if (char* pref = SDL_GetPrefPath("CrayonCorner", "CrayonCorner")) {
    fs::path root(pref);
    SDL_free(pref);
    return root;
  }
  std::error_code ec;
  fs::path here = fs::current_path(ec);
  if (ec) here = ".";
  return here / "crayon-corner-data";
}

bool DataDir::IsSafeName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  // A leading dot rules out "." and ".." and keeps our own temporary files
  // (".NAME.tmp") out of reach of any caller's name.
  if (name.front() == '.') return false;
  for (char c : name) {
    if (!IsNameChar(c)) return false;
  }
  return true;
}

fs::path DataDir::PathOf(std::string_view name) const {
  if (!IsSafeName(name)) return {};
  return root_ / fs::path(std::string(name));
}

bool DataDir::Exists(std::string_view name) const {
  if (!IsSafeName(name)) {
    log_.Line("DataDir: cannot check " + Printable(name) + ": unsafe file name");
    return false;
  }
  std::error_code ec;
  return fs::is_regular_file(PathOf(name), ec);
}

std::optional<std::vector<std::uint8_t>> DataDir::ReadAll(std::string_view name,
                                                          std::size_t maxBytes) const {
  if (!IsSafeName(name)) {
    log_.Line("DataDir: cannot read " + Printable(name) + ": unsafe file name");
    return std::nullopt;
  }
  const std::string prefix = "DataDir: cannot read " + std::string(name) + ": ";
  const fs::path path = PathOf(name);
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (st.type() == fs::file_type::not_found) return std::nullopt;
  if (ec) {
    log_.Line(prefix + ec.message());
    return std::nullopt;
  }
  if (st.type() != fs::file_type::regular) {
    log_.Line(prefix + "not a regular file");
    return std::nullopt;
  }
  const std::uintmax_t size = fs::file_size(path, ec);
  if (!ec && size > maxBytes) {
    log_.Line(prefix + "larger than " + std::to_string(maxBytes) + " bytes");
    return std::nullopt;
  }

  std::FILE* f = std::fopen(path.string().c_str(), "rb");
  if (!f) {
    if (errno != ENOENT) log_.Line(prefix + ErrnoText(errno));
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  const std::string reason = ReadToEnd(f, ec ? 0 : static_cast<std::size_t>(size), maxBytes, bytes);
  std::fclose(f);
  if (!reason.empty()) {
    log_.Line(prefix + reason);
    return std::nullopt;
  }
  return bytes;
}

bool DataDir::WriteAtomic(std::string_view name, std::span<const std::uint8_t> bytes) {
  if (!IsSafeName(name)) {
    log_.Line("DataDir: cannot write " + Printable(name) + ": unsafe file name");
    return false;
  }
  const fs::path target = PathOf(name);
  const fs::path temp = root_ / fs::path("." + std::string(name) + ".tmp");
  bool created = false;
  std::string reason = WriteFlushed(temp, bytes, created);
  if (reason.empty()) {
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) reason = ec.message();
  }
  if (reason.empty()) return true;
  // Only a temp file we opened is ours to remove; the old target is never touched.
  if (created) {
    std::error_code ignored;
    fs::remove(temp, ignored);
  }
  log_.Line("DataDir: cannot write " + std::string(name) + ": " + reason);
  return false;
}

bool DataDir::Remove(std::string_view name) {
  if (!IsSafeName(name)) {
    log_.Line("DataDir: cannot remove " + Printable(name) + ": unsafe file name");
    return false;
  }
  const fs::path path = PathOf(name);
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(path, ec);
  if (st.type() == fs::file_type::not_found) return true;
  if (st.type() == fs::file_type::directory) {
    // fs::remove would take an empty folder with it; only files live under these names.
    log_.Line("DataDir: cannot remove " + std::string(name) + ": is a folder");
    return false;
  }
  if (!fs::remove(path, ec) && ec) {
    log_.Line("DataDir: cannot remove " + std::string(name) + ": " + ec.message());
    return false;
  }
  return true;
}

}  // namespace eng

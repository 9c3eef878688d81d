#include "engine/DataDir.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

constexpr int kTempNames = 16;

std::string TempName(std::string_view name, int attempt) {
  std::string n = "." + std::string(name);
  if (attempt > 0) n += "." + std::to_string(attempt);
  return n + ".tmp";
}

bool IsTempName(const std::string& file) {
  return file.size() > 5 && file.front() == '.' && file.compare(file.size() - 4, 4, ".tmp") == 0;
}

// Creates a temporary file for `name` under a name nothing else holds: a stale
// file or a folder at the usual name must never block the saves of that file.
std::FILE* OpenTemp(const fs::path& root, std::string_view name, fs::path& temp, std::string& reason) {
  for (int attempt = 0; attempt < kTempNames; ++attempt) {
    temp = root / TempName(name, attempt);
    if (std::FILE* f = std::fopen(temp.string().c_str(), "wbx")) return f;
    if (errno != EEXIST && errno != EISDIR) break;
  }
  reason = ErrnoText(errno);
  return nullptr;
}

// Writes, flushes and closes the whole buffer; "" on success, else the reason.
std::string WriteFlushed(std::FILE* f, std::span<const std::uint8_t> bytes) {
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

DataDir::DataDir(fs::path root, Log& log, Temporaries temporaries) : root_(std::move(root)), log_(log) {
  std::error_code ec;
  fs::create_directories(root_, ec);
  if (ec) log_.Warn("DataDir: cannot create folder " + root_.string() + ": " + ec.message());
  else if (temporaries == Temporaries::RemoveStale) RemoveStaleTemporaries();
}

// A run killed in the middle of a save leaves its temporary file behind; nothing
// else would ever remove it.
void DataDir::RemoveStaleTemporaries() {
  std::error_code ec;
  int removed = 0;
  for (fs::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!IsTempName(it->path().filename().string()) || !it->is_regular_file(typeError)) continue;
    std::error_code removeError;
    if (fs::remove(it->path(), removeError)) ++removed;
  }
  if (removed > 0) log_.Line("DataDir: removed " + std::to_string(removed) + " temporary files of an earlier run");
}

namespace {

// $XDG_DATA_HOME, else ~/.local/share; empty where neither is known.
fs::path XdgDataHome() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share";
  return {};
}

}  // namespace

fs::path DataDir::DefaultRoot() {
#if defined(__linux__) && !defined(__ANDROID__)
  if (fs::path base = XdgDataHome(); !base.empty()) return base / "crayon-corner";
#endif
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

fs::path DataDir::LegacyRoot() {
#if defined(__linux__) && !defined(__ANDROID__)
  if (fs::path base = XdgDataHome(); !base.empty()) return base / "CrayonCorner" / "CrayonCorner";
#endif
  return {};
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
    log_.Warn("DataDir: cannot check " + Printable(name) + ": unsafe file name");
    return false;
  }
  std::error_code ec;
  return fs::is_regular_file(PathOf(name), ec);
}

std::optional<std::vector<std::uint8_t>> DataDir::ReadAll(std::string_view name,
                                                          std::size_t maxBytes) const {
  std::string why;
  auto bytes = ReadAll(name, maxBytes, &why);
  if (!why.empty()) log_.Warn(why);
  return bytes;
}

bool DataDir::Occupied(std::string_view name) const {
  std::error_code ec;
  if (IsUnsaved(name)) return true;
  return IsSafeName(name) && fs::symlink_status(PathOf(name), ec).type() != fs::file_type::not_found;
}

std::optional<std::vector<std::uint8_t>> DataDir::ReadAll(std::string_view name, std::size_t maxBytes,
                                                          std::string* why) const {
  why->clear();
  auto fail = [&](std::string reason) -> std::optional<std::vector<std::uint8_t>> {
    *why = std::move(reason);
    return std::nullopt;
  };
  if (!IsSafeName(name)) return fail("DataDir: cannot read " + Printable(name) + ": unsafe file name");
  if (auto kept = FindUnsaved(name); kept != unsaved_.end()) {
    if (kept->bytes.size() > maxBytes) return fail("DataDir: cannot read " + std::string(name) + ": larger than " + std::to_string(maxBytes) + " bytes");
    return kept->bytes;
  }
  const std::string prefix = "DataDir: cannot read " + std::string(name) + ": ";
  const fs::path path = PathOf(name);
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (st.type() == fs::file_type::not_found) return std::nullopt;
  if (ec) return fail(prefix + ec.message());
  if (st.type() != fs::file_type::regular) return fail(prefix + "not a regular file");
  const std::uintmax_t size = fs::file_size(path, ec);
  if (!ec && size > maxBytes) return fail(prefix + "larger than " + std::to_string(maxBytes) + " bytes");

  std::FILE* f = std::fopen(path.string().c_str(), "rb");
  if (!f) return errno == ENOENT ? std::nullopt : fail(prefix + ErrnoText(errno));
  std::vector<std::uint8_t> bytes;
  const std::string reason = ReadToEnd(f, ec ? 0 : static_cast<std::size_t>(size), maxBytes, bytes);
  std::fclose(f);
  if (!reason.empty()) return fail(prefix + reason);
  return bytes;
}

bool DataDir::WriteAtomic(std::string_view name, std::span<const std::uint8_t> bytes) {
  if (!IsSafeName(name)) {
    log_.Warn("DataDir: cannot write " + Printable(name) + ": unsafe file name");
    return false;
  }
  const std::string reason = WriteViaTemp(name, bytes);
  if (!reason.empty()) {
    SayWriteFailed(name, reason);
    return false;
  }
  DropUnsaved(name);  // older bytes kept for the name must never come back over these
  SayWritesWorkAgain();
  return true;
}

// A full or read-only disk refuses every save point's writes alike: each reason
// is said once until nothing is left unsaved.
void DataDir::SayWriteFailed(std::string_view name, const std::string& reason) {
  if (!troubles_.insert(reason).second) return;
  log_.Warn("DataDir: cannot write " + std::string(name) + ": " + reason);
}

void DataDir::SayWritesWorkAgain() {
  if (troubles_.empty() || !unsaved_.empty()) return;
  troubles_.clear();
  log_.Warn("DataDir: writes work again; nothing is left unsaved");
}

void DataDir::LogUnsaved() {
  if (unsaved_.empty()) return;
  std::string names;
  for (const Unsaved& u : unsaved_) names += (names.empty() ? "" : ", ") + u.name;
  log_.Warn("DataDir: the disk still refuses writes; not saved: " + names);
}

// "" on success, else the reason. The old file is never touched until the rename,
// and only a temporary file we created is ours to remove.
std::string DataDir::WriteViaTemp(std::string_view name, std::span<const std::uint8_t> bytes) {
  if (int err = Fault(FileStep::BeforeWrite, name)) return ErrnoText(err);
  fs::path temp;
  std::string reason;
  std::FILE* f = OpenTemp(root_, name, temp, reason);
  if (!f) return reason;
  reason = WriteFlushed(f, bytes);
  if (reason.empty())
    if (int err = Fault(FileStep::AfterWrite, name)) reason = ErrnoText(err);
  if (reason.empty())
    if (int err = Fault(FileStep::BeforeRename, name)) reason = ErrnoText(err);
  if (reason.empty()) {
    std::error_code ec;
    fs::rename(temp, PathOf(name), ec);
    if (ec) reason = ec.message();
    else if (int err = Fault(FileStep::AfterRename, name)) return ErrnoText(err);
  }
  if (!reason.empty()) {
    std::error_code ignored;
    fs::remove(temp, ignored);
  }
  return reason;
}

std::vector<DataDir::Unsaved>::const_iterator DataDir::FindUnsaved(std::string_view name) const {
  return std::find_if(unsaved_.begin(), unsaved_.end(), [&](const Unsaved& u) { return u.name == name; });
}

void DataDir::DropUnsaved(std::string_view name) {
  std::erase_if(unsaved_, [&](const Unsaved& u) { return u.name == name; });
}

void DataDir::KeepUnsaved(std::string_view name, std::span<const std::uint8_t> bytes) {
  DropUnsaved(name);  // the newest bytes, in the newest place of the order
  unsaved_.push_back({std::string(name), {bytes.begin(), bytes.end()}});
}

bool DataDir::WriteOrKeep(std::string_view name, std::span<const std::uint8_t> bytes) {
  if (WriteAtomic(name, bytes)) return true;
  if (IsSafeName(name)) KeepUnsaved(name, bytes);
  return false;
}

bool DataDir::RetryUnsaved() {
  while (!unsaved_.empty()) {
    Unsaved first = unsaved_.front();
    if (!WriteAtomic(first.name, first.bytes)) return false;
  }
  return true;
}

std::string DataDir::FreeAsideEnding(std::span<const std::string> names) const {
  for (int n = 1;; ++n) {
    const std::string ending = n == 1 ? std::string(kAsideEnding) : std::string(kAsideEnding) + "." + std::to_string(n);
    if (std::none_of(names.begin(), names.end(), [&](const std::string& name) { return Occupied(name + ending); }))
      return ending;
  }
}

std::string DataDir::KeepAside(std::string_view name, std::string_view aside) {
  const std::string first = aside.empty() ? std::string(name) + kAsideEnding : std::string(aside);
  if (!IsSafeName(name) || !IsSafeName(first)) {
    log_.Warn("DataDir: cannot move " + Printable(name) + " aside: unsafe file name");
    return "";
  }
  std::string target = first;
  for (int n = 2; Occupied(target); ++n) target = first + "." + std::to_string(n);
  if (!IsSafeName(target)) {
    log_.Warn("DataDir: cannot move " + std::string(name) + " aside: no free name beside it");
    return "";
  }
  std::error_code ec;
  fs::rename(PathOf(name), PathOf(target), ec);
  if (ec) {
    log_.Warn("DataDir: cannot move " + std::string(name) + " aside: " + ec.message());
    return "";
  }
  return target;
}

bool DataDir::Remove(std::string_view name) {
  if (!IsSafeName(name)) {
    log_.Warn("DataDir: cannot remove " + Printable(name) + ": unsafe file name");
    return false;
  }
  DropUnsaved(name);
  const fs::path path = PathOf(name);
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(path, ec);
  if (st.type() == fs::file_type::not_found) return true;
  if (st.type() == fs::file_type::directory) {
    // fs::remove would take an empty folder with it; only files live under these names.
    log_.Warn("DataDir: cannot remove " + std::string(name) + ": is a folder");
    return false;
  }
  if (!fs::remove(path, ec) && ec) {
    log_.Warn("DataDir: cannot remove " + std::string(name) + ": " + ec.message());
    return false;
  }
  return true;
}

}  // namespace eng

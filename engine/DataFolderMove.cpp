#include "engine/DataFolderMove.h"

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

namespace eng {

namespace fs = std::filesystem;

std::string EarlierFolderEnding(int n) {
  return n <= 1 ? std::string(kEarlierFolderEnding) : std::string(kEarlierFolderEnding) + "." + std::to_string(n);
}

namespace {

enum class Kind { Missing, Empty, Used, NotAFolder };

Kind KindOf(const fs::path& p) {
  std::error_code ec;
  const fs::file_status st = fs::status(p, ec);
  if (st.type() == fs::file_type::not_found) return Kind::Missing;
  if (ec) return Kind::Used;  // cannot be looked into: left for the writability check to report
  if (!fs::is_directory(st)) return Kind::NotAFolder;
  return fs::is_empty(p, ec) && !ec ? Kind::Empty : Kind::Used;
}

bool Occupied(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// Our own files (the lock, temporaries of a killed save) start with a dot; they
// never move.
bool OwnFile(const std::string& name) { return !name.empty() && name.front() == '.'; }

void RemoveIfEmpty(const fs::path& folder) {
  std::error_code ec;
  if (fs::is_directory(folder, ec) && fs::is_empty(folder, ec) && !ec) fs::remove(folder, ec);
}

std::string Reason(const std::error_code& ec) { return ec.message(); }

// A copy keeps each file's time: it is when the drawing last changed (an export
// names its pictures by it).
void KeepTimes(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  for (fs::recursive_directory_iterator it(to, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e;
    if (!it->is_regular_file(e)) continue;
    const fs::file_time_type t = fs::last_write_time(from / fs::relative(it->path(), to, e), e);
    if (!e) fs::last_write_time(it->path(), t, e);
  }
}

// Copies a whole folder to `to` on another file system: into a staging folder
// beside it first (left over by a run stopped halfway, it is made anew), which
// then takes the new name in one step, so the new place is whole or not there.
std::error_code CopyAcross(const fs::path& from, const fs::path& to) {
  const fs::path staging = to.parent_path() / ("." + to.filename().string() + ".moving");
  std::error_code ec, ignored;
  fs::remove_all(staging, ignored);
  fs::copy(from, staging, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
  if (!ec) KeepTimes(from, staging);
  if (!ec) fs::rename(staging, to, ec);
  if (ec) {
    fs::remove_all(staging, ignored);
    return ec;
  }
  // The copy is in place: the old folder goes (what is left of it, if this stops
  // halfway, joins the new one at the next start as files both folders hold).
  fs::remove_all(from, ignored);
  return {};
}

// The old folder moved whole to the new place, under the old folder's lock (which
// moves with it); it stays where it is if it cannot go.
TakenDataFolder MoveWhole(const fs::path& folder, const fs::path& legacy, Log& log) {
  TakenDataFolder taken{legacy, DataFolderLock(legacy)};
  if (!taken.lock.held()) return taken;
  std::error_code ec;
  fs::create_directories(folder.parent_path(), ec);
  bool copied = false;
  if (!ec) fs::rename(legacy, folder, ec);  // over an empty folder, or none
  if (ec == std::errc::cross_device_link) {
    ec = CopyAcross(legacy, folder);
    copied = !ec;
  }
  if (ec) {
    log.Warn("Data folder: cannot move " + legacy.string() + " to " + folder.string() + " (" + Reason(ec) +
             "); using it where it is");
    return taken;
  }
  taken.folder = folder;
  // A copy has a lock file of its own, which must be the one held from now on.
  if (copied) taken.lock = DataFolderLock(folder);
  RemoveIfEmpty(legacy.parent_path());
  log.Notice("Data folder: moved " + legacy.string() + " to " + folder.string() +
             (copied ? " (copied across file systems)" : ""));
  return taken;
}

std::optional<std::vector<char>> Bytes(const fs::path& p) {
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) return std::nullopt;
  std::ifstream in(p, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec1, ec2;
  if (fs::file_size(a, ec1) != fs::file_size(b, ec2) || ec1 || ec2) return false;
  const auto x = Bytes(a), y = Bytes(b);
  return x && y && *x == *y;
}

// One file into the new folder under `name`, never over anything there.
bool MoveFile(const fs::path& from, const fs::path& to) {
  if (Occupied(to)) return false;
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec != std::errc::cross_device_link) return !ec;
  const fs::path temp = to.parent_path() / ("." + to.filename().string() + ".tmp");
  fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
  const fs::file_time_type changed = fs::last_write_time(from, ec);
  if (!ec) fs::last_write_time(temp, changed, ec);
  if (!ec) fs::rename(temp, to, ec);
  std::error_code ignored;
  if (ec) {
    fs::remove(temp, ignored);
    return false;
  }
  fs::remove(from, ignored);
  return true;
}

struct MergeCount {
  int moved = 0;     // files the new folder did not have
  int same = 0;      // files or groups it already held as they are
  int keptBeside = 0;  // groups the new folder's own drawing of that name left beside it
  int failed = 0;    // files that could not move and stay in the old folder
};

using Groups = std::map<std::string, std::vector<std::string>>;

Groups GroupsOf(const fs::path& legacy, const FileGroupOf& groupOf) {
  Groups groups;
  std::error_code ec;
  for (fs::directory_iterator it(legacy, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code typeError;
    if (OwnFile(name) || !it->is_regular_file(typeError)) continue;
    groups[groupOf ? groupOf(name) : name].push_back(name);
  }
  return groups;
}

// True when the new folder has every file of the group under `ending` as the old one has it.
bool HeldAs(const fs::path& folder, const fs::path& legacy, const std::vector<std::string>& names,
            const std::string& ending) {
  for (const std::string& n : names)
    if (!SameFile(legacy / n, folder / (n + ending))) return false;
  return true;
}

bool AnyOccupied(const fs::path& folder, const std::vector<std::string>& names, const std::string& ending) {
  for (const std::string& n : names)
    if (Occupied(folder / (n + ending))) return true;
  return false;
}

void MoveGroup(const fs::path& folder, const fs::path& legacy, const std::vector<std::string>& names,
               const std::string& ending, MergeCount& c) {
  for (const std::string& n : names) {
    if (MoveFile(legacy / n, folder / (n + ending))) ++c.moved;
    else ++c.failed;
  }
}

// True when every file of the group the new folder has is the old one's as it is
// (a move that stopped halfway): the rest may join them.
bool PartOfTheSame(const fs::path& folder, const fs::path& legacy, const std::vector<std::string>& names) {
  for (const std::string& n : names)
    if (Occupied(folder / n) && !SameFile(legacy / n, folder / n)) return false;
  return true;
}

void DropOrMove(const fs::path& folder, const fs::path& legacy, const std::vector<std::string>& names, MergeCount& c) {
  std::error_code ignored;
  for (const std::string& n : names) {
    if (!Occupied(folder / n)) {
      if (MoveFile(legacy / n, folder / n)) ++c.moved;
      else ++c.failed;
    } else {
      fs::remove(legacy / n, ignored);
      ++c.same;
    }
  }
}

void MergeGroup(const fs::path& folder, const fs::path& legacy, const std::vector<std::string>& names, MergeCount& c) {
  if (PartOfTheSame(folder, legacy, names)) return DropOrMove(folder, legacy, names, c);
  // A drawing kept beside the new one at an earlier start that stopped before the
  // old copy went is not kept twice.
  for (int n = 1;; ++n) {
    const std::string ending = EarlierFolderEnding(n);
    if (!AnyOccupied(folder, names, ending)) {
      ++c.keptBeside;
      return MoveGroup(folder, legacy, names, ending, c);
    }
    if (HeldAs(folder, legacy, names, ending)) {
      std::error_code ignored;
      for (const std::string& name : names) fs::remove(legacy / name, ignored);
      ++c.same;
      return;
    }
  }
}

std::string Plural(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

void SayMerged(const fs::path& folder, const fs::path& legacy, const MergeCount& c, Log& log) {
  std::string line = "Data folder: the earlier folder " + legacy.string() + " joined " + folder.string() + " (" +
                     Plural(c.moved, "file", "files") + " moved";
  if (c.keptBeside > 0)
    line += "; " + Plural(c.keptBeside, "drawing", "drawings") + " this folder also has kept beside it, named *" +
            kEarlierFolderEnding;
  line += ")";
  if (c.failed > 0) {
    line += "; " + Plural(c.failed, "file", "files") + " could not be moved and stay where they were";
    log.Warn(line);
  } else {
    log.Notice(line);
  }
}

// The old folder's files into the new folder the game already uses. The new
// folder's lock is taken first (a second copy stops there); the old folder's is
// held while its files go.
TakenDataFolder JoinInto(const fs::path& folder, const fs::path& legacy, const FileGroupOf& groupOf, Log& log) {
  TakenDataFolder taken{folder, DataFolderLock(folder)};
  if (!taken.lock.held()) return taken;
  const DataFolderLock old(legacy);
  if (!old.held()) {
    log.Warn("Data folder: the earlier folder " + legacy.string() + " is in use by another copy of the game; " +
             "its drawings join " + folder.string() + " at a later start");
    return taken;
  }
  MergeCount count;
  for (const auto& [group, names] : GroupsOf(legacy, groupOf)) MergeGroup(folder, legacy, names, count);
  std::error_code ignored;
  if (count.failed == 0) {
    fs::remove(legacy / ".lock", ignored);
    RemoveIfEmpty(legacy);
    RemoveIfEmpty(legacy.parent_path());
  }
  if (count.moved + count.same + count.keptBeside + count.failed > 0) SayMerged(folder, legacy, count, log);
  return taken;
}

TakenDataFolder Plain(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);  // a folder that cannot be made is reported by the caller's checks
  return {folder, DataFolderLock(folder)};
}

}  // namespace

TakenDataFolder TakeDataFolder(const DataFolderPlaces& p, Log& log) {
  if (p.legacy.empty() || KindOf(p.legacy) != Kind::Used) return Plain(p.folder);
  switch (KindOf(p.folder)) {
    case Kind::Missing:
    case Kind::Empty:
      return MoveWhole(p.folder, p.legacy, log);
    case Kind::NotAFolder:
      log.Warn("Data folder: " + p.folder.string() + " is not a folder; using the earlier folder " +
               p.legacy.string() + " where it is");
      return {p.legacy, DataFolderLock(p.legacy)};
    case Kind::Used:
      break;
  }
  return JoinInto(p.folder, p.legacy, p.groupOf, log);
}

fs::path DataFolderToRead(const DataFolderPlaces& p) {
  if (p.legacy.empty() || KindOf(p.legacy) != Kind::Used) return p.folder;
  return KindOf(p.folder) == Kind::Used ? p.folder : p.legacy;
}

fs::path EarlierFolderWaiting(const DataFolderPlaces& p) {
  if (p.legacy.empty() || KindOf(p.legacy) != Kind::Used || KindOf(p.folder) != Kind::Used) return {};
  return p.legacy;
}

}  // namespace eng

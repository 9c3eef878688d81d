#pragma once
// Files in the app's persistent data folder. Names are plain file names inside
// that folder ("LineDataXAA", "apple.png"); a name with a path separator, "..",
// or characters outside [A-Za-z0-9_.-] is refused with a log line, so nothing a
// stored key holds can reach a file elsewhere. Every write is atomic: a temporary
// file in the same folder, flushed, then renamed over the old one.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FileFaults.h"
#include "engine/Log.h"

namespace eng {

class DataDir {
 public:
  // The temporary files a killed run left are removed by the game's own folder,
  // once, at its start; a second DataDir on the same folder inside the running
  // game (the thumbnail worker's) keeps them, or it would take a save in flight
  // from under the first.
  enum class Temporaries { RemoveStale, Keep };
  // Creates the folder if needed (a failure logs one line; later writes then fail
  // softly).
  DataDir(std::filesystem::path root, Log& log, Temporaries temporaries = Temporaries::RemoveStale);

  // The platform's per-user data folder for this app: on Linux
  // $XDG_DATA_HOME/crayon-corner (by default ~/.local/share/crayon-corner),
  // elsewhere SDL's pref path. Not created here.
  static std::filesystem::path DefaultRoot();
  // Where earlier versions kept it on Linux (SDL's pref path there); empty elsewhere.
  static std::filesystem::path LegacyRoot();
  static bool IsSafeName(std::string_view name);

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path PathOf(std::string_view name) const;  // empty for an unsafe name

  bool Exists(std::string_view name) const;
  // Whole file; nullopt (and one log line, except for a missing file) on any failure.
  // Files larger than maxBytes are refused.
  std::optional<std::vector<std::uint8_t>> ReadAll(std::string_view name,
                                                   std::size_t maxBytes = 64u << 20) const;
  // The same, but a failure is not logged: its reason goes to `why` (left empty
  // for a missing file), for callers that log one line of their own.
  std::optional<std::vector<std::uint8_t>> ReadAll(std::string_view name, std::size_t maxBytes,
                                                   std::string* why) const;
  // Whether anything (a file, a folder) is at the name.
  bool Occupied(std::string_view name) const;
  bool WriteAtomic(std::string_view name, std::span<const std::uint8_t> bytes);

  // Writes that must not be lost (a child's strokes). A write that fails is kept
  // in memory, with its log line, until a later write of the name or a retry
  // stores it; until then reads and Occupied see the kept bytes, so the game goes
  // on showing what the child made. KeepUnsaved keeps bytes without trying (the
  // rest of a set whose first file failed, so the set is stored in its order).
  bool WriteOrKeep(std::string_view name, std::span<const std::uint8_t> bytes);
  void KeepUnsaved(std::string_view name, std::span<const std::uint8_t> bytes);
  // Tries the kept writes again in the order they were kept, stopping at the
  // first failure (one log line). True when nothing is left unsaved.
  bool RetryUnsaved();
  bool HasUnsaved() const { return !unsaved_.empty(); }
  bool IsUnsaved(std::string_view name) const { return FindUnsaved(name) != unsaved_.end(); }
  // At the end of a run: one line naming what the disk still refused, if anything.
  void LogUnsaved();
  bool Remove(std::string_view name);  // true when the file is gone afterwards

  // A file the game cannot use is kept for repair under its name and this ending,
  // or ".damaged.2", ".damaged.3", ... where an earlier copy holds that name: a
  // copy kept aside is never written over.
  static constexpr const char* kAsideEnding = ".damaged";
  // The first of those endings that none of `names` holds yet (a set of files
  // shares one).
  std::string FreeAsideEnding(std::span<const std::string> names) const;
  // Moves whatever is at `name` to `aside`, or, when something is there already,
  // to `aside` followed by ".2", ".3", ...; the name it now has, or "" (one log
  // line) when it could not be moved. Without `aside`, under the ending above.
  std::string KeepAside(std::string_view name, std::string_view aside = {});
  bool MoveAside(std::string_view name, std::string_view aside) { return !KeepAside(name, aside).empty(); }

  // Tests only: asked at every step of every write (see FileFaults.h).
  void SetFaultHook(FileFaultHook hook) { faults_ = std::move(hook); }

 private:
  void RemoveStaleTemporaries();
  std::string WriteViaTemp(std::string_view name, std::span<const std::uint8_t> bytes);
  int Fault(FileStep step, std::string_view name) const { return faults_ ? faults_(step, name) : 0; }

  struct Unsaved {
    std::string name;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Unsaved>::const_iterator FindUnsaved(std::string_view name) const;
  void DropUnsaved(std::string_view name);
  void SayWriteFailed(std::string_view name, const std::string& reason);
  void SayWritesWorkAgain();

  std::filesystem::path root_;
  Log& log_;
  FileFaultHook faults_;
  std::vector<Unsaved> unsaved_;  // in the order they were kept
  // Why writes failed since the last time nothing was left unsaved: a full disk
  // is said once, not at every save point, and once more when it clears.
  std::set<std::string> troubles_;
};

}  // namespace eng

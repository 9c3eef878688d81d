#pragma once
// The names exported pictures take, wherever they go (a folder; a zip file the
// browser saves), and the list that tells the game's own files from anyone
// else's. Each version of a drawing keeps a file of its own, named with the local
// day the drawing last changed: "apple-2027-01-03.png", then "apple-2027-01-03-2.png"
// for a later change of the same day. A name that is taken (by anything) is never
// used again, so nothing is ever written over.
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace export_names {

// The hidden list in the destination of what the game wrote there.
inline constexpr const char* kListFileName = ".crayon-corner-exports";

// One picture the game wrote: its file, the drawing it shows (its stroke key, or
// the key of a copy kept aside) and when that drawing had last changed (the
// file clock's count, exact, so the same version is known again).
struct Written {
  std::string file;
  std::string drawing;
  std::int64_t changed = 0;
  bool operator==(const Written&) const = default;
};

// "<base>-YYYY-MM-DD.png" for `day` (local time), "-N" before ".png" from n = 2.
std::string VersionFileName(std::string_view base, const std::tm& day, int n = 1);

struct Choice {
  std::string file;
  bool upToDate = false;  // this version is there already, under `file`
};

// The file for the version `changed` of `drawing`: the one the list names for
// that version (up to date while it is there; written again if it is gone), else
// the first name of its day that nothing takes, on disk (`taken`) or on the list.
Choice ChooseFileName(std::string_view drawing, std::string_view base, std::int64_t changed, const std::tm& day,
                      const std::vector<Written>& list, const std::function<bool(const std::string&)>& taken);

// The list as stored, and read back: lines that are not the game's (a hand edit,
// damage) are left out, and so is any name that is not a plain picture file.
std::string EncodeList(const std::vector<Written>& list);
std::vector<Written> DecodeList(std::string_view text);

// The local day of a moment given as seconds since 1970.
std::tm LocalDay(std::time_t when);

}  // namespace export_names

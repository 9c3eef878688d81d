#include "app/Export.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <span>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "common/PaintingGameImageID.h"
#include "app/ExportNames.h"
#include "engine/AssetLookup.h"
#include "engine/AtomicFile.h"
#include "engine/DataDir.h"
#include "engine/DataFolderMove.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Png.h"
#include "painting/FillFile.h"
#include "painting/PaintedPage.h"
#include "painting/RegionMap.h"
#include "strokes/StrokeFiles.h"
#include "tracing/TracedPage.h"
#include "tracing/TracingGameScene.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxPictureBytes = 64u << 20;

// A picture of the game's own assets; empty (with a warning) when it is not there.
eng::Image AssetPicture(const fs::path& assets, const std::string& path, eng::Log& log) {
  const fs::path file = assets / (path + ".png");
  std::ifstream in(file, std::ios::binary);
  // A file that will not open gives no bytes here, so it reaches the decoder as empty input and
  // ends in the same warning as a damaged one.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  std::optional<eng::Image> image = in.bad() ? std::nullopt : eng::DecodePng(bytes, kMaxPictureBytes);
  if (image) return *image;
  log.Warn("Export: no picture at " + file.string() + "; the drawing is kept without it");
  return {};
}

struct Drawing {
  eng::FloatLists x, y, color;
  painting::Fills fills;
  std::optional<painting::RegionMap> map;  // a painting's, when its picture has one
  // Starts at the earliest time so that std::max in ReadBytes can only raise it.
  fs::file_time_type newest = fs::file_time_type::min();
  bool unreadable = false;  // its strokes could not be read: nothing of it is exported
  // Unreadable counts as empty so that ExportOne passes over it; ReadDrawing has already added it
  // to `failed`. Fills without a single stroke still make a picture.
  bool Empty() const { return unreadable || (x.empty() && fills.empty()); }
};

// The strokes of one key; none when they cannot be read (one warning).
Drawing ReadDrawing(const fs::path& data, const std::string& key, ExportSummary& s, eng::Log& log) {
  Drawing d;
  std::string problem;
  strokes::ReadStrokes(data, key, {d.x, d.y, d.color}, &problem, &d.newest);
  if (!problem.empty()) {
    log.Warn("Export: " + problem + "; that drawing is not exported");
    ++s.failed;
    d.unreadable = true;
  }
  return d;
}

// A whole file of at most `maxBytes`, read only; nullopt when it is missing or
// cannot be read whole, `why` set unless it is missing.
std::optional<std::vector<std::uint8_t>> ReadBytes(const fs::path& file, std::uintmax_t maxBytes, std::string* why,
                                                   fs::file_time_type* newest = nullptr) {
  std::error_code ec;
  // The link itself is looked at, not its target: a link that leads nowhere is not "missing" but
  // goes on to be reported as unreadable.
  if (fs::symlink_status(file, ec).type() == fs::file_type::not_found) return std::nullopt;
  // Anything but a regular file gets the largest possible size, which fails the limit below, so a
  // folder is never opened for its bytes.
  const auto size = fs::is_regular_file(file, ec) ? fs::file_size(file, ec) : std::uintmax_t(-1);
  if (newest && !ec) *newest = std::max(*newest, fs::last_write_time(file, ec));
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes;
  if (!ec && size <= maxBytes && in) bytes.assign(std::istreambuf_iterator<char>(in), {});
  // Comparing the count with the size measured earlier catches a file that grew or shrank in
  // between, as a running game may cause.
  if (ec || size > maxBytes || !in || bytes.size() != size) {
    *why = "it cannot be read";
    return std::nullopt;
  }
  return bytes;
}

// The picture's region map from the game's assets; the empty page is one sheet.
std::optional<painting::RegionMap> ReadRegionMap(const fs::path& assets, const std::string& name, eng::Log& log) {
  using namespace painting;
  if (name.empty()) return WholePage(kPictureMapWidth, kPictureMapHeight);
  constexpr std::uintmax_t kMaxMapBytes = std::uintmax_t(16) << 20;
  const fs::path file = assets / "PaintingGameRegionMaps" / (name + ".regions");
  std::string why;
  auto bytes = ReadBytes(file, kMaxMapBytes, &why);
  std::optional<RegionMap> map = bytes ? DecodeRegionMap(*bytes) : std::nullopt;
  // A picture with no map file passes silently, since `bytes` is null and `why` still empty. Only
  // a map that is there but cannot be read or decoded is warned about.
  if (!map && (bytes || !why.empty())) log.Warn("Export: " + file.string() + " is damaged; the picture's fills are not shown");
  return map;
}

// The fills of a painting as the scene shows them, read only (a damaged file stays
// where it is for the game to deal with); none, with one warning, when the file
// cannot be used whole.
void ReadFills(const ExportRequest& r, const fs::path& root, const std::string& key, const std::string& picture, Drawing& d,
               ExportSummary& s, eng::Log& log) {
  constexpr std::uintmax_t kMaxFillBytes = painting::kFillHeaderBytes + painting::kMaxFills * painting::kFillRecordBytes;
  const std::string name = painting::FillFileName(key);
  std::string why;
  auto bytes = ReadBytes(root / name, kMaxFillBytes, &why, &d.newest);
  std::optional<painting::DecodedFills> decoded = bytes ? painting::DecodeFills(*bytes) : std::nullopt;
  if (bytes && !decoded) why = "it is not a fill file";
  else if (decoded && !decoded->problem.empty()) why = decoded->problem;
  if (!why.empty()) {
    log.Warn("Export: " + name + " cannot be used (" + why + "); the picture is exported without its fills");
    ++s.failed;
    return;
  }
  if (!decoded || decoded->fills.empty()) return;
  d.map = ReadRegionMap(r.assetsDir, picture, log);
  if (d.map) d.fills = painting::FitFills(std::move(decoded->fills), decoded->mapChecksum, &*d.map, d.x.size());
}

// A painting: the strokes and the fills of `key` (the picture's own, or a copy's
// kept aside) over the picture.
Drawing ReadPainting(const ExportRequest& r, const fs::path& root, const std::string& key, const std::string& picture,
                     ExportSummary& s, eng::Log& log) {
  Drawing d = ReadDrawing(root, key, s, log);
  if (!d.unreadable) ReadFills(r, root, key, picture, d, s, log);
  return d;
}

// Where the pictures go, with the list of what earlier exports wrote there.
struct Destination {
  fs::path folder;
  std::vector<export_names::Written> list;
  bool listed = false;  // this export added to the list
};

bool Occupied(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

Destination OpenDestination(const fs::path& folder, eng::Log& log) {
  Destination d{folder, {}};
  constexpr std::uintmax_t kMaxListBytes = std::uintmax_t(4) << 20;
  std::string why;
  if (auto bytes = ReadBytes(folder / export_names::kListFileName, kMaxListBytes, &why))
    d.list = export_names::DecodeList(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  else if (!why.empty())
    log.Warn("Export: the list of earlier exports in " + folder.string() + " cannot be read; their files are left as they are");
  return d;
}

void CloseDestination(const Destination& d, ExportSummary& s, eng::Log& log) {
  if (!d.listed) return;
  const std::string text = export_names::EncodeList(d.list);
  const std::string why = eng::WriteFileAtomically(
      d.folder / export_names::kListFileName,
      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  if (why.empty()) return;
  // The pictures are there; a later export cannot tell them from another
  // program's, so it leaves them and writes new ones beside them.
  log.Warn("Export: cannot write the list of exported pictures in " + d.folder.string() + ": " + why);
  ++s.failed;
}

// Writes one picture; false (with a warning) when it cannot.
bool WritePicture(const fs::path& file, const eng::Image& page, eng::Log& log) {
  const std::vector<std::uint8_t> png = eng::EncodePng(page);
  const std::string why = png.empty() ? "the picture could not be encoded" : eng::WriteFileAtomically(file, png);
  if (!why.empty()) log.Warn("Export: cannot write " + file.string() + ": " + why);
  return why.empty();
}

std::tm DayOf(fs::file_time_type t) {
  return export_names::LocalDay(std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(t))));
}

// One version of one drawing: written under a name of its own unless the list
// shows this version there already.
template <class Compose>
void ExportOne(Destination& dest, const Drawing& d, const std::string& drawing, const std::string& base, int& written,
               ExportSummary& s, eng::Log& log, Compose compose) {
  if (d.Empty()) return;
  const std::int64_t changed = d.newest.time_since_epoch().count();
  const export_names::Choice choice =
      export_names::ChooseFileName(drawing, base, changed, DayOf(d.newest), dest.list,
                                   [&](const std::string& name) { return Occupied(dest.folder / name); });
  if (choice.upToDate) {
    ++s.unchanged;
    return;
  }
  if (!WritePicture(dest.folder / choice.file, compose(d), log)) {
    ++s.failed;
    return;
  }
  ++written;
  dest.list.push_back({choice.file, drawing, changed});
  dest.listed = true;
}

// The stroke keys of a drawing: its own, then those of copies of it that an
// earlier version's folder left beside it.
std::vector<std::string> KeysOf(const fs::path& data, const std::string& key) {
  std::vector<std::string> keys{key};
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = key + eng::EarlierFolderEnding(n);
    if (!Occupied(data / strokes::FileNamesFor(aside).x)) break;
    keys.push_back(aside);
  }
  return keys;
}

std::string WithoutPng(const std::string& file) { return file.substr(0, file.size() - 4); }

bool Stopped(const ExportRequest& r, ExportSummary& s) {
  s.stopped = s.stopped || r.stop.stop_requested();
  return s.stopped;
}

// One drawing to export: where its files are, their key, and the drawing it is
// known as in the destination's list.
struct Source {
  fs::path root;
  std::string key;
  std::string drawing;
};

bool SameStrokes(const fs::path& a, const fs::path& b, const std::string& key) {
  const strokes::StrokeFileNames names = strokes::FileNamesFor(key);
  for (const std::string& n : {names.x, names.y, names.color}) {
    std::string why;
    const auto x = ReadBytes(a / n, kMaxPictureBytes, &why), y = ReadBytes(b / n, kMaxPictureBytes, &why);
    if (!x || !y || *x != *y) return false;
  }
  return true;
}

// The drawing's own files, the copies an earlier version's folder left beside
// it, and, while that folder still waits to join the data folder, its drawing as
// it will be known once it has (beside the new one's, or in its place).
std::vector<Source> SourcesOf(const ExportRequest& r, const std::string& kind, const std::string& key) {
  std::vector<Source> sources;
  for (const std::string& k : KeysOf(r.dataDir, key)) sources.push_back({r.dataDir, k, kind + k});
  const fs::path& old = r.earlierFolder;
  if (old.empty() || !Occupied(old / strokes::FileNamesFor(key).x) || SameStrokes(old, r.dataDir, key)) return sources;
  const bool beside = Occupied(r.dataDir / strokes::FileNamesFor(key).x);
  sources.push_back({old, key, kind + key + (beside ? eng::EarlierFolderEnding(1) : "")});
  return sources;
}

void ExportPaintings(const ExportRequest& r, Destination& dest, ExportSummary& s, eng::Log& log) {
  for (std::int32_t id = PGID_EMPTY; id <= PGID_52; ++id) {
    // The empty page keeps its strokes under no name at all.
    const std::string name = id == PGID_EMPTY ? "" : painting_items::ImageNameFor(id);
    for (const Source& from : SourcesOf(r, "painting:", name)) {
      if (Stopped(r, s)) return;
      const Drawing drawing = ReadPainting(r, from.root, from.key, name, s, log);
      ExportOne(dest, drawing, from.drawing, WithoutPng(painting_page::FileNameFor(name)), s.paintings, s, log,
                [&](const Drawing& d) {
                  const eng::Image art = name.empty() ? eng::Image{}
                                                      : AssetPicture(r.assetsDir, "PaintingGameMenuButtonImages/" + name, log);
                  return painting_page::Compose(art, {d.x, d.y, d.color}, {d.map ? &*d.map : nullptr, &d.fills});
                });
    }
  }
}

void ExportTracings(const ExportRequest& r, Destination& dest, ExportSummary& s, eng::Log& log) {
  for (const tracing_page::Character& ch : tracing_page::AllCharacters()) {
    for (const Source& from : SourcesOf(r, "tracing:", ch.strokeKey)) {
      if (Stopped(r, s)) return;
      ExportOne(dest, ReadDrawing(from.root, from.key, s, log), from.drawing, WithoutPng(ch.fileName), s.tracings, s,
                log, [&](const Drawing& d) {
                  const std::optional<std::string> guide = LetterPictureFor(ch.c);
                  const eng::Image picture = guide ? AssetPicture(r.assetsDir, *guide, log) : eng::Image{};
                  return tracing_page::Compose(picture, {d.x, d.y, d.color}, r.screen);
                });
    }
  }
}

// Whether `folder` is `data` or lies inside it.
bool Inside(const fs::path& folder, const fs::path& data) {
  std::error_code ec1, ec2;
  const fs::path f = fs::weakly_canonical(fs::absolute(folder), ec1).lexically_normal();
  const fs::path d = fs::weakly_canonical(fs::absolute(data), ec2).lexically_normal();
  if (ec1 || ec2 || d.empty()) return false;
  auto fi = f.begin();
  for (auto di = d.begin(); di != d.end(); ++di, ++fi) {
    if (di->empty()) continue;  // a trailing separator
    if (fi == f.end() || *fi != *di) return false;
  }
  return true;
}

std::string Plural(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

}  // namespace

std::string ExportSummary::Line() const {
  if (!problem.empty()) return problem;
  std::string line = "Exported " + Plural(paintings, "painting", "paintings") + " and " +
                     Plural(tracings, "tracing", "tracings") + " to " + folder;
  if (unchanged > 0) line += "; " + Plural(unchanged, "picture", "pictures") + " there already, unchanged";
  if (failed > 0) line += "; " + Plural(failed, "could not be exported", "could not be exported") + " (see the log)";
  if (stopped) line += "; stopped before the end, as the game closed";
  return line;
}

std::string ExportSummary::ScreenText(const fs::path& home) const {
  if (!problem.empty()) return "The pictures cannot go into the game's own folder";
  if (paintings + tracings + unchanged + failed == 0) return "Nothing painted or traced yet";
  std::string where = folder;
  const std::string h = home.string();
  if (!h.empty() && where.rfind(h + "/", 0) == 0) where = "~" + where.substr(h.size());
  std::string text = paintings + tracings == 0 && unchanged > 0
                         ? "Every picture is saved already in\n" + where
                         : "Saved " + Plural(paintings, "painting", "paintings") + " and " +
                               Plural(tracings, "tracing", "tracings") + " in\n" + where;
  if (failed > 0) text = Plural(failed, "drawing", "drawings") + " could not be saved. " + text;
  return text;
}

ExportSummary ExportPictures(const ExportRequest& r, eng::Log& log) {
  ExportSummary s;
  s.folder = r.folder.string();
  // The game's own files (its snapshots are PNG files too) are never written over.
  if (Inside(r.folder, r.dataDir)) {
    s.problem = "The pictures cannot go into the game's own data folder " + r.dataDir.string() +
                "; choose another folder";
    log.Warn("Export: " + s.problem);
    s.failed = 1;
    return s;
  }
  std::error_code ec;
  fs::create_directories(r.folder, ec);
  if (!fs::is_directory(r.folder, ec)) {
    log.Warn("Export: cannot make the folder " + r.folder.string());
    s.failed = 1;
    return s;
  }
  Destination dest = OpenDestination(r.folder, log);
  ExportPaintings(r, dest, s, log);
  ExportTracings(r, dest, s, log);
  CloseDestination(dest, s, log);
  return s;
}

int RunExport(const eng::AppOptions& options, eng::Log& log) {
  eng::AppOptions o = options;
  // Warnings only, and no file of the game's own: a running game keeps its log.
  if (std::string problem = eng::StartLog(eng::PlanLog(false, o.verbose, o.logFile, nullptr, nullptr), log);
      !problem.empty()) {
    std::fprintf(stderr, "crayon-corner: %s\n", problem.c_str());
    return 2;
  }
  if (!eng::ChooseAssetsDir(o.desc, log)) return 2;
  const float dpi = o.desc.dpi > 0 ? o.desc.dpi : eng::DefaultDpiForSize(o.desc.width, o.desc.height);
  // The game's own folder is read where the game would use it: an earlier
  // version's, when that is where the drawings still are.
  const eng::DataFolderPlaces places{eng::DataDir::DefaultRoot(), eng::DataDir::LegacyRoot()};
  const fs::path data = o.desc.dataDir.empty() ? eng::DataFolderToRead(places) : o.desc.dataDir;
  ExportRequest r{data, o.desc.assetsDir,
                  fs::absolute(o.exportDir), {dpi, o.desc.width, o.desc.height}};
  if (o.desc.dataDir.empty()) r.earlierFolder = eng::EarlierFolderWaiting(places);
  const ExportSummary s = ExportPictures(r, log);
  if (!s.problem.empty()) {
    std::fprintf(stderr, "crayon-corner: %s\n", s.problem.c_str());
    return 2;
  }
  std::printf("%s\n", s.Line().c_str());
  return s.failed > 0 ? 1 : 0;
}

std::function<std::string(std::stop_token)> KeepPicturesFor(eng::Engine& e) {
  const char* home = std::getenv("HOME");
  ExportRequest r{e.data().Root(), e.resources().root(),
                  FamilyPicturesFolder(home, std::getenv("XDG_CONFIG_HOME"), std::getenv("XDG_PICTURES_DIR")),
                  ui::UnitsOf(e)};
  const fs::path h = home ? fs::path(home) : fs::path();
  return [r, h](std::stop_token stop) {
    eng::Log log;  // the worker's own: warnings reach the terminal, as the game's do
    log.SetEchoImportantOnly(true);
    ExportRequest asked = r;
    asked.stop = stop;
    const ExportSummary s = ExportPictures(asked, log);
    log.Notice(s.Line());
    return s.ScreenText(h);
  };
}

namespace {

// The pictures folder named in ~/.config/user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures".
std::optional<fs::path> UserDirsPictures(const fs::path& config, const fs::path& home) {
  std::ifstream in(config / "user-dirs.dirs");
  for (std::string line; std::getline(in, line);) {
    const std::string key = "XDG_PICTURES_DIR=\"";
    // The prefix test must stay first: a line that passes it is not empty, so back() is allowed.
    if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // Six characters drop "$HOME/", giving home / "Pictures"; with its slash left on, the rest
    // would be absolute and replace home. The min covers a bare "$HOME", five characters long,
    // where substr(6) would throw.
    if (value.rfind("$HOME", 0) == 0) return home / value.substr(std::min<size_t>(value.size(), 6));
    // A relative value is passed over and the search goes on with the next line.
    if (fs::path(value).is_absolute()) return fs::path(value);
  }
  return std::nullopt;
}

}  // namespace

fs::path FamilyPicturesFolder(const char* home, const char* xdgConfigHome, const char* xdgPictures) {
  // With no home the temporary folder takes its place, also for a "$HOME" inside user-dirs.dirs.
  const fs::path h = home && *home ? fs::path(home) : fs::temp_directory_path();
  fs::path pictures;
  // The environment wins over user-dirs.dirs, but a relative path in either variable is treated as
  // unset.
  if (xdgPictures && fs::path(xdgPictures).is_absolute()) {
    pictures = xdgPictures;
  } else {
    const fs::path config = xdgConfigHome && fs::path(xdgConfigHome).is_absolute() ? fs::path(xdgConfigHome) : h / ".config";
    pictures = UserDirsPictures(config, h).value_or(h / "Pictures");
  }
  return pictures / "Crayon Corner";
}

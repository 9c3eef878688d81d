#include "strokes/StrokeFiles.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "strokes/SaveLoad.h"

namespace strokes {

std::size_t PointsLeft(const StrokeLists& lists) {
  if (lists.x.size() >= kMaxStrokes) return 0;
  std::size_t used = 0;
  for (const auto& stroke : lists.x) used += stroke.size();
  return used >= kMaxPoints ? 0 : std::min<std::size_t>(kMaxPoints - used, kMaxPointsPerStroke);
}

StrokeFileNames FileNamesFor(const std::string& key) {
  return {"LineDataX" + key, "LineDataY" + key, "LineColor" + key};
}

bool KeepAgreedStrokes(StrokeLists l) {
  const size_t n = std::min({l.x.size(), l.y.size(), l.color.size()});
  bool agreed = l.x.size() == n && l.y.size() == n && l.color.size() == n;
  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    if (l.x[i].size() != l.y[i].size() || l.color[i].size() != 3) {
      agreed = false;
      continue;
    }
    if (kept != i) {
      l.x[kept] = std::move(l.x[i]);
      l.y[kept] = std::move(l.y[i]);
      l.color[kept] = std::move(l.color[i]);
    }
    ++kept;
  }
  l.x.resize(kept);
  l.y.resize(kept);
  l.color.resize(kept);
  return agreed;
}

namespace {

// Keeps the drawable points of one stroke in order; true if any were not.
bool MendStroke(std::vector<float>& xs, std::vector<float>& ys) {
  bool mended = false;
  size_t kept = 0;
  for (size_t i = 0; i < xs.size(); ++i) {
    if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) {
      mended = true;
      continue;
    }
    const float x = std::clamp(xs[i], -kFarthestPoint, kFarthestPoint);
    const float y = std::clamp(ys[i], -kFarthestPoint, kFarthestPoint);
    mended = mended || x != xs[i] || y != ys[i];
    xs[kept] = x, ys[kept] = y;
    ++kept;
  }
  xs.resize(kept);
  ys.resize(kept);
  return mended;
}

}  // namespace

bool MendStrayPoints(StrokeLists l) {
  bool mended = false;
  const size_t n = std::min({l.x.size(), l.y.size(), l.color.size()});
  for (size_t i = 0; i < n; ++i) {
    if (l.x[i].size() != l.y[i].size()) continue;
    mended = MendStroke(l.x[i], l.y[i]) || mended;
    for (float& part : l.color[i])
      if (std::isnan(part)) part = 0, mended = true;
  }
  return mended;
}

bool SaveStrokes(eng::DataDir& dir, const std::string& key, const StrokeLists& lists) {
  StrokeFileNames names = FileNamesFor(key);
  const std::pair<const std::string*, const eng::FloatLists*> files[] = {
      {&names.x, &lists.x}, {&names.y, &lists.y}, {&names.color, &lists.color}};
  bool saved = true;
  for (const auto& [name, list] : files) {
    // After a failure the rest of the set is only kept, so the three files go
    // to disk in their order when a retry gets through.
    if (saved) saved = SaveLoad::SaveFile(dir, *name, *list);
    else dir.KeepUnsaved(*name, eng::EncodeFloatLists(*list));
  }
  // This set is the newest word on its files; other drawings' kept sets go now too.
  return saved && dir.RetryUnsaved();
}

namespace {

// One of the three files as read: absent, unusable, or (some of) its lists.
struct FileRead {
  std::optional<eng::FloatLists> lists;
  bool present = false;
  bool cut = false;
  std::string problem;  // why it cannot be used, or "" if it can
};

FileRead ReadStrokeFile(eng::DataDir& dir, const std::string& name) {
  static constexpr eng::FloatListLimits kLimits{kMaxStrokes, kMaxPointsPerStroke, kMaxPoints};
  FileRead r;
  r.present = dir.Occupied(name);
  std::string why;
  auto bytes = dir.ReadAll(name, 64u << 20, &why);
  if (!bytes) {
    r.problem = why.empty() ? "it cannot be read" : why;
    return r;
  }
  r.lists = eng::DecodeFloatLists(*bytes, kLimits, &r.cut);
  if (!r.lists) r.problem = name + " is damaged";
  else if (r.cut) r.problem = name + " holds more than a drawing may";
  return r;
}

// Moves the drawing's files out of the way of the next save; one log line.
// False when one of them could not be moved (DataDir has said why).
bool KeepAside(eng::DataDir& dir, eng::Log& log, const std::string& owner, const StrokeFileNames& names,
               const std::string& problem, bool loaded) {
  const std::string ending = dir.FreeAsideEnding(std::vector<std::string>{names.x, names.y, names.color});
  bool moved = true;
  for (const std::string* n : {&names.x, &names.y, &names.color})
    if (dir.Occupied(*n)) moved = dir.MoveAside(*n, *n + ending) && moved;
  log.Warn(owner + ": " + problem + "; its stroke files are kept as *" + ending + " and " +
           (loaded ? "the strokes that fit are shown" : "the drawing starts empty"));
  return moved;
}

}  // namespace

void LoadStrokes(eng::DataDir& dir, eng::Log& log, const std::string& key, const std::string& owner,
                 StrokeLists lists) {
  lists.x.clear();
  lists.y.clear();
  lists.color.clear();
  StrokeFileNames names = FileNamesFor(key);
  FileRead x = ReadStrokeFile(dir, names.x), y = ReadStrokeFile(dir, names.y), c = ReadStrokeFile(dir, names.color);
  std::string problem;
  bool damaged = false;
  for (const FileRead* f : {&x, &y, &c}) {
    if (!f->present || f->problem.empty()) continue;
    if (problem.empty()) problem = f->problem;
    damaged |= !f->lists;
  }
  bool complete = x.lists && y.lists && c.lists;
  bool mended = false;
  if (complete && !damaged) {
    if (x.cut || y.cut || c.cut) {
      // The limits cut the lists at different strokes; keep what all three still hold.
      const size_t n = std::min({x.lists->size(), y.lists->size(), c.lists->size()});
      for (auto* l : {&*x.lists, &*y.lists, &*c.lists}) l->resize(n);
    }
    if (!KeepAgreedStrokes({*x.lists, *y.lists, *c.lists}))
      log.Warn(owner + ": the stroke files of " + key + " disagree; showing the " + std::to_string(x.lists->size()) +
               " strokes they agree on");
    mended = MendStrayPoints({*x.lists, *y.lists, *c.lists});
    if (mended && problem.empty()) problem = "the stroke files of " + key + " hold points no screen can draw";
  }
  const bool keptAside = !problem.empty() && KeepAside(dir, log, owner, names, problem, complete && !damaged);
  if (!complete || damaged) return;
  lists.x = std::move(*x.lists);
  lists.y = std::move(*y.lists);
  lists.color = std::move(*c.lists);
  // What is shown is what is kept: the files went aside (strokes over the limits,
  // points no screen can draw), so the strokes shown are written back now, not only
  // with the next stroke.
  if (keptAside) SaveStrokes(dir, key, lists);
}

namespace {

constexpr std::uintmax_t kMaxStrokeFileBytes = 64u << 20;

// One stroke file, read only: nullopt (with `problem` set unless it is missing).
std::optional<eng::FloatLists> ReadOnly(const std::filesystem::path& file, std::string* problem,
                                        std::filesystem::file_time_type* newest) {
  static constexpr eng::FloatListLimits kLimits{kMaxStrokes, kMaxPointsPerStroke, kMaxPoints};
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  const auto size = std::filesystem::file_size(file, ec);
  const auto time = std::filesystem::last_write_time(file, ec);
  if (!ec && time > *newest) *newest = time;
  std::ifstream in(file, std::ios::binary);
  if (ec || size > kMaxStrokeFileBytes || !in) {
    if (problem->empty()) *problem = file.filename().string() + " cannot be read";
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  bool cut = false;
  auto lists = eng::DecodeFloatLists(bytes, kLimits, &cut);
  if (!lists && problem->empty()) *problem = file.filename().string() + " is damaged";
  return lists;
}

}  // namespace

void ReadStrokes(const std::filesystem::path& root, const std::string& key, StrokeLists lists, std::string* problem,
                 std::filesystem::file_time_type* newest) {
  lists.x.clear();
  lists.y.clear();
  lists.color.clear();
  problem->clear();
  *newest = std::filesystem::file_time_type::min();
  const StrokeFileNames names = FileNamesFor(key);
  auto x = ReadOnly(root / names.x, problem, newest), y = ReadOnly(root / names.y, problem, newest),
       c = ReadOnly(root / names.color, problem, newest);
  if (!x || !y || !c) return;
  const size_t n = std::min({x->size(), y->size(), c->size()});  // the limits may cut them apart
  for (auto* l : {&*x, &*y, &*c}) l->resize(n);
  KeepAgreedStrokes({*x, *y, *c});
  MendStrayPoints({*x, *y, *c});
  lists.x = std::move(*x);
  lists.y = std::move(*y);
  lists.color = std::move(*c);
}

void DeleteStrokes(eng::DataDir& dir, const std::string& key) {
  StrokeFileNames names = FileNamesFor(key);
  SaveLoad::DeleteFile(dir, names.x);
  SaveLoad::DeleteFile(dir, names.y);
  SaveLoad::DeleteFile(dir, names.color);
}

}  // namespace strokes

#include "app/MonkeyChecks.h"

#include <any>
#include <cstdlib>
#include <optional>

#include "common/Enums.h"
#include "common/PaintingGameImageID.h"
#include "common/SettingsKeys.h"
#include "common/TracingProgress.h"
#include "engine/Engine.h"
#include "engine/FloatListCodec.h"
#include "engine/ImageOps.h"
#include "engine/Png.h"
#include "strokes/StrokeFiles.h"
#include "painting/FillFile.h"
#include "painting/PaintFillLayer.h"
#include "painting/PaintingGameDrawManager.h"
#include "tracing/DrawManager.h"
#include "tracing/TracingGuide.h"
#include "ui/Snapshot.h"

namespace {

std::vector<std::uint8_t> FileOrEmpty(eng::DataDir& dir, const std::string& name) {
  auto bytes = dir.ReadAll(name);
  return bytes ? *bytes : std::vector<std::uint8_t>();
}

// The drawing's three files hold exactly the lists in memory (no files for no
// strokes): as the game reads them, which includes what a failed write kept, and,
// for each file not kept unsaved, on the disk itself.
std::string CheckStrokeFiles(eng::DataDir& dir, const std::string& key, const strokes::StrokeLists& lists) {
  const strokes::StrokeFileNames names = strokes::FileNamesFor(key);
  const std::pair<const std::string*, const eng::FloatLists*> files[] = {
      {&names.x, &lists.x}, {&names.y, &lists.y}, {&names.color, &lists.color}};
  eng::Log quiet;
  quiet.SetEcho(false);
  eng::DataDir disk(dir.Root(), quiet, eng::DataDir::Temporaries::Keep);
  for (auto [name, list] : files) {
    const auto expected = eng::EncodeFloatLists(*list);
    for (eng::DataDir* d : {&dir, dir.IsUnsaved(*name) ? nullptr : &disk}) {
      if (!d) continue;
      auto held = FileOrEmpty(*d, *name);
      if (held.empty() && list->empty()) continue;
      if (held != expected)
        return *name + (d == &dir ? "" : " on disk") + " does not hold the " + std::to_string(list->size()) +
               " strokes drawn";
    }
  }
  return "";
}

// What the game reads of a file (a refused write kept in memory included, which
// the disk stores at a later save point) is `expected`: the file's name when not.
std::string FileDiffers(eng::DataDir& dir, const std::string& name, const std::vector<std::uint8_t>& expected) {
  return FileOrEmpty(dir, name) == expected ? "" : name;
}

// A page that fills in over several frames (14,400 points): 120 wavy strokes
// across the picture, in the world units the painting scene draws in.
void HeavyPage(eng::FloatLists& x, eng::FloatLists& y, eng::FloatLists& c) {
  for (int i = 0; i < 120; ++i) {
    std::vector<float> xs(120), ys(120);
    for (size_t j = 0; j < xs.size(); ++j)
      xs[j] = -10.f + 20.f * float(j) / 119.f, ys[j] = -7.f + 0.115f * float(i) + 0.3f * float(j % 4);
    x.push_back(xs), y.push_back(ys), c.push_back({float(i % 5) / 5.f, 0.3f + float(i % 3) * 0.2f, 0.8f});
  }
}

// With CC_MONKEY_NEAR_LIMITS set, a picture and a letter start a stroke or a few
// points short of what a drawing may hold, so the run draws into full pages, and
// every other picture starts with a page that fills in over several frames, so
// a way out soon after opening one tests the snapshot of a page still filling in.
void FillNearTheLimits(eng::Engine& e) {
  const char* near = std::getenv("CC_MONKEY_NEAR_LIMITS");
  if (!near || !*near) return;
  eng::FloatLists x, y, c;
  HeavyPage(x, y, c);
  for (std::int32_t id = PGID_1; id < PGID_MORE_TO_COME; ++id)
    if (id != PGID_2) strokes::SaveStrokes(e.data(), painting_items::ImageNameFor(id), {x, y, c});
  x.clear(), y.clear(), c.clear();
  for (std::uint32_t i = 0; i + 2 < strokes::kMaxStrokes; ++i) {  // apple: two strokes left
    x.push_back({float(i % 100) / 25.f - 2.f});
    y.push_back({float(i / 100) / 25.f - 2.f});
    c.push_back({0.2f, 0.5f, 0.9f});
  }
  strokes::SaveStrokes(e.data(), "apple", {x, y, c});
  x.clear(), y.clear(), c.clear();
  const std::uint32_t per = strokes::kMaxPoints / 50;
  for (int i = 0; i < 50; ++i) {  // AA: a few points left
    std::vector<float> xs(per - (i == 49 ? 20 : 0)), ys(xs.size());
    for (size_t j = 0; j < xs.size(); ++j) xs[j] = -3.f + 6.f * float(j) / float(xs.size()), ys[j] = -2.f + 0.08f * float(i);
    x.push_back(xs), y.push_back(ys), c.push_back({0.9f, 0.3f, 0.3f});
  }
  strokes::SaveStrokes(e.data(), "AA", {x, y, c});
}

// Both drawing scenes keep their stroke lists, and the stroke objects on screen per
// key, under the same names; `key` is the current drawing's file key.
template <class Manager, class MapKey>
std::string CheckDrawing(eng::Engine& e, Manager& dm, const std::string& key, const MapKey& mapKey) {
  if (std::string broken =
          CheckStrokeFiles(e.data(), key, {dm.DrawnLinesXposition, dm.DrawnLinesYposition, dm.DrawnLinesColor});
      !broken.empty())
    return broken;
  size_t shown = 0;
  if (auto it = dm.CharToLineRenderersMap.find(mapKey); it != dm.CharToLineRenderersMap.end())
    for (eng::ObjectId id : it->second) shown += e.world().Alive(id) && !e.world().Get(id)->destroyPending();
  if (shown == dm.DrawnLinesXposition.size()) return "";
  return std::to_string(shown) + " strokes on screen but " + std::to_string(dm.DrawnLinesXposition.size()) +
         " in the files of \"" + key + "\"";
}

// A scene built this frame reads its files when it starts, so only a started one is checked.
std::string CheckTracing(eng::Engine& e) {
  auto* dm = e.world().GetComponent<DrawManager>(e.world().Find("DrawManager"));
  if (!dm || !dm->started()) return "";
  std::string broken = CheckDrawing(e, *dm, DrawManager::StrokeFileKey(dm->CurrentCharacter), dm->CurrentCharacter);
  return broken.empty() ? "" : "tracing: " + broken;
}

// The guide's progress file, when there is one, is one the game can read back, and
// its demonstration and celebration each play at most once at a time.
std::string CheckTracingGuide(eng::Engine& e) {
  if (e.data().Occupied(tracing_progress::kFileName)) {
    auto bytes = e.data().ReadAll(tracing_progress::kFileName, tracing_progress::kMaxFileBytes);
    if (!bytes || !tracing_progress::Parse(*bytes)) return "tracing: the progress file does not read back";
  }
  // A character traced on this visit has its star, stored or kept while the disk refuses it.
  auto* guide = e.world().GetComponent<guide::TracingGuide>(e.world().Find("TracingGuide"));
  auto* dm = e.world().GetComponent<DrawManager>(e.world().Find("DrawManager"));
  if (guide && dm && guide->started() && guide->tracedThisVisit() &&
      !tracing_progress::Load(e.data(), e.log()).count(dm->CurrentCharacter))
    return "tracing: the star of the character just traced is not kept";
  int showing = 0, celebrating = 0;
  for (eng::ObjectId id : e.world().Snapshot()) {
    const eng::GameObject* o = e.world().Get(id);
    if (!o || o->destroyPending()) continue;
    showing += o->name() == "ShowMe";
    celebrating += o->name() == "Celebration";
  }
  if (showing > 1 || celebrating > 1) return "tracing: more than one demonstration or celebration at once";
  return "";
}

// The fill file holds exactly the fills in memory (no file for none), and each
// region shows the colour of its latest fill.
std::string CheckFills(eng::Engine& e, const PaintingGameDrawManager& dm) {
  auto* layer = e.world().GetComponent<PaintFillLayer>(dm.FillLayer);
  const painting::RegionMap* map = layer ? layer->map() : nullptr;
  const std::vector<std::uint8_t> made = dm.DrawnFills.empty() ? std::vector<std::uint8_t>()
                                                               : painting::EncodeFills(dm.DrawnFills, map ? map->checksum : 0);
  if (std::string apart = FileDiffers(e.data(), painting::FillFileName(dm.CurrentImage), made); !apart.empty())
    return apart + " does not hold the " + std::to_string(dm.DrawnFills.size()) + " fills made";
  if (!map) return "";
  std::vector<std::uint32_t> latest(map->regions + 1, 0);
  for (const painting::PaintFill& f : dm.DrawnFills)
    if (f.region < latest.size()) latest[f.region] = PaintFillLayer::ColourOf(f);
  for (std::uint32_t r = 1; r < latest.size(); ++r)
    if (layer->Shown(r) != latest[r]) return "region " + std::to_string(r) + " does not show its latest fill";
  return "";
}

std::string CheckPainting(eng::Engine& e) {
  auto* dm = e.world().GetComponent<PaintingGameDrawManager>(e.world().Find("PaintingGameDrawManager"));
  if (!dm || !dm->started()) return "";
  std::string broken = CheckDrawing(e, *dm, dm->CurrentImage, dm->CurrentImage);
  if (broken.empty()) broken = CheckFills(e, *dm);
  return broken.empty() ? "" : "painting: " + broken;
}

const char* const kPaintingScene = "PaintingGame";

// With CC_MONKEY_IMAGES set to a path and name start, a snapshot that is not the
// page is written as START-PICTURE.snapshot.png beside START-PICTURE.page.png, to
// look at; the words to add to the failure.
std::string KeepForLooking(const std::string& picture, const eng::Image& snapshot, const eng::Image& page) {
  const char* start = std::getenv("CC_MONKEY_IMAGES");
  if (!start || !*start) return "";
  const std::string base = std::string(start) + "-" + picture;
  for (auto [suffix, image] : {std::pair{".snapshot.png", &snapshot}, std::pair{".page.png", &page}}) {
    auto png = eng::EncodePng(*image);
    if (std::FILE* f = std::fopen((base + suffix).c_str(), "wb")) {
      std::fwrite(png.data(), 1, png.size(), f);
      std::fclose(f);
    }
  }
  return "; see " + base + ".{snapshot,page}.png";
}

// The picture last chosen, opened again from the data folder as the child would
// find it, with frames drawn until every stored stroke is in, and then the star
// effect that was in its snapshot burst again from the same seed and played as
// many frames: what its snapshot must show. The scene that was on screen comes
// back afterwards, built afresh (none when the checks end in the picture itself).
std::optional<eng::Image> ReopenedPage(eng::Engine& e, const std::string& back,
                                       const PaintingGameDrawManager::SnapshotStars& stars) {
  e.LoadSceneNow(kPaintingScene);
  eng::Image screen;
  // A page of the most strokes a drawing may hold fills in over some tens of frames.
  for (int frame = 0; frame == 0 || (e.linesStillToDraw() && frame < 600); ++frame) {
    e.RequestScreenshot([&screen](const eng::Image& shot) { screen = shot; });
    e.Frame(1.0f / 60.0f);
  }
  auto* dm = e.world().GetComponent<PaintingGameDrawManager>(e.world().Find("PaintingGameDrawManager"));
  if (dm && stars.shown) {
    dm->ReplayStars(stars);
    for (std::uint64_t frame = 0; frame < stars.frames; ++frame) {
      if (frame + 1 == stars.frames) e.RequestScreenshot([&screen](const eng::Image& shot) { screen = shot; });
      e.Frame(1.0f / 60.0f);
    }
  }
  std::optional<eng::Image> page;
  if (e.world().Find("MainImage") && !e.linesStillToDraw())
    page = eng::CropScreenRect(screen, PaintingGameDrawManager::SnapshotRect(e, e.world().Find("MainImage")));
  if (!back.empty()) e.LoadSceneNow(back);
  return page;
}

// The snapshot of the picture just left (or, at the end, sent to the background)
// is the page its files give back, strokes kept only in memory included, with the
// same stars: a stroke or fill missing, a page half drawn, stars other than those
// on screen, or an older snapshot all show as pixels apart.
std::string CheckSnapshotOfPageLeft(eng::Engine& e, const std::string& back,
                                    const PaintingGameDrawManager::SnapshotStars& stars) {
  const std::int32_t id = e.settings().GetInt(keys::PaintingGameImageId, keys::PaintingGameImageIdDefault);
  if (id == -1) return "";  // the empty page keeps no snapshot
  const std::string picture = painting_items::ImageNameFor(id);
  eng::Log quiet;
  quiet.SetEcho(false);
  auto snapshot = ui::LoadSnapshot(e.data(), quiet, picture);
  auto page = ReopenedPage(e, back, stars);
  if (!page) return "painting: \"" + picture + "\" does not open again whole";
  if (!snapshot) return "painting: no snapshot of \"" + picture + "\" after leaving it";
  const std::string apart = ui::SnapshotDifference(*snapshot, *page);
  if (apart.empty()) return "";
  // Stars are drawn from a picture kept at the largest size drawn so far, which the
  // run and the page reopened reached by different ways: a few of their soft edges
  // round apart. The end of a stroke, or stars other than those, is far more.
  constexpr std::size_t kStarEdgePixels = 24;
  if (stars.shown && snapshot->width == page->width && snapshot->height == page->height &&
      eng::CompareImages(*snapshot, *page, ui::kSnapshotTolerance).pixels <= kStarEdgePixels)
    return "";
  return "painting: the snapshot of \"" + picture + "\" is not the page left (" + apart + ")" +
         KeepForLooking(picture, *snapshot, *page);
}

std::string CheckWayOut(eng::Engine& e, const std::string& left) {
  if (left != kPaintingScene) return "";
  const std::string next = e.currentScene();  // a copy: the side trip changes the engine's
  // The scene left carries the stars of its snapshot past its end.
  std::any carried = e.TakeCarriedObject(PaintingGameDrawManager::kCarriedSnapshotStars);
  const auto* stars = std::any_cast<PaintingGameDrawManager::SnapshotStars>(&carried);
  return CheckSnapshotOfPageLeft(e, next, stars ? *stars : PaintingGameDrawManager::SnapshotStars{});
}

// A run that ends in a picture: the game goes to the background, which writes the
// snapshot without leaving, and comes back to the picture opened again.
std::string CheckEnd(eng::Engine& e) {
  if (e.currentScene() != kPaintingScene) return "";
  e.OnBackground();
  auto* dm = e.world().GetComponent<PaintingGameDrawManager>(e.world().Find("PaintingGameDrawManager"));
  const PaintingGameDrawManager::SnapshotStars stars = dm ? dm->snapshotStars() : PaintingGameDrawManager::SnapshotStars{};
  std::string broken = CheckSnapshotOfPageLeft(e, "", stars);
  e.OnForeground();
  return broken;
}

}  // namespace

eng::MonkeyRules GameMonkeyRules() {
  eng::MonkeyRules rules;
  rules.noBackScenes = {Enums::ToString(Enums::SceneName::MenuScreen)};
  rules.prepare = FillNearTheLimits;
  rules.checkWayOut = CheckWayOut;
  rules.checkEnd = CheckEnd;
  rules.check = [](eng::Engine& e) {
    std::string broken = CheckTracing(e);
    if (broken.empty()) broken = CheckTracingGuide(e);
    return broken.empty() ? CheckPainting(e) : broken;
  };
  return rules;
}

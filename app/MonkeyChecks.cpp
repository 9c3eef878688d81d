#include "app/MonkeyChecks.h"

#include "common/Enums.h"
#include "common/TracingProgress.h"
#include "engine/Engine.h"
#include "engine/FloatListCodec.h"
#include "strokes/StrokeFiles.h"
#include "painting/FillFile.h"
#include "painting/PaintFillLayer.h"
#include "painting/PaintingGameDrawManager.h"
#include "tracing/DrawManager.h"

namespace {

std::vector<std::uint8_t> FileOrEmpty(eng::DataDir& dir, const std::string& name) {
  auto bytes = dir.ReadAll(name);
  return bytes ? *bytes : std::vector<std::uint8_t>();
}

// The drawing's three files hold exactly the lists in memory (no files for no strokes).
std::string CheckStrokeFiles(eng::DataDir& dir, const std::string& key, const strokes::StrokeLists& lists) {
  const strokes::StrokeFileNames names = strokes::FileNamesFor(key);
  const std::pair<const std::string*, const eng::FloatLists*> files[] = {
      {&names.x, &lists.x}, {&names.y, &lists.y}, {&names.color, &lists.color}};
  for (auto [name, list] : files) {
    auto onDisk = FileOrEmpty(dir, *name);
    if (onDisk.empty() && list->empty()) continue;
    if (onDisk != eng::EncodeFloatLists(*list))
      return *name + " does not hold the " + std::to_string(list->size()) + " strokes drawn";
  }
  return "";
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
  if (e.data().Exists(tracing_progress::kFileName)) {
    auto bytes = e.data().ReadAll(tracing_progress::kFileName, tracing_progress::kMaxFileBytes);
    if (!bytes || !tracing_progress::Parse(*bytes)) return "tracing: the progress file does not read back";
  }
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
  auto onDisk = FileOrEmpty(e.data(), painting::FillFileName(dm.CurrentImage));
  const bool same = dm.DrawnFills.empty() ? onDisk.empty()
                                          : onDisk == painting::EncodeFills(dm.DrawnFills, map ? map->checksum : 0);
  if (!same) return "the fill file does not hold the " + std::to_string(dm.DrawnFills.size()) + " fills made";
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

}  // namespace

eng::MonkeyRules GameMonkeyRules() {
  eng::MonkeyRules rules;
  rules.noBackScenes = {Enums::ToString(Enums::SceneName::MenuScreen)};
  rules.check = [](eng::Engine& e) {
    std::string broken = CheckTracing(e);
    if (broken.empty()) broken = CheckTracingGuide(e);
    return broken.empty() ? CheckPainting(e) : broken;
  };
  return rules;
}

// Stroke capture and the star effect: a drag that begins on the picture becomes
// one stroke; lifting the finger records it and rewrites the picture's files.
#include "painting/PaintingGameDrawManager.h"

#include "common/PaintingGameImageID.h"
#include "common/SettingsKeys.h"
#include "engine/Engine.h"
#include "engine/ParticleSystem.h"
#include "painting/FullPageCue.h"
#include "painting/PaintingGameUICanvasScript.h"
#include "strokes/DrawLine.h"
#include "strokes/Palette.h"
#include "strokes/StarEffect.h"
#include "strokes/StrokeCapture.h"

void PaintingGameDrawManager::Start() {
  LocalMouseDown = false;
  CharToLineRenderersMap.clear();
  std::int32_t id = engine().settings().GetInt(keys::PaintingGameImageId, keys::PaintingGameImageIdDefault);
  CurrentImage = id == -1 ? "" : painting_items::ImageNameFor(id, &engine().log());
  ColorSelected = strokes::kFirstStrokeColor;
  LoadLineRenderersFromFile();
  LoadRegions();
  LoadFills();
  TakeCarried();
}

void PaintingGameDrawManager::Update() {
  if (show) strokes::ThinStars(engine(), newParticleSystem);
  // Every press and release of the frame in turn: quick dabs are strokes of their own.
  for (const eng::InputEvent& change : engine().input().pointerChanges()) {
    const bool inArea = strokes::PointIn(engine(), DrawArea, change.pos);
    if (change.kind == eng::InputKind::PointerDown) {
      if (!inArea) continue;
      if (FillChosen) fillPress_ = true, fillPressAt_ = change.pos;
      else BeginStroke(change.pos);
      continue;
    }
    if (fillPress_) {
      TrackFillTap(change.pos, true);
      continue;
    }
    if (!LocalMouseDown) continue;
    // The star test comes before the stroke's end, while the stroke still counts as running.
    if (inArea)
      showParticleEffect(PaintingGameUICanvasScript::brushNo,
                         engine().camera().ScreenToWorldPoint({change.pos.x, change.pos.y, 0}));
    EndStroke();
  }
  if (fillPress_) TrackFillTap(engine().input().pointerPosition(), false);
  WatchStrokeLimit();
}

// A stroke that reaches the most points a drawing may hold ends there, with the
// finger still down: the cue shows where it stopped.
void PaintingGameDrawManager::WatchStrokeLimit() {
  if (!LocalMouseDown || cutShown_) return;
  auto* dl = engine().world().GetComponent<DrawLine>(CurrentLine);
  if (!dl || !dl->HasLineEnded || dl->maxPoints >= strokes::kMaxPointsPerStroke ||
      dl->pointsList.size() < dl->maxPoints)
    return;
  cutShown_ = true;
  ShowPageFull(engine().input().pointerPosition(), "points");
}

void PaintingGameDrawManager::ShowPageFull(eng::Vec2 at, const char* what) {
  if (auto* cue = engine().world().GetComponent<FullPageCue>(FullPageMark)) cue->ShowAt(at);
  if (fullSaid_) return;
  fullSaid_ = true;
  engine().log().Line(std::string("PaintingGameDrawManager: the page of \"") + CurrentImage + "\" holds the most " +
                      what + " a picture keeps; nothing more is painted on it");
}

void PaintingGameDrawManager::BeginStroke(eng::Vec2 press) {
  const std::size_t room = strokes::PointsLeft(Lists());
  if (room == 0) {
    // The page holds all a drawing may: no stroke begins, and the press gets the
    // full page's cue instead of paint that would not stay.
    ShowPageFull(press, DrawnLinesXposition.size() >= strokes::kMaxStrokes ? "strokes" : "points");
    return;
  }
  cutShown_ = false;
  CurrentLine = strokes::BeginStroke(engine(), DrawLinePrefab, DrawArea, "tempLine", ColorSelected, press, room);
  if (!CurrentLine) return;
  LocalMouseDown = true;
  engine().log().Line("Touched Started");
}

void PaintingGameDrawManager::OnSavePoint(SavePoint why) {
  if (LocalMouseDown) EndStroke();  // as if the finger had lifted
  if (why == SavePoint::SceneChange) engine().CarryObject(kCarriedSnapshotStars, snapshotStars_);
  // Stopping, or perhaps stopped in the background: the grid shows this page.
  if (why == SavePoint::Quit || why == SavePoint::Background) TakeSnapshot(CurrentImage);
}

void PaintingGameDrawManager::EndStroke() {
  engine().log().Line("Touched Ended.");
  LocalMouseDown = false;
  if (!strokes::EndStroke(engine(), CurrentLine, CurrentLineXpositions, CurrentLineYpositions)) return;
  // The colour kept is the one chosen when the finger lifts.
  strokes::AppendStroke(Lists(), CurrentLineXpositions, CurrentLineYpositions, ColorSelected);
  CharToLineRenderersMap[CurrentImage].push_back(CurrentLine);
  history_->Painted();
  SavePointsListToFile();
}

void PaintingGameDrawManager::ChangeColor(eng::Color newColor) { ColorSelected = newColor; }

void PaintingGameDrawManager::OnColorChanged(eng::ObjectId go) { strokes::TakeBrushColour(engine(), go, ColorSelected); }

void PaintingGameDrawManager::showParticleEffect(std::int32_t i, eng::Vec3 pos, std::uint64_t seed) {
  engine().StopAllCoroutines(*this);  // drops the removal of the star effect before
  newParticleSystem = strokes::BurstStars(engine(), StarPartciles, paticleMaterial, i, pos);
  show = true;
  if (!seed) seed = engine().random().Next() | 1u;
  stars_ = {true, pos, i, seed, 0};
  burstFrame_ = engine().frameCount();
  if (auto* ps = engine().world().GetComponent<eng::ParticleSystem>(newParticleSystem)) {
    ps->sortingLayerName = "Layer3";
    ps->sortingOrder = 10;
    ps->seed = seed;
  }
  engine().StartCoroutine(*this, WaitAndPrint(ParticleEffectTimer));
}

void PaintingGameDrawManager::ReplayStars(const SnapshotStars& stars) {
  if (stars.shown) showParticleEffect(stars.brush, stars.pos, stars.seed);
}

eng::Task PaintingGameDrawManager::WaitAndPrint(float waitTime) {
  co_await eng::WaitSeconds(waitTime);
  show = false;
  engine().world().Destroy(newParticleSystem);
}

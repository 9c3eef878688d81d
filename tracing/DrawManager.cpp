// Stroke capture: a drag that begins inside the drawing area becomes one stroke
// object; lifting the finger records it and writes the character's files.
#include "tracing/DrawManager.h"

#include "engine/Engine.h"
#include "engine/LineRenderer.h"
#include "strokes/StarEffect.h"
#include "strokes/StrokeCapture.h"
#include "tracing/LetterLayout.h"
#include "tracing/TraceGameUICanvasScript.h"
#include "ui/FullPageCue.h"

void DrawManager::Update() {
  if (show) strokes::ThinStars(engine(), newParticleSystem);  // thins it out until it is removed
  // Every press and release of the frame in turn: quick dabs are strokes of their own.
  for (const eng::InputEvent& change : engine().input().pointerChanges()) {
    const bool inArea = strokes::PointIn(engine(), DrawArea, change.pos);
    if (change.kind == eng::InputKind::PointerDown) {
      if (inArea) BeginStroke(change.pos);
      continue;
    }
    if (!LocalMouseDown) continue;
    if (inArea) ShowStarsAt(change.pos);
    EndStroke();
  }
  WatchStrokeLimit();
}

// A stroke that reaches the most points a drawing may hold ends there, with the
// finger still down: the cue shows where it stopped.
void DrawManager::WatchStrokeLimit() {
  if (!LocalMouseDown || cutShown_ || !strokes::RanOutOfRoom(engine(), CurrentLine)) return;
  cutShown_ = true;
  ShowPageFull(engine().input().pointerPosition(), "points");
}

void DrawManager::ShowPageFull(eng::Vec2 at, const char* what) {
  auto* cue = engine().world().GetComponent<FullPageCue>(FullPageMark);
  if (!cue) return;
  const std::string name = letters::ToText(CurrentCharacter);
  cue->Answer(at, StrokeFileKey(CurrentCharacter),
              "DrawManager: the page of \"" + name + "\" holds the most " + what +
                  " a drawing keeps; nothing more is traced on it");
}

void DrawManager::ShowStarsAt(eng::Vec2 screen) {
  showParticleEffect(TraceGameUICanvasScript::brushNo, engine().camera().ScreenToWorldPoint({screen.x, screen.y, 0}));
}

void DrawManager::BeginStroke(eng::Vec2 press) {
  const std::size_t room = strokes::PointsLeft(Lists());
  if (room == 0) {
    // The character holds all a drawing may: no stroke begins, and the press gets
    // the full page's cue instead of a line that would not stay.
    ShowPageFull(press, DrawnLinesXposition.size() >= strokes::kMaxStrokes ? "strokes" : "points");
    return;
  }
  cutShown_ = false;
  CurrentLine = strokes::BeginStroke(engine(), DrawLinePrefab, DrawArea, letters::ToText(CurrentCharacter) + "Line",
                                     ColorSelected, press, room);
  if (CurrentLine) LocalMouseDown = true;
}

void DrawManager::OnSavePoint(SavePoint) {
  if (LocalMouseDown) EndStroke();  // as if the finger had lifted
}

void DrawManager::EndStroke() {
  LocalMouseDown = false;
  if (!strokes::EndStroke(engine(), CurrentLine, CurrentLineXpositions, CurrentLineYpositions)) return;
  if (CurrentLineXpositions.empty()) {
    // A tap too quick to leave a point draws nothing; keeping it would only
    // add an empty stroke to the files.
    engine().world().Destroy(CurrentLine);
    return;
  }
  strokes::AppendStroke(Lists(), CurrentLineXpositions, CurrentLineYpositions, ColorSelected);
  CharToLineRenderersMap[CurrentCharacter].push_back(CurrentLine);
  SavePointsListToFile();
}

void DrawManager::ChangeColor(eng::Color newColor) { ColorSelected = newColor; }

void DrawManager::OnColorChanged(eng::ObjectId go) { strokes::TakeBrushColour(engine(), go, ColorSelected); }

void DrawManager::DestroyLineRenderersForCurrentCharacter() {
  engine().log().Line("DrawManager DestroyLineRenderersForCurrentCharacter");
  DropStrokeInProgress();
  auto it = CharToLineRenderersMap.find(CurrentCharacter);
  if (it == CharToLineRenderersMap.end()) return;
  for (eng::ObjectId id : it->second) engine().world().Destroy(id);
  CharToLineRenderersMap.erase(it);  // the map only ever lists strokes on screen
}

// A stroke still following the finger belongs to the character it was started
// on; once that character leaves the board it is dropped, so the lift can never
// write it into the files of the next one.
void DrawManager::DropStrokeInProgress() {
  if (!LocalMouseDown) return;
  LocalMouseDown = false;
  engine().world().Destroy(CurrentLine);
  CurrentLine = {};
}

void DrawManager::ResetLines() {
  auto it = CharToLineRenderersMap.find(CurrentCharacter);
  if (it != CharToLineRenderersMap.end()) {
    DrawnLinesXposition.clear();
    DrawnLinesYposition.clear();
    DrawnLinesColor.clear();
    // One write of the empty set, then the files go; should the delete fail,
    // the character still reads as empty.
    SavePointsListToFile();
    for (eng::ObjectId id : it->second) engine().world().Destroy(id);
    CharToLineRenderersMap.erase(it);
  }
  DeleteFilesForCurrentCharacter();
}

void DrawManager::showParticleEffect(std::int32_t i, eng::Vec3 pos) {
  engine().StopAllCoroutines(*this);
  newParticleSystem = strokes::BurstStars(engine(), StarPartciles, paticleMaterial, i, pos);
  show = true;
  engine().StartCoroutine(*this, WaitAndKill(ParticleEffectTimer));
}

eng::Task DrawManager::WaitAndKill(float waitTime) {
  co_await eng::WaitSeconds(waitTime);
  show = false;
  engine().world().Destroy(newParticleSystem);
}

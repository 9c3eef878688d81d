// Stroke capture: a drag that begins inside the drawing area becomes one stroke
// object; lifting the finger records it and writes the character's files.
#include "tracing/DrawManager.h"

#include "engine/Engine.h"
#include "engine/LineRenderer.h"
#include "strokes/StarEffect.h"
#include "strokes/StrokeCapture.h"
#include "tracing/LetterLayout.h"
#include "tracing/TraceGameUICanvasScript.h"

void DrawManager::Update() {
  const eng::Input& in = engine().input();
  if (show) strokes::ThinStars(engine(), newParticleSystem);  // thins it out until it is removed
  if (in.pointerUp() && LocalMouseDown && PointerInDrawArea()) {
    eng::Vec2 p = in.pointerPosition();
    showParticleEffect(TraceGameUICanvasScript::brushNo, engine().camera().ScreenToWorldPoint({p.x, p.y, 0}));
  }
  if (in.pointerDown() && PointerInDrawArea()) BeginStroke();
  if (in.pointerUp() && LocalMouseDown) EndStroke();
}

bool DrawManager::PointerInDrawArea() { return strokes::PointerIn(engine(), DrawArea); }

void DrawManager::BeginStroke() {
  CurrentLine = strokes::BeginStroke(engine(), DrawLinePrefab, DrawArea, letters::ToText(CurrentCharacter) + "Line",
                                     ColorSelected);
  if (CurrentLine) LocalMouseDown = true;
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

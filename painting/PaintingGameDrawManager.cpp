// Stroke capture and the star effect: a drag that begins on the picture becomes
// one stroke; lifting the finger records it and rewrites the picture's files.
#include "painting/PaintingGameDrawManager.h"

#include "common/PaintingGameImageID.h"
#include "common/SettingsKeys.h"
#include "engine/Engine.h"
#include "engine/ParticleSystem.h"
#include "painting/PaintingGameUICanvasScript.h"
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
  const eng::Input& in = engine().input();
  if (show) strokes::ThinStars(engine(), newParticleSystem);
  // The star test comes before the stroke's end, while the stroke still counts as running.
  if (in.pointerUp() && LocalMouseDown && PointerInDrawArea()) {
    eng::Vec2 p = in.pointerPosition();
    showParticleEffect(PaintingGameUICanvasScript::brushNo, engine().camera().ScreenToWorldPoint({p.x, p.y, 0}));
  }
  if (in.pointerDown() && PointerInDrawArea()) {
    if (FillChosen) fillPress_ = true, fillPressAt_ = in.pointerPosition();
    else BeginStroke();
  }
  if (fillPress_) TrackFillTap();
  if (in.pointerUp() && LocalMouseDown) EndStroke();
}

bool PaintingGameDrawManager::PointerInDrawArea() { return strokes::PointerIn(engine(), DrawArea); }

void PaintingGameDrawManager::BeginStroke() {
  CurrentLine = strokes::BeginStroke(engine(), DrawLinePrefab, DrawArea, "tempLine", ColorSelected);
  if (!CurrentLine) return;
  LocalMouseDown = true;
  engine().log().Line("Touched Started");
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

void PaintingGameDrawManager::showParticleEffect(std::int32_t i, eng::Vec3 pos) {
  engine().StopAllCoroutines(*this);  // drops the removal of the star effect before
  newParticleSystem = strokes::BurstStars(engine(), StarPartciles, paticleMaterial, i, pos);
  show = true;
  if (auto* ps = engine().world().GetComponent<eng::ParticleSystem>(newParticleSystem)) {
    ps->sortingLayerName = "Layer3";
    ps->sortingOrder = 10;
  }
  engine().StartCoroutine(*this, WaitAndPrint(ParticleEffectTimer));
}

eng::Task PaintingGameDrawManager::WaitAndPrint(float waitTime) {
  co_await eng::WaitSeconds(waitTime);
  show = false;
  engine().world().Destroy(newParticleSystem);
}

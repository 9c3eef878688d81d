#pragma once
// The tracing toolbar: fourteen pencils, the main pencil picture, and the reset,
// previous, next, sound and case buttons, all acting on the scene's DrawManager.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Sprite.h"
#include "strokes/BrushHandlers.h"

class TraceGameUICanvasScript : public eng::Component, public BrushHandlers<TraceGameUICanvasScript> {
  CC_COMPONENT(TraceGameUICanvasScript)
 public:
  eng::ObjectId MainGameDrawManager;  // the object carrying the scene's DrawManager
  eng::Color Brush1Color, Brush2Color, Brush3Color, Brush4Color, Brush5Color, Brush6Color, Brush7Color,
      Brush8Color, Brush9Color, Brush10Color, Brush11Color, Brush12Color, Brush13Color, Brush14Color;
  std::array<eng::ObjectId, 14> PaintBrushes{};  // pencil 1 at index 0
  int PencilsPerRow = 14;  // 7 where the screen holds the pencils in two rows
  std::vector<eng::Sprite> NewPaintPencil;       // at least 8 main pencil pictures
  eng::ObjectId MainPencil;
  // The chosen pencil counted from 0; the star effect takes its material by it.
  static std::int32_t brushNo;

  void Start() override { OnClickedBrush1(); }


  void OnResetButtonClicked();
  void OnPrevButtonClicked();
  void OnFwdButtonClicked();
  void OnSoundButtonClicked();
  void OnChangeCaseButtonClicked();


 private:
  friend class BrushHandlers<TraceGameUICanvasScript>;
  void ChooseBrush(int n);
  class DrawManager* Manager() const;
};

#pragma once
// The painting toolbar: shows the chosen picture, applies the fourteen brushes
// to the drawing manager, resets and redraws the picture, plays its sound, and
// on every way out starts the snapshot, on this object, in the frame in which it
// asks for the next scene.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Sprite.h"
#include "strokes/BrushHandlers.h"

class PaintingGameDrawManager;

class PaintingGameUICanvasScript : public eng::Component, public BrushHandlers<PaintingGameUICanvasScript> {
  CC_COMPONENT(PaintingGameUICanvasScript)
 public:
  eng::ObjectId PaintingGameDrawManager;  // the object carrying the scene's drawing manager
  eng::Color Brush1Color, Brush2Color, Brush3Color, Brush4Color, Brush5Color, Brush6Color, Brush7Color,
      Brush8Color, Brush9Color, Brush10Color, Brush11Color, Brush12Color, Brush13Color, Brush14Color;
  eng::ObjectId ImgMain;                      // shows the chosen picture
  eng::ObjectId Star;                         // shows the chosen brush's star
  // The brushes' pictures (the pots the marker raises and moves; each brush's own
  // object is its tap cell, which stays put), brush 1 at index 0.
  std::array<eng::ObjectId, 14> PaintBrushes{};
  std::vector<eng::Sprite> NewPaintBrushes;   // large brush pictures; 0 to 7 are used
  eng::ObjectId MainBrush;                    // the large brush picture
  eng::ObjectId FillChosenMark;               // shown around the fill button while filling
  std::vector<eng::Sprite> Stars;             // one star per brush
  std::vector<eng::ClipId> clips;             // one per picture: entry k is picture k + 1
  // The chosen brush counted from 0; the star effect takes its material by it.
  static std::int32_t brushNo;

  void Start() override;
  void Update() override;
  void OnRelayout(std::map<std::string, int>& carry) override;

  // The ways out, each with its snapshot.
  void Home();
  void OnPrevButtonClicked();
  void loadHome();

  void OnResetButtonClicked();
  void OnFwdButtonClicked();
  void OnUndoButtonClicked();
  void OnRedoButtonClicked();
  // Switches between filling and painting; a brush keeps the tool that is chosen.
  void OnFillButtonClicked();
  void OnChangeCaseButtonClicked() {}
  // Plays the picture's sound on `SketchAudio` (an object with a sound source).
  void PlaySound(eng::ObjectId SketchAudio);

  // Brush1Color ... Brush14Color from a palette; alpha is always 1.
  void SetBrushColours(const std::array<eng::Color, 14>& palette);
  const std::string& pictureName() const { return strFilename; }
  CC_HANDLES(PaintingGameDrawManager, ImgMain, Star, PaintBrushes, MainBrush, FillChosenMark)


 private:
  friend class BrushHandlers<PaintingGameUICanvasScript>;
  void ChooseBrush(int n);
  void ShowPicture();
  void ShowTool();
  void StartSnapshot();
  class PaintingGameDrawManager* Manager() const;

  std::string strFilename;  // the picture on screen; empty on the empty page
  int chosen_ = 1;          // the brush chosen, 1 to 14
};

#pragma once
// One cell of the picture grid: a picture, its identifier and its spoken name.
#include "common/PaintingGameImageID.h"
#include "engine/AudioDevice.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class PaintingGameImageButtonScript : public eng::Component {
  CC_COMPONENT(PaintingGameImageButtonScript)
 public:
  PaintingGameImageID ImageId = PGID_EMPTY;
  eng::ObjectId PaintingGameMenuPanelScript;  // object of the grid
  eng::ObjectId Image;                        // child that shows the picture through a raw image
  eng::ClipId ImageAudio = 0;

  // Bound to the cell's button.
  void OnPaintingGameMenuButtonClicked();
  CC_HANDLES(PaintingGameMenuPanelScript, Image)

 private:
  void RememberPictureSound();
};

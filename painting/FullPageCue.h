#pragma once
// The answer to a press on a page that holds all a drawing may (the most strokes,
// points or fills a picture keeps): a ring that swells and fades where the finger
// went down, so the child sees the press was felt and that nothing more goes on
// this page. Its object stays hidden between cues.
#include "engine/Component.h"
#include "engine/Math.h"

class FullPageCue : public eng::Component {
  CC_COMPONENT(FullPageCue)
 public:
  float life = 0.8f;  // seconds from showing to gone

  // Shows the ring afresh around a screen point (pixels, bottom-left origin) of a
  // canvas counted in pixels.
  void ShowAt(eng::Vec2 screen);
  bool Showing() const { return age_ >= 0; }
  void Update() override;

 private:
  float age_ = -1;
};

#pragma once
// The answer to a press on a page that holds all a drawing may (the most strokes,
// points or fills a picture or a letter keeps): a ring that swells and fades where
// the finger went down, so the child sees the press was felt and that nothing more
// goes on this page, and one log line a visit for each full page. Its object stays
// hidden between cues. Both drawing scenes use it.
#include <set>
#include <string>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

class FullPageCue : public eng::Component {
  CC_COMPONENT(FullPageCue)
 public:
  float life = 0.8f;  // seconds from showing to gone

  // Shows the ring afresh around a screen point (pixels, bottom-left origin). The
  // cue's object is a child of a root canvas, anchored at its bottom-left corner.
  void ShowAt(eng::Vec2 screen);
  // The ring at `screen`, and `line` in the log the first time this visit that
  // the page called `page` answers a press so.
  void Answer(eng::Vec2 screen, const std::string& page, const std::string& line);
  bool Showing() const { return age_ >= 0; }
  void Update() override;

 private:
  float age_ = -1;
  std::set<std::string> said_;  // the pages logged as full this visit
};

namespace ui {

// A ring in `color` filling a square of `side` pixels (from 80 % to 98 % of its
// half side), smoothed at both edges.
eng::Sprite Ring(eng::Engine& e, int side, eng::Color color);

// The cue's object under `canvas` (a root canvas), hidden, its ring `sidePx`
// pixels across in the full page's orange.
eng::GameObject& MakeFullPageCue(eng::Engine& e, eng::ObjectId canvas, float sidePx);

}  // namespace ui

#pragma once
// Shows the way on the tracing scene's letter, on top of drawing as it is (the draw
// manager, its strokes, files and star effect do not know it is there):
//  - start dots ("StartDot1", ...) and direction arrows for the current character's
//    strokes, under the child's strokes;
//  - a demonstration ("ShowMe") when a character opens, and again when the child
//    taps the letter card; any touch on the board stops it at once;
//  - after each lift, the forgiving check of the strokes drawn in this visit (the
//    character's strokes from earlier visits are shown but do not count), and once
//    per visit, when the letter is traced, a celebration ("Celebration") and a star
//    in the progress file for the tracing menu.
// A visit is a character (in its case) opened: from the menu, by next, previous or
// the case button. The scene built again for a new window size is the same visit.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "tracing/TraceCheck.h"

class DrawManager;

namespace guide {

class TracingGuide : public eng::Component {
  CC_COMPONENT(TracingGuide)
 public:
  eng::ObjectId DrawManagerObject;
  eng::ObjectId Frame;  // over the letter picture, above the strokes (the demonstration, the celebration)
  eng::ClipId ShowMeClip = 0, CheerClip = 0;

  void Start() override;
  void Update() override;
  void OnRelayout(std::map<std::string, int>& carry) override;

  // Bound to the letter card: the demonstration again, from its start.
  void ReplayShowMe();
  void StopShowMe();

  bool tracedThisVisit() const { return celebrated_; }
  const TraceCheck* check() const { return check_ ? &*check_ : nullptr; }
  CC_HANDLES(DrawManagerObject, Frame, marks_, showMe_, celebration_)

 private:
  DrawManager* Manager() const;
  void BeginVisit(DrawManager& dm, bool playShowMe);
  bool TakeCarriedVisit(DrawManager& dm);
  void ShowMarks(DrawManager& dm);
  void CheckNewStrokes(DrawManager& dm);
  void ShowTracedStrokes();
  void Celebrate(DrawManager& dm);
  void PlaceFrame(DrawManager& dm);

  char16_t character_ = 0;
  size_t base_ = 0;       // strokes of the character before this visit
  size_t checked_ = 0;    // strokes given to the check so far
  bool celebrated_ = false;
  std::optional<TraceCheck> check_;
  eng::ObjectId marks_, showMe_, celebration_;
  std::vector<ModelPoint> scratch_;
};

}  // namespace guide

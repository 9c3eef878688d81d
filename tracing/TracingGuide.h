#pragma once
// Shows the way on the tracing scene's letter, on top of drawing as it is (the draw
// manager, its strokes, files and star effect do not know it is there):
//  - start dots ("StartDot1", ...) and direction arrows for the current character's
//    strokes, under the child's strokes;
//  - a demonstration ("ShowMe") when a character opens, and again when the child
//    taps the letter card; any touch on the board stops it at once;
//  - after each lift, the check of the strokes drawn in this visit (the character's
//    strokes from earlier visits are shown but do not count), and once per visit,
//    when the letter is traced, a celebration ("Celebration") and a star in the
//    progress file for the tracing menu;
//  - when a stroke misses the letter, a nudge, never a failure sound: the start dot
//    of the next stroke still to trace pulses, and after two misses in a row the
//    demonstration plays once more.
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
  // The start dot pulsing now ("StartDot2", ...), or "" when none is.
  std::string pulsingDot() const;
  static constexpr float kPulseSeconds = 1.2f;  // three beats
  static constexpr float kPulseGrowth = 0.35f;  // the dot grows by a third at each beat
  const TraceCheck* check() const { return check_ ? &*check_ : nullptr; }
  CC_HANDLES(DrawManagerObject, Frame, marks_, showMe_, celebration_, pulse_)

 private:
  DrawManager* Manager() const;
  void BeginVisit(DrawManager& dm, bool playShowMe);
  bool TakeCarriedVisit(DrawManager& dm);
  void ShowMarks(DrawManager& dm);
  void CheckNewStrokes(DrawManager& dm);
  void ShowTracedStrokes();
  void Celebrate(DrawManager& dm);
  void Nudge();
  void PulseDot(size_t stroke);
  void StepPulse();
  void StopPulse();
  void PlaceFrame(DrawManager& dm);

  char16_t character_ = 0;
  size_t base_ = 0;       // strokes of the character before this visit
  size_t checked_ = 0;    // strokes given to the check so far
  bool celebrated_ = false;
  int missesInARow_ = 0;
  float pulseTime_ = 0;
  std::optional<TraceCheck> check_;
  eng::ObjectId marks_, showMe_, celebration_, pulse_;
  std::vector<ModelPoint> scratch_;
};

}  // namespace guide

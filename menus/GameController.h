#pragma once
// The snapping carousel of the tracing menu: a horizontal strip of item buttons
// in a scroll area. Every frame it finds the item nearest the centre marker, pulls
// the strip towards the place where that item sits exactly on the marker, grows
// the centred item and shrinks the others. Scrolling (and its inertia) is only
// allowed while the strip lies within [rightOffset, leftOffset]. The object's name
// picks where the centred index is remembered for the rest of the run:
// "GameController" (letters) or "GameControllerNumbers" (digits).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class World;
}

class GameController : public eng::Component {
  CC_COMPONENT(GameController)
 public:
  float leftOffset = 0;          // largest allowed local x of the strip
  float rightOffset = 0;         // smallest allowed local x of the strip
  eng::ObjectId m_panel;         // the scroll area (carries the eng::ScrollRect)
  eng::ObjectId m_srcollPanel;   // the strip, whose local x is held to the bounds
  eng::ObjectId ScrollPanelRect; // the strip's rectangle, moved when restoring and snapping
  std::vector<eng::ObjectId> bttn;  // the items in strip order, evenly spaced
  eng::ObjectId center;          // the centre marker
  std::vector<float> distance;   // per item, horizontal world distance to the marker
  bool dragging = false;
  std::int32_t bttnDistance = 0; // item spacing, in anchored units
  std::int32_t minButtonNum = 0; // the centred item

  void Start() override;
  void Update() override;
  CC_HANDLES(m_panel, m_srcollPanel, ScrollPanelRect, bttn, center)

  // Bound to the scroll area's begin-drag and end-drag events.
  void StartDrag();
  void EndDrag();
  // One frame's step of the strip towards the anchored x `position`.
  void LerpToBttn(std::int32_t position);
  // One frame's growth (or shrinking) of an item.
  void increaseScale(eng::ObjectId item);
  void decreaseScale(eng::ObjectId item);

 private:
  std::int32_t* RememberedIndex() const;
  void KeepScrollingInBounds();
  void PickCentredItem();
  void StepScale(eng::ObjectId item, float direction);
};

// Shared by both carousels.
namespace carousel {
// |anchored x of item 1 - anchored x of item 0|, truncated; 0 when either is gone.
std::int32_t ItemSpacing(const eng::World& world, eng::ObjectId first, eng::ObjectId second);
// Horizontal world distance from the marker to every item; an item that is gone
// counts as infinitely far, so it is never centred.
void MeasureDistances(const eng::World& world, eng::ObjectId center, std::span<const eng::ObjectId> items,
                      std::vector<float>& distance);
// The scroll area's horizontal scrolling and inertia follow `inBounds`. True when
// they were switched.
bool FollowBounds(eng::World& world, eng::ObjectId scrollArea, bool inBounds);
}  // namespace carousel

#pragma once
// The painting menu's carousel over the grid's 27 columns. Within its bounds the
// strip glides freely with inertia; when it has run past them and the finger is
// off, it is pulled towards the centred column for one second at a time. Columns
// 0, 25 and 26 (the empty page's column and the last two) are never centred.
// The centred column is remembered for the run in MyGlobals.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

class GameControllerPaint : public eng::Component {
  CC_COMPONENT(GameControllerPaint)
 public:
  std::int32_t leftOffset = 0;    // largest allowed local x of the strip
  std::int32_t rightOffset = 0;   // smallest allowed local x; worked out at start
  eng::ObjectId m_panel;          // the scroll area (carries the eng::ScrollRect)
  eng::ObjectId m_srcollPanel;    // the strip
  eng::ObjectId ScrollPanelRect;  // the strip's rectangle
  std::vector<eng::ObjectId> bttn;  // taken from MyGlobals::ButtonsArray at start
  eng::ObjectId center;           // the centre marker
  std::vector<float> distance;
  bool dragging = false;
  std::int32_t bttnDistance = 0;
  std::int32_t minButtonNum = 0;
  bool canCallLerp = false;       // a pull-back is under way
  bool canCallMethod = false;     // the DelayMethod that ends it is pending

  static constexpr std::int32_t kColumns = 27;
  static constexpr std::int32_t kMarkerX = 390;  // strip x that puts column 0 on the marker
  // Strip x (canvas units) where column 0 starts and ends at the scroll area's left edge.
  float firstColumnWholeX = -1e9f;
  float firstColumnHiddenX = -1e9f;
  // Strip x where the last column ends at the scroll area's right edge: swiped to the
  // end, the strip rests there, so the last cells show whole.
  float lastColumnWholeX = 1e9f;

  void Start() override;
  void Update() override;
  CC_HANDLES(m_panel, m_srcollPanel, ScrollPanelRect, bttn, center)

  void StartDrag();
  void EndDrag();
  void LerpToBttn(std::int32_t position);
  // Ends a pull-back window.
  void DelayMethod();

 private:
  void KeepScrollingInBounds();
  void PickCentredColumn();
  bool ScrollingOn() const;
  void FindWholeFirstColumn(float stripX);
  void FindWholeLastColumn(float stripX);
  std::int32_t RestingX(std::int32_t column) const;
};

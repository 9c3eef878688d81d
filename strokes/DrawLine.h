#pragma once
// The script on every stroke object: while the finger that started the stroke is
// down, it adds the finger's position, clamped inside the drawing area, to the
// stroke's line. Once ended (finger lifted, or the drag left the area) it never
// follows the pointer again.
#include <cstddef>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/LineRenderer.h"
#include "engine/Math.h"

class DrawLine : public eng::Component {
  CC_COMPONENT(DrawLine)
 public:
  bool IsMousePressed = false;
  bool HasLineEnded = false;
  std::vector<eng::Vec3> pointsList;  // world space, z always 0
  eng::ObjectId DrawArea;
  // How far inside the drawing area the points stay, in screen pixels, so a
  // stroke's round end never pokes out of it.
  float sideMargin = 20;
  float topMargin = 20;
  float bottomMargin = 40;
  // The most points this stroke may take: what is left of the drawing's limits
  // when it begins. At it the stroke ends, as if it had left the area.
  std::size_t maxPoints = 32768;
  eng::Vec2 pressPosition;  // screen pixels: where the finger went down

  void Start() override;
  void Update() override;
  // An ended stroke no longer follows the pointer: nothing is left to do.
  bool Resting() const override { return HasLineEnded && !IsMousePressed; }
  // Whether the screen point `pos` lies in `rect` (borders included); `outPos` gets
  // the point pulled inside the area's margins, in world space.
  bool SanitizePosition(eng::ObjectId rect, eng::Vec2 pos, eng::Vec3& outPos);
  // Adds the point under a screen position, pulled inside the area's margins.
  void PressAt(eng::Vec2 screen);

  // How far inside the area's edges the points are held, in screen pixels, so a
  // stroke's round end never pokes out of it; the bottom one is larger.
  static constexpr float kSideMargin = 20;
  static constexpr float kTopMargin = 20;
  static constexpr float kBottomMargin = 40;

 private:
  void FollowPointer();
  void AddPoint(eng::Vec3 world);
  eng::LineRenderer* Line() const;  // our own object's renderer, looked up, so a copy never shares it

  float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

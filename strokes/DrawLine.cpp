#include "strokes/DrawLine.h"

#include <algorithm>

#include "engine/Engine.h"
#include "strokes/StrokeFiles.h"

eng::LineRenderer* DrawLine::Line() const { return gameObject().Get<eng::LineRenderer>(); }

void DrawLine::Start() {
  // pointsList starts empty with every copy of the template; a dab's dot, added
  // before the stroke could start, stays.
  if (eng::LineRenderer* line = Line()) line->sortingLayerName = "Layer2";
}

void DrawLine::PressAt(eng::Vec2 screen) {
  eng::Vec3 world;
  SanitizePosition(DrawArea, screen, world);
  world.z = 0;
  AddPoint(world);
}

void DrawLine::Update() {
  const eng::Input& in = engine().input();
  if (in.pointerDown() && !HasLineEnded) IsMousePressed = true;
  if (in.pointerUp()) {
    IsMousePressed = false;
    HasLineEnded = true;
    return;
  }
  if (IsMousePressed) FollowPointer();
}

void DrawLine::FollowPointer() {
  eng::Vec3 world;
  if (!SanitizePosition(DrawArea, engine().input().pointerPosition(), world)) {
    // Leaving the area ends the stroke on the area's edge.
    IsMousePressed = false;
    HasLineEnded = true;
  }
  world.z = 0;
  AddPoint(world);
}

void DrawLine::AddPoint(eng::Vec3 world) {
  // A stroke stops where a stored one would be cut on loading: it ends there.
  const std::size_t most = std::min<std::size_t>(maxPoints, strokes::kMaxPointsPerStroke);
  if (pointsList.size() >= most) {
    IsMousePressed = false;
    HasLineEnded = true;
    return;
  }
  if (std::find(pointsList.begin(), pointsList.end(), world) != pointsList.end()) return;
  pointsList.push_back(world);
  eng::LineRenderer* line = Line();
  if (!line) return;
  line->SetPositionCount(int(pointsList.size()));
  line->SetPosition(int(pointsList.size()) - 1, world);
}

bool DrawLine::SanitizePosition(eng::ObjectId rect, eng::Vec2 pos, eng::Vec3& outPos) {
  // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
  auto corners = engine().ScreenCornersOf(rect);
  xMin = corners[0].x;
  yMin = corners[0].y;
  xMax = corners[2].x;
  yMax = corners[1].y;
  bool inside = xMin <= pos.x && pos.x <= xMax && yMin <= pos.y && pos.y <= yMax;
  float x = std::clamp(pos.x, xMin + sideMargin, std::max(xMin + sideMargin, xMax - sideMargin));
  float y = std::clamp(pos.y, yMin + bottomMargin, std::max(yMin + bottomMargin, yMax - topMargin));
  outPos = engine().camera().ScreenToWorldPoint({x, y, 0});
  return inside;
}

/*
 * Holds a line's world points and turns them into screen triangles when drawn. The setters wake
 * the object and raise version_ when they change the line, which tells the cached layer its
 * picture is stale. Drawing projects the points through the camera and leaves the thick outline to
 * BuildThickPolyline.
 */
#include "engine/LineRenderer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/LineMesh.h"

namespace eng {

void LineRenderer::SetPositionCount(int count) {
  WakeObject();
  count = std::max(0, count);
  if (count == positionCount()) return;
  // New points repeat the last one, so a longer line looks the same until they are set: going from
  // 2 points to 4, points 2 and 3 start equal to point 1.
  positions_.resize(size_t(count), positions_.empty() ? Vec3{} : positions_.back());
  ++version_;
}

void LineRenderer::SetPosition(int index, Vec3 p) {
  WakeObject();
  if (index < 0 || index >= positionCount()) {
    engine().ProgrammerError("LineRenderer.SetPosition: index " + std::to_string(index) + " is outside the line");
    return;
  }
  positions_[size_t(index)] = p;
  ++version_;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions_[size_t(index)];
}

void LineRenderer::SetPositions(const std::vector<Vec3>& points) {
  WakeObject();
  positions_ = points;
  ++version_;
}

void LineRenderer::SetColors(Color start, Color end) {
  WakeObject();
  startColor = start;
  endColor = end;
  ++version_;
}

void LineRenderer::BuildMesh(const Camera& camera, std::vector<Vertex>& out) const {
  if (positions_.empty()) return;
  std::vector<Vec2> screen;
  screen.reserve(positions_.size());
  for (const Vec3& p : positions_) screen.push_back(camera.WorldToScreenPoint(p).xy());
  // The width turns from world units into pixels here: 0.25 at 100 pixels per unit is 25 pixels.
  BuildThickPolyline(screen, width * camera.PixelsPerUnit(), startColor, endColor, out);
}

void LineRenderer::DrawWorld(DrawContext& ctx) {
  std::vector<Vertex> mesh;
  BuildMesh(ctx.camera, mesh);
  ctx.renderer.DrawTriangles(mesh, 0);
}

int LineRenderer::SortingLayer() const {
  if (sortingLayerName != layerOf_) {  // looked up again only when the name changes
    layerOf_ = sortingLayerName;
    layer_ = engine().SortingLayerIndex(sortingLayerName);
  }
  return layer_;
}

}  // namespace eng

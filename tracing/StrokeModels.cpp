/*
 * Finds a character's model and measures along its strokes by walking their points segment by
 * segment.
 */
#include "tracing/StrokeModels.h"

#include <algorithm>
#include <cmath>

namespace guide {

const CharacterModel* ModelFor(char16_t c) {
  for (const CharacterModel& m : kCharacterModels)
    if (m.character == c) return &m;
  return nullptr;
}

float StrokeLength(std::span<const ModelPoint> stroke) {
  float total = 0;
  for (size_t i = 1; i < stroke.size(); ++i)
    total += std::hypot(stroke[i].x - stroke[i - 1].x, stroke[i].y - stroke[i - 1].y);
  return total;
}

ModelPoint PointAlong(std::span<const ModelPoint> stroke, float distance, ModelPoint* direction) {
  if (direction) *direction = {0, 1};
  if (stroke.empty()) return {0.5f, 0.5f};
  float left = std::max(0.f, distance);
  for (size_t i = 1; i < stroke.size(); ++i) {
    const ModelPoint a = stroke[i - 1], b = stroke[i];
    const float len = std::hypot(b.x - a.x, b.y - a.y);
    // Repeated points have no direction and would divide by zero, so the last usable direction
    // stays.
    if (len <= 0) continue;
    if (direction) *direction = {(b.x - a.x) / len, (b.y - a.y) / len};
    // For points (0, 0), (0.3, 0), (0.3, 0.4) and distance 0.5, the first segment uses up 0.3 and
    // the remaining 0.2 of 0.4 gives (0.3, 0.2). The last segment takes any excess, and t holds it
    // at the end.
    if (left <= len || i + 1 == stroke.size()) {
      const float t = std::min(1.f, left / len);
      return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    left -= len;
  }
  return stroke.back();
}

}  // namespace guide

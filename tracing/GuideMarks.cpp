#include "tracing/GuideMarks.h"

#include <algorithm>
#include <cmath>

namespace guide {
namespace {

float Dist(ModelPoint a, ModelPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// How far along `stroke` its dot must sit to stand clear of the dots before it
// (never past 40 % of the stroke: the dot still marks its start).
float ClearDistance(std::span<const ModelPoint> stroke, float diameter, const std::vector<StrokeMark>& before) {
  const float length = StrokeLength(stroke), limit = length * 0.4f;
  for (float along = 0; along <= limit; along += 0.005f) {
    const ModelPoint p = PointAlong(stroke, along);
    bool clear = true;
    for (const StrokeMark& m : before)
      if (Dist(p, m.dot) < (m.diameter + diameter) * 0.5f) clear = false;
    if (clear) return along;
  }
  return limit;
}

}  // namespace

eng::Color StrokeColour(size_t stroke) { return kStrokeColours[std::min(stroke, kStrokeColours.size() - 1)]; }

std::vector<StrokeMark> MarksFor(const CharacterModel& model, float scale) {
  std::vector<StrokeMark> out;
  for (size_t i = 0; i < model.strokes.size(); ++i) {
    std::span<const ModelPoint> stroke = model.strokes[i];
    StrokeMark mark;
    mark.diameter = (i == 0 ? kFirstDot : kOtherDot) * scale;
    mark.along = ClearDistance(stroke, mark.diameter, out);
    mark.dot = PointAlong(stroke, mark.along);
    // The arrow starts just past the dot's edge and runs a short way along the stroke.
    const float length = StrokeLength(stroke);
    const float from = std::min(length, mark.along + mark.diameter * 0.65f);
    const float to = std::min(length, from + std::max(0.09f, mark.diameter * 1.1f));
    for (float d = from; d < to; d += 0.01f) mark.arrow.push_back(PointAlong(stroke, d));
    mark.arrow.push_back(PointAlong(stroke, to));
    out.push_back(std::move(mark));
  }
  return out;
}

}  // namespace guide

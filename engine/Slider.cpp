/*
 * Maps a pointer position to a value and the value back to a knob position. Both directions inset
 * the track by half a knob at each end, so they must change together. Pointer input goes through
 * the notifying setter, which stays silent when clamping leaves the value unchanged.
 */
#include "engine/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/LineMesh.h"

namespace eng {

void Slider::SetValueWithoutNotify(float v) {
  // std::clamp needs its bounds in order, so a slider with minValue above maxValue works too.
  value_ = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

void Slider::SetValue(float v) {
  float before = value_;
  SetValueWithoutNotify(v);
  if (value_ != before) onValueChanged.Invoke(engine().world(), value_);
}

float Slider::NormalizedValue() const {
  return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}

void Slider::PointerAt(float x) {
  RectF r = engine().ScreenRectOf(objectId());
  float knob = r.h;  // the knob is as tall as the slider; keep it inside the ends
  float usable = std::max(1.f, r.w - knob);
  // With a width of 200 and a height of 20, usable is 180, and a press 55 pixels in gives (55 -
  // 10) / 180 = 0.25.
  float t = std::clamp((x - r.x - knob / 2) / usable, 0.f, 1.f);
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::DrawUi(DrawContext& ctx, RectF s) {
  float knob = s.h;
  float trackH = std::max(4.f, s.h * 0.35f);
  float y = s.y + s.h / 2;
  float x0 = s.x + knob / 2, x1 = s.Right() - knob / 2;
  float xv = x0 + (x1 - x0) * NormalizedValue();
  std::vector<Vertex> mesh;
  Vec2 track[] = {{x0, y}, {x1, y}};
  BuildThickPolyline(track, trackH, trackColor, trackColor, mesh);
  Vec2 fill[] = {{x0, y}, {xv, y}};
  BuildThickPolyline(fill, trackH, fillColor, fillColor, mesh);
  Vec2 dot[] = {{xv, y}};
  BuildThickPolyline(dot, knob, {0.2f, 0.3f, 0.5f, 0.35f}, {0.2f, 0.3f, 0.5f, 0.35f}, mesh);
  BuildThickPolyline(dot, knob * 0.86f, knobColor, knobColor, mesh);
  ctx.renderer.DrawTriangles(mesh, 0);
}

}  // namespace eng

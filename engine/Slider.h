#pragma once
// A horizontal slider from minValue to maxValue: a track, a fill and a round knob.
// Pressing anywhere on it moves the knob there; dragging follows the finger.
#include "engine/Event.h"
#include "engine/Graphic.h"

namespace eng {

class Slider : public Graphic {
  CC_COMPONENT(Slider)
 public:
  float minValue = 0;
  float maxValue = 1;
  Color trackColor{0.85f, 0.85f, 0.9f, 1};
  Color fillColor{0.35f, 0.7f, 1, 1};
  Color knobColor{1, 1, 1, 1};
  Event<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);              // tells onValueChanged when the value changes
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;

  // Pointer handling, in screen pixels.
  void PointerAt(float screenX);
  void DrawUi(DrawContext& ctx, RectF screen) override;
  void HashDrawState(DrawHash& h) const override {
    HashColor(h);
    h.Add(NormalizedValue()), h.Add(trackColor), h.Add(fillColor), h.Add(knobColor);
  }
  void HashState(StateHasher& h) const override {
    Graphic::HashState(h);
    h.Add(value_);
  }
  CC_HANDLES(onValueChanged)

 private:
  float value_ = 0;
  RectF lastScreen_{};
};

}  // namespace eng

#pragma once
// How each of the 62 tracing characters is written: its strokes in writing order,
// each a short polyline from where the child starts to where the stroke ends, in
// the letter picture's own frame (0 to 1 across and down the picture, y downwards),
// so the models hold wherever and however large the scene shows the picture.
// The data is made by tools/make_stroke_models.py from the letter pictures.
#include <array>
#include <span>

namespace guide {

struct ModelPoint {
  float x, y;  // 0..1 of the picture, y downwards
};

struct CharacterModel {
  char16_t character;  // A-Z, a-z, 1-9, and 0 for ten
  float strokeWidth;   // of the glyph, in the picture's frame
  std::span<const std::span<const ModelPoint>> strokes;
};

extern const std::array<CharacterModel, 62> kCharacterModels;

// The model of a tracing character; null for any other.
const CharacterModel* ModelFor(char16_t c);

// Length of a model stroke, in the picture's frame.
float StrokeLength(std::span<const ModelPoint> stroke);
// The point at `distance` along a stroke (clamped to its ends), and the stroke's
// direction there (a unit vector; y downwards like the points).
ModelPoint PointAlong(std::span<const ModelPoint> stroke, float distance, ModelPoint* direction = nullptr);

}  // namespace guide

#pragma once
// Where the start dots and direction arrows of a character's strokes go, in the
// letter picture's frame: a pure function of the model and the dots' size, so a
// table of characters tests it. A dot sits on its stroke's start; where an earlier
// dot already stands there (the two legs of A start at its apex) the later dot moves
// along its own stroke until it stands clear, so every number can be read.
#include <array>
#include <vector>

#include "engine/Math.h"
#include "tracing/StrokeModels.h"

namespace guide {

// Stroke 1, 2, ... in these colours (the first a bright "go" green), matching the
// dot pictures ui/guide/dot1 ... dot6; later strokes repeat the last.
inline constexpr std::array<eng::Color, 6> kStrokeColours = {
    eng::Rgb255(34, 197, 94),  eng::Rgb255(59, 130, 246), eng::Rgb255(168, 85, 247),
    eng::Rgb255(245, 158, 11), eng::Rgb255(236, 72, 153), eng::Rgb255(20, 184, 166)};
inline constexpr int kDotPictures = 6;
eng::Color StrokeColour(size_t stroke);

// A stroke that already counts as traced keeps its dot and arrow, faint, so the
// child sees what is left to do.
inline constexpr float kTracedAlpha = 0.3f;

// Dot diameters, as shares of the picture's side: the first stands out.
inline constexpr float kFirstDot = 0.11f;
inline constexpr float kOtherDot = 0.085f;

struct StrokeMark {
  ModelPoint dot;        // centre of the start dot
  float diameter;        // of the dot, picture units
  float along;           // how far along the stroke the dot sits
  std::vector<ModelPoint> arrow;  // the arrow's shaft, just past the dot; its head at the end
};

// `scale` grows every dot (1 = the shares above), for small screens where a dot
// must stay big enough for its number to be read.
std::vector<StrokeMark> MarksFor(const CharacterModel& model, float scale = 1);

}  // namespace guide

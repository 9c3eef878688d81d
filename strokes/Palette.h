#pragma once
// The fourteen pencil and brush colours both drawing scenes offer, 1 to 14.
#include <array>

#include "engine/Math.h"

namespace strokes {

inline constexpr std::array<eng::Color, 14> kBrushColors = {
    eng::Rgb255(255, 77, 77),  eng::Rgb255(255, 149, 0),  eng::Rgb255(255, 214, 0),  eng::Rgb255(139, 214, 41),
    eng::Rgb255(34, 177, 76),  eng::Rgb255(0, 184, 169),  eng::Rgb255(41, 171, 226), eng::Rgb255(30, 100, 230),
    eng::Rgb255(128, 70, 200), eng::Rgb255(255, 105, 180), eng::Rgb255(220, 40, 160), eng::Rgb255(150, 90, 50),
    eng::Rgb255(128, 128, 128), eng::Rgb255(30, 30, 30),
};

// The colour of the next stroke before the child picks one.
inline constexpr eng::Color kFirstStrokeColor{1, 0.30196f, 0.30196f, 1};

}  // namespace strokes

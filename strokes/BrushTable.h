#pragma once
// What both toolbars' fourteen brush (or pencil) handlers share besides the colour.
#include <array>

#include "engine/Handle.h"

namespace strokes {

// The large picture each brush shows, as an index into the toolbar's eight
// pictures; -1 keeps the picture shown before.
inline constexpr std::array<int, 14> kMainPictureOfBrush = {0, 1, -1, 2, -1, 3, -1, 4, -1, 5, -1, 6, 7, -1};

// Brush n (1 to 14) of a row and its neighbours for the brush animation; the
// first has no previous one and the last no next one.
struct BrushInRow {
  eng::ObjectId selected, previous, next;
};
inline BrushInRow BrushAt(const std::array<eng::ObjectId, 14>& row, int n) {
  return {row[size_t(n - 1)], n > 1 ? row[size_t(n - 2)] : eng::ObjectId{}, n < 14 ? row[size_t(n)] : eng::ObjectId{}};
}

}  // namespace strokes

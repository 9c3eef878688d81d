#pragma once
// What both toolbars' fourteen brush (or pencil) handlers share besides the colour.
#include <array>

#include "engine/Handle.h"
#include "ui/PaintBrushAnimation.h"

namespace strokes {

// The large picture each brush shows, as an index into the toolbar's eight
// pictures; -1 keeps the picture shown before.
inline constexpr std::array<int, 14> kMainPictureOfBrush = {0, 1, -1, 2, -1, 3, -1, 4, -1, 5, -1, 6, 7, -1};

// Brush n (1 to 14) and its neighbours for the brush animation: the ones beside
// it in its own row of `perRow`; the first of a row has no previous one and the
// last no next one.
struct BrushInRow {
  eng::ObjectId selected, previous, next;
};
inline BrushInRow BrushAt(const std::array<eng::ObjectId, 14>& row, int n, int perRow = 14) {
  BrushNeighbours around = NeighboursInRow(n - 1, 14, perRow);
  auto at = [&row](int i) { return i >= 0 ? row[size_t(i)] : eng::ObjectId{}; };
  return {row[size_t(n - 1)], at(around.previous), at(around.next)};
}

}  // namespace strokes

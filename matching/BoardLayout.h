#pragma once
// The board's arithmetic: cell sizes, margins and card centres in screen pixels,
// from the screen's scaling against the 1920 x 1080 reference. Every product is
// a 32-bit float truncated toward zero, so a screen size gives the same pixels on
// every platform. Pure functions: a table of sizes tests them.
#include <optional>

#include "engine/Math.h"
#include "matching/EDifficulty.h"
#include "matching/Grid.h"
#include "ui/Units.h"

namespace matching {

inline constexpr float kReferenceWidth = 1920;
inline constexpr float kReferenceHeight = 1080;
// A card at scale 1: the easy cell at the reference size.
inline constexpr eng::Vec2 kCardSize{424, 325};

struct GridSize {
  int rows = 0;
  int columns = 0;
};
// Nothing for a value outside the three difficulties.
std::optional<GridSize> GridSizeFor(EDifficulty d);

struct BoardLayout {
  int nHPadding = 0, nVPadding = 0;
  int nHButtonSize = 0, nVButtonSize = 0;
  int nFixedHorizontalPadding = 0, nFixedVerticalPadding = 0;
  int nHPaddingBetweenCards = 0, nVPaddingBetweenCards = 0;
  float fHButtonScaleFactor = 0, fVButtonScaleFactor = 0;
  Grid<eng::Vec3> positions;  // centre of every cell; origin bottom-left, row 0 on top
  eng::Vec3 scale{1, 1, 1};   // local scale of every card
};

// The table is sized from the difficulty's own grid. `height` is the screen's
// height in pixels. Nothing for a value outside the three difficulties.
std::optional<BoardLayout> ComputeBoardLayout(EDifficulty d, float xScaling, float yScaling, float height);

// The scalings the board is laid out with: the width against 1920 and the height
// against 1080, as the reference arithmetic has it, wherever every difficulty's
// board then clears the banner strip (always on the desktop, which keeps none);
// on a screen so dense that it would not, the height above the strip against
// 1080, so the bottom row stays clear of the banner.
struct BoardScaling {
  float x = 1;
  float y = 1;
};
BoardScaling ScalingAboveBanner(const ui::Units& u);

// The screen rectangle a card covers at rest in cell (r, c).
eng::RectF CardRectAt(const BoardLayout& layout, int r, int c);
// The smallest rectangle around every card at rest.
eng::RectF BoardBounds(const BoardLayout& layout);

}  // namespace matching

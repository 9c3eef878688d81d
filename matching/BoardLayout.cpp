/*
 * Turns per-difficulty factors and a screen scaling into card centres, card scales and bounding
 * rectangles for the board. ComputeBoardLayout does the arithmetic, and CardRectAt and BoardBounds
 * read its result. ScalingAboveBanner tries the layout for each difficulty to choose one scaling
 * for them all. Distances are measured down from the top of the screen, then flipped so that y
 * grows upwards.
 */
#include "matching/BoardLayout.h"

#include <algorithm>

namespace matching {

namespace {

// Per difficulty, the factors of the reference layout (multiplied by the scaling).
struct Factors {
  float hPadding, vPadding;
  float cellFactor;    // cell size = (scaling x cellFactor) x card size
  float fixedH, fixedV;
  float hGap, vGap;
  float cardScale;
};

// Indexed by the EDifficulty value, so the rows must stay in the enum's order. A negative gap
// makes neighbouring cells overlap.
constexpr Factors kFactors[] = {
    {24, 14, 1.0f, 362, 170, 80, 70, 1.2f},       // ED_EASY
    {20, 10, 0.92f, 320, 70, -20, -20, 0.92f},    // ED_MEDIUM
    {0, 0, 0.65f, 394, 100, -5, -5, 0.65f},       // ED_HARD
};

bool Known(EDifficulty d) { return d == ED_EASY || d == ED_MEDIUM || d == ED_HARD; }

// Cuts towards zero, so a negative gap shrinks: -20 at scaling 0.77 is -15.4 and becomes -15.
int Trunc(float v) { return static_cast<int>(v); }

// (scaling x factor) x size; for easy the factor is 1, which leaves scaling x size exact.
int CellSize(float scaling, float factor, float size) { return Trunc((scaling * factor) * size); }

}  // namespace

std::optional<GridSize> GridSizeFor(EDifficulty d) {
  switch (d) {
    case ED_EASY: return GridSize{2, 3};
    case ED_MEDIUM: return GridSize{3, 4};
    case ED_HARD: return GridSize{4, 5};
  }
  return std::nullopt;
}

std::optional<BoardLayout> ComputeBoardLayout(EDifficulty d, float x, float y, float height) {
  if (!Known(d)) return std::nullopt;
  const Factors& f = kFactors[d];
  BoardLayout l;
  l.nHPadding = Trunc(x * f.hPadding);
  l.nVPadding = Trunc(y * f.vPadding);
  l.nHButtonSize = CellSize(x, f.cellFactor, kCardSize.x);
  l.nVButtonSize = CellSize(y, f.cellFactor, kCardSize.y);
  l.nFixedHorizontalPadding = Trunc(x * f.fixedH);
  l.nFixedVerticalPadding = Trunc(y * f.fixedV);
  l.nHPaddingBetweenCards = Trunc(x * f.hGap);
  l.nVPaddingBetweenCards = Trunc(y * f.vGap);
  l.fHButtonScaleFactor = x * f.cardScale;
  l.fVButtonScaleFactor = y * f.cardScale;

  // GridSizeFor covers the same values as Known, so the optional holds a grid here.
  GridSize g = *GridSizeFor(d);
  l.positions = Grid<eng::Vec3>(g.rows, g.columns);
  // Centre of the top-left cell. For easy at x = 0.5 that is 181 + 12 = 193 plus half a cell.
  int x0 = l.nFixedHorizontalPadding + l.nHPadding + Trunc(float(l.nHButtonSize) * 0.5f);
  int y0 = l.nFixedVerticalPadding + l.nVPadding + Trunc(float(l.nVButtonSize) * 0.5f);
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.columns; ++c)
      l.positions.at(r, c) = {float(x0 + (l.nHButtonSize + l.nHPaddingBetweenCards) * c),
                              height - float(y0 + (l.nVButtonSize + l.nVPaddingBetweenCards) * r), 0};
  l.scale = {l.fHButtonScaleFactor, l.fVButtonScaleFactor, 1};
  return l;
}

BoardScaling ScalingAboveBanner(const ui::Units& u) {
  const float strip = ui::BannerStripPx(u), height = float(u.height);
  const BoardScaling reference{float(u.width) / kReferenceWidth, height / kReferenceHeight};
  bool clears = true;
  for (EDifficulty d : {ED_EASY, ED_MEDIUM, ED_HARD})
    clears = clears && BoardBounds(*ComputeBoardLayout(d, reference.x, reference.y, height)).y >= strip;
  if (clears) return reference;
  // One board in the strip shrinks the vertical scaling for every difficulty: with height 1000 and
  // strip 100 it drops to nine tenths, while the horizontal one stays.
  return {reference.x, (height - strip) / kReferenceHeight};
}

// Positions are centres, and the size comes from the card scale, not the cell size; for easy the
// factors are 1.2 and 1.0.
eng::RectF CardRectAt(const BoardLayout& layout, int r, int c) {
  eng::Vec3 p = layout.positions.at(r, c);
  float w = kCardSize.x * layout.scale.x, h = kCardSize.y * layout.scale.y;
  return {p.x - w / 2, p.y - h / 2, w, h};
}

// Opposite corner cards bound the regular grid. Row 0 is the highest, so the bottom edge normally
// comes from the last card.
eng::RectF BoardBounds(const BoardLayout& layout) {
  eng::RectF first = CardRectAt(layout, 0, 0);
  eng::RectF last = CardRectAt(layout, layout.positions.rows - 1, layout.positions.columns - 1);
  float left = std::min(first.x, last.x), bottom = std::min(first.y, last.y);
  float right = std::max(first.Right(), last.Right()), top = std::max(first.Top(), last.Top());
  return {left, bottom, right - left, top - bottom};
}

}  // namespace matching

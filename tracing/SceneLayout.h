#pragma once
// Where everything of the tracing scene goes on a screen, worked out in dp from the
// screen's size and density: the banner strip at the bottom is kept free, the
// pencils stand above it in one row or, where fourteen do not fit, in two, the
// side buttons fill a column at each edge and the board takes what is left. A pure
// function of its inputs, so a table of screens tests it.
#include <array>

#include "engine/Math.h"
#include "ui/Units.h"

namespace tracing_layout {

// The board's frame around the drawing area and the shadow under it, in dp.
inline constexpr float kFrameRimDp = 6;
inline constexpr float kFrameShadowDp = 3;

// A pencil stroke's width in world units: about a child's fingertip.
inline constexpr float kPencilWidth = 0.25f;
// The character's picture is drawn in this tint, a pale guide to trace over.
inline constexpr eng::Color kGuideTint = eng::Rgb255(196, 202, 226);

struct SceneLayout {
  eng::RectF drawArea;  // the board's white face
  eng::RectF letter;    // the character's picture: inside the part where strokes can go
  eng::RectF card, home, reset, prev, next, caseButton, sound, badge;
  eng::RectF tray;      // behind the pencils
  // Each pencil at its resting (lowered) size; it scales about its bottom centre.
  std::array<eng::RectF, 14> pencils;
  int pencilsPerRow = 14;
};

// `neighbourShiftPx`: how far a raised pencil's neighbours step aside, in pixels.
SceneLayout LayOut(const ui::Units& u, float neighbourShiftPx);

// The part of a drawing area where a stroke's points can lie: strokes are pulled
// 20 px in from the left, right and top edges and 40 px up from the bottom.
eng::RectF StrokeRegion(eng::RectF drawArea);

// The largest square centred in `r`.
eng::RectF CentredSquare(eng::RectF r);

}  // namespace tracing_layout

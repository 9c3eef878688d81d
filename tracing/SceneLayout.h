#pragma once
// Where everything of the tracing scene goes on a screen, worked out in dp from the
// screen's size and density. The board takes the whole height (above the banner
// strip on a phone) and is as wide as the widest character needs; the buttons stand
// in one or two columns at the screen's edges and the pencils in a block beside the
// board, in rows, so nothing sits above or below the letter. A pure function of
// its inputs, so a table of screens tests it.
//
// The character's picture keeps one world rectangle on every screen
// (kLetterWorld); the camera is set so that rectangle lands where the layout puts
// the letter, so strokes stored in world coordinates stay on their letter at any
// size, density or window size.
#include <array>

#include "engine/Camera.h"
#include "engine/Math.h"
#include "ui/Units.h"

namespace tracing_layout {

// The letter's world rectangle: the square the scene has always shown it in on a
// 1280 x 720 screen (485 px, 205 px up from the bottom, centred across, under the
// default camera of 72 px a unit). Stroke files from every build lie in this space.
inline constexpr eng::RectF kLetterWorld{(397.5f - 640) / 72, (205.f - 360) / 72, 485.f / 72, 485.f / 72};

// The part of a character's picture its glyph can cover, for every character
// together, as fractions of the picture from its bottom left: wide enough for W,
// tall enough for an f above and a p below.
inline constexpr eng::RectF kGlyphBox{0.035f, 0.0265f, 0.93f, 0.9555f};

// The board's frame and shadow: drawn inside the drawing area's edges, where the
// stroke margins keep every point off them anyway.
inline constexpr float kFrameRimDp = 6, kFrameRimMaxPx = 10;
inline constexpr float kFrameShadowDp = 3, kFrameShadowMaxPx = 5;

// How far a raised pencil's neighbours step aside, in world units.
inline constexpr float kPencilStepAside = 0.3f;

// A pencil stroke's width in world units: about a child's fingertip.
inline constexpr float kPencilWidth = 0.25f;
// The character's picture is drawn in this tint, a pale guide to trace over.
inline constexpr eng::Color kGuideTint = eng::Rgb255(196, 202, 226);

struct SceneLayout {
  eng::RectF drawArea;  // the board, frame included: where a stroke can start
  eng::RectF letter;    // the character's picture: kLetterWorld on screen
  eng::RectF card, home, reset, prev, next, caseButton, sound, badge;
  eng::RectF tray;      // behind the pencils
  // Each pencil's tap cell. The cell stays put; its picture grows and steps aside
  // inside the room around it.
  std::array<eng::RectF, 14> pencils;
  int pencilsPerRow = 14;
  int buttonColumns = 2;
};

SceneLayout LayOut(const ui::Units& u);

// The camera that puts kLetterWorld on the layout's letter.
eng::Camera CameraFor(const SceneLayout& l, const ui::Units& u);

// The part of a drawing area where a stroke's points can lie: strokes are pulled
// 20 px in from the left, right and top edges and 40 px up from the bottom.
eng::RectF StrokeRegion(eng::RectF drawArea);

// A pencil's picture in its tap cell at its resting scale: at least half the cell's
// width (raised, it is still narrower than the cell), the whole pencil where the
// cell is tall enough, else its top part (tip and body).
struct PencilPicture {
  eng::RectF rect;     // in the cell's coordinates, from its bottom left
  float shown = 1;     // the part of the pencil's height shown, from its tip
};
// `aspect`: the pencil picture's height over its width.
PencilPicture PencilPictureIn(eng::Vec2 cell, float aspect);

}  // namespace tracing_layout

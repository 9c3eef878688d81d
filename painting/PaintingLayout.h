#pragma once
// Where everything of the painting scene goes, as a pure function of the screen:
// the buttons in columns at the left (on a small screen in rows under the picture),
// the brushes in columns at the right, the picture as large as fits between them
// once the brushes' pots are big enough to aim at (where the screen leaves room for
// both), everything above the banner strip on a phone. Sizes come from the screen's
// density, so every button and every brush's tap cell is at least 44 dp under a
// child's finger. A brush's cell stays put; only its pot (the picture the marker
// raises and moves) grows and steps aside, inside the room its column leaves.
//
// The picture always covers the same world rectangle (kPictureWorld); the camera
// is set so that rectangle lands on the picture's place on screen, so strokes
// stored in world coordinates line up with the picture on every screen.
#include <array>

#include "engine/Camera.h"
#include "engine/Math.h"
#include "ui/Units.h"

namespace painting_layout {

// The picture's world rectangle, centred on the origin; 4:3 like a sheet of paper.
inline constexpr eng::Vec2 kPictureWorld{24, 18};
// The brush's width in world units: a broad brush, about a 25th of the picture's width.
inline constexpr float kBrushWidth = 1.0f;
// How far the brush animation moves a raised brush's neighbours, in world units.
inline constexpr float kBrushStepAside = 0.3f;
inline constexpr float kLoweredScale = 1.2f;
inline constexpr float kRaisedScale = 1.5f;

// Eight button places: the five of today and three kept for undo, redo and fill.
enum Button { kBack, kHome, kSound, kReset, kRedraw, kUndo, kRedo, kFill, kButtonCount };

struct Layout {
  eng::RectF picture;    // MainImage and DrawArea, whole screen pixels (bottom-left origin), exactly 4:3
  eng::RectF paper;      // the white sheet around the picture, whole pixels
  eng::RectF buttonTray, brushTray;
  std::array<eng::RectF, kButtonCount> buttons;
  std::array<eng::RectF, 14> brushCells;  // each brush's tap cell, numbered down each column
  // A pot's unscaled side, pixels, centred in its cell: it is shown at 1.2 times
  // (at most 0.8 of the cell's width) and raised at 1.5 (at most the cell's width).
  float brushSide = 0;
  bool buttonsUnderPicture = false;
  eng::RectF badge;      // the large brush picture and its star, after the buttons
  float orthographicSize = 5;
  eng::Vec3 cameraPosition{0, 0, -10};
};

Layout Compute(const ui::Units& u);

// The paper's orange rim and the radius of its corners, in pixels: as broad and as
// round as the paper around the picture allows while the rim, corners included,
// stays at least a pixel outside the picture's rectangle.
struct PaperEdge {
  float rim = 0, radius = 0;
};
PaperEdge PaperEdgeFor(const Layout& l, const ui::Units& u);
// The camera that puts kPictureWorld on the layout's picture.
eng::Camera CameraFor(const Layout& l, const ui::Units& u);

}  // namespace painting_layout

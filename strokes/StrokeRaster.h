#pragma once
// Strokes painted into a picture in memory, as the line renderer draws them on
// screen: a line of constant width with round joins and round ends, in the stroke's
// colour, its edge smoothed over one pixel. Used to keep a drawing as a picture file.
#include "engine/FloatListCodec.h"
#include "engine/Image.h"
#include "engine/Math.h"

namespace strokes {

// World to picture pixels: x = (wx - left) * pixelsPerUnit, y = (top - wy) * pixelsPerUnit
// (picture rows run from the top).
struct WorldToPicture {
  float left = 0;
  float top = 0;
  float pixelsPerUnit = 1;
};

// A picture of one colour.
eng::Image PlainPicture(int width, int height, eng::Color color);

// Paints every stroke of the three parallel lists (x, y, colour as red, green,
// blue) in order, each `width` world units wide; strokes the lists disagree on are
// left out.
void PaintStrokes(eng::Image& picture, const eng::FloatLists& x, const eng::FloatLists& y,
                  const eng::FloatLists& color, const WorldToPicture& to, float width);

// Lays `art` over the picture with its top-left corner at (left, top) in pixels,
// each of its pixels multiplied by `tint` as the screen draws a tinted image.
void Overlay(eng::Image& picture, const eng::Image& art, int left, int top, eng::Color tint = {1, 1, 1, 1});

}  // namespace strokes

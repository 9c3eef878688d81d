#pragma once
// Turns a polyline into triangles: a thick line of constant width with round
// joins and round ends, so a stroke shows no gaps at corners and no seams.
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/Renderer.h"

namespace eng {

// Appends the triangles of the line through `points` (screen pixels) to `out`.
// The colour runs from `start` at the first point to `end` at the last, by length.
// One point gives a round dot; no points add nothing.
void BuildThickPolyline(std::span<const Vec2> points, float width, Color start, Color end,
                        std::vector<Vertex>& out);

}  // namespace eng

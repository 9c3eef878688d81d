#pragma once
// Stroke objects for both drawing scenes: a drag that begins inside the drawing
// area becomes one object from the stroke template (a line renderer plus DrawLine)
// that follows the finger; lifting the finger ends it. Strokes read back from
// their files are rebuilt as finished objects.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "strokes/StrokeFiles.h"

namespace strokes {

// Whether the screen point lies inside the drawing area.
bool PointIn(eng::Engine& e, eng::ObjectId drawArea, eng::Vec2 screen);

// A new stroke object pressed at `press` that follows the pointer inside
// `drawArea`, drawn in `color`, for at most `maxPoints` points. Invalid when the
// template could not be copied.
eng::ObjectId BeginStroke(eng::Engine& e, eng::ObjectId prefab, eng::ObjectId drawArea, const std::string& name,
                          eng::Color color, eng::Vec2 press, std::size_t maxPoints);

// Whether the stroke has stopped taking points because it used up what the
// drawing's limits left it when it began (not its own most points), while the
// finger may still be down: the page is full.
bool RanOutOfRoom(eng::Engine& e, eng::ObjectId line);

// Ends the stroke so it never grows again and copies its points out; a stroke
// released before it took a point (a dab inside one frame) gets its press as its
// one point, a dot. False when the stroke object has gone.
bool EndStroke(eng::Engine& e, eng::ObjectId line, std::vector<float>& xs, std::vector<float>& ys);

// Appends a finished stroke to the three lists; only red, green and blue are kept.
void AppendStroke(const StrokeLists& lists, const std::vector<float>& xs, const std::vector<float>& ys,
                  eng::Color color);

// Rebuilds stroke `i` of the lists as a finished object named `name`, drawn
// opaque. `scratch` is reused between strokes so a long list allocates once.
eng::ObjectId RebuildStroke(eng::Engine& e, eng::ObjectId prefab, const StrokeLists& lists, size_t i,
                            const std::string& name, std::vector<eng::Vec3>& scratch);

}  // namespace strokes

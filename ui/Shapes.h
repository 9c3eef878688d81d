#pragma once
// Soft shapes every scene draws with. Pictures: rounded boxes, discs and glows made
// at the size they are shown, so their corners stay round on every screen (colours,
// rim and shadow are painted into one picture, so each shape is one plain draw).
// Meshes: rounded rectangles and ellipses drawn as triangles, for widgets that
// size themselves every frame.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace ui {

struct BoxStyle {
  eng::Color fill{1, 1, 1, 1};
  float radius = 0;          // pixels; half the shorter side gives a disc
  float rim = 0;             // pixels of rim colour around the fill
  eng::Color rimColor{1, 1, 1, 1};
  eng::Vec2 shadow{};        // pixels right and down; the box leaves this much room for it
  eng::Color shadowColor{0, 0, 0, 0};
};

// A picture of `pixels` size holding the box (and its shadow), painted when it is
// first drawn; scenes asking for the same box share it.
eng::Sprite RoundedBox(eng::Engine& e, eng::Vec2 pixels, const BoxStyle& style, const std::string& name);

// A soft round spotlight, opaque in the middle and fading out at the edge.
eng::Sprite Glow(eng::Engine& e, const std::string& name, int size, eng::Color c);

// Triangles of a convex outline as a fan from its centre: no overlaps, so
// translucent colours blend evenly.
void AppendFan(eng::Vec2 centre, const std::vector<eng::Vec2>& outline, eng::Color c,
               std::vector<eng::Vertex>& out);
void AppendRoundedRect(eng::RectF r, float radius, eng::Color c, std::vector<eng::Vertex>& out);
void AppendEllipse(eng::Vec2 centre, float rx, float ry, eng::Color c, std::vector<eng::Vertex>& out);

}  // namespace ui

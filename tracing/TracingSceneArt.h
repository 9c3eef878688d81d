#pragma once
// Soft shapes the tracing scene draws with: rounded boxes and discs made at the
// size they are shown, so their corners stay round on every screen. Colours,
// rim and shadow are painted into one picture, so each shape is one plain draw.
#include <string>

#include "engine/Engine.h"
#include "engine/Sprite.h"

namespace tracing_art {

struct BoxStyle {
  eng::Color fill{1, 1, 1, 1};
  float radius = 0;          // pixels; half the shorter side gives a disc
  float rim = 0;             // pixels of rim colour around the fill
  eng::Color rimColor{1, 1, 1, 1};
  eng::Vec2 shadow{};        // pixels right and down; the box leaves this much room for it
  eng::Color shadowColor{0, 0, 0, 0};
};

// A picture of `pixels` size holding the box (and its shadow). It lives until the
// scene ends.
eng::Sprite RoundedBox(eng::Engine& e, eng::Vec2 pixels, const BoxStyle& style, const std::string& name);

}  // namespace tracing_art

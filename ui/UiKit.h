#pragma once
// Small builders for the scenes' UI, so every scene looks alike and reads short:
// canvases, panels, pictures, labels, icon buttons and the loading overlay.
#include <string>

#include "engine/Canvas.h"
#include "engine/Engine.h"

namespace ui {

using eng::Color;
using eng::ObjectId;
using eng::Vec2;

// Where an element sits in its parent: anchors and pivot as fractions of the
// parent's rectangle, the anchored position and the size (for stretched anchors the
// size is added to the stretched one).
struct Place {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 pos{};
  Vec2 size{100, 100};
};

Place At(Vec2 anchor, Vec2 pos, Vec2 size);  // anchor and pivot at the same point
Place Fill(float inset = 0);                   // the whole parent, less an inset
// A rectangle worked out in screen pixels (bottom-left origin), as a place in a
// root canvas of `pixelsPerUnit`, anchored at its bottom-left corner; `pivot` is
// the point the object scales about.
Place PixelPlace(eng::RectF px, float pixelsPerUnit, Vec2 pivot = {0.5f, 0.5f});

// Palette shared by all scenes.
inline constexpr Color kInk{0.16f, 0.18f, 0.28f, 1};
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kSky{0.80f, 0.92f, 1.0f, 1};
inline constexpr Color kSun{1.0f, 0.84f, 0.25f, 1};

eng::GameObject& MakeCanvas(eng::Engine& e, const std::string& name, eng::RenderMode mode, int sortingOrder);
void ApplyPlace(eng::GameObject& o, const Place& p);
eng::GameObject& Panel(eng::Engine& e, ObjectId parent, const std::string& name, const Place& p, Color c);
eng::GameObject& Picture(eng::Engine& e, ObjectId parent, const std::string& name, const std::string& sprite,
                         const Place& p, bool preserveAspect = true);
eng::GameObject& Label(eng::Engine& e, ObjectId parent, const std::string& name, const std::string& text,
                       int fontSize, const Place& p, Color c = kInk, bool bold = true);
// A label showing the catalogue's words for `key` in the chosen language, which
// follow a change of language.
eng::GameObject& Words(eng::Engine& e, ObjectId parent, const std::string& name, const std::string& key,
                       int fontSize, const Place& p, Color c = kInk, bool bold = true);
// A picture covering its whole parent in its own proportions: on a parent of
// another shape its edges are cut off rather than the art stretched.
eng::GameObject& CoverPicture(eng::Engine& e, ObjectId parent, const std::string& name, const std::string& sprite);
// A round picture button; `icon` is a sprite path such as "ui/icons/home".
eng::GameObject& IconButton(eng::Engine& e, ObjectId parent, const std::string& name, const std::string& icon,
                            const Place& p);
// The full-screen loading overlay, hidden until a delayed scene change shows it.
eng::GameObject& LoadingOverlay(eng::Engine& e, ObjectId canvas, const std::string& name = "Loading");

}  // namespace ui

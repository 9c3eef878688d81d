#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/WarmUps.h"
#include "tracing/SceneLayout.h"
#include "ui/Units.h"

// Builds the "TracingGame" scene: the drawing board with the character's picture,
// its label card, the pencil toolbar and the buttons around the board.
void BuildTracingGameScene(eng::Engine& e);

// What the scene draws first, for the character in the settings, at the sizes it
// will be drawn at on this screen: decoded while the loading overlay before it shows.
std::vector<eng::WarmUpPicture> TracingGameWarmUp(eng::Engine& e);

// The camera the scene opens with and where everything goes, on a screen of `u`:
// strokes are kept in this camera's world, over the character's picture there.
eng::Camera TracingSceneCamera(const ui::Units& u);
tracing_layout::SceneLayout TracingSceneLayout(const ui::Units& u);
// The picture a character is traced over ("TracingLetters/upper_A"), if it has one.
std::optional<std::string> LetterPictureFor(char16_t c);

#pragma once
namespace eng { class Engine; }

// Builds the "TracingGame" scene: the drawing board with the character's picture,
// its label card, the pencil toolbar and the buttons around the board.
void BuildTracingGameScene(eng::Engine& e);

#pragma once
namespace eng {
class Engine;
}

// Builds "TracingGameMenu": the letters and digits carousels, the switch buttons,
// the back button and the loading overlay.
void BuildTracingGameMenuScene(eng::Engine& e);

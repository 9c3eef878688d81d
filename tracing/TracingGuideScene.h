#pragma once
#include "engine/Engine.h"
#include "engine/Handle.h"

// Adds the tracing guide to a built tracing scene: its canvas over the board (above
// the strokes, below the toolbar), the guide itself, and the letter card as the
// button that shows the demonstration again.
void AddTracingGuide(eng::Engine& e, eng::ObjectId drawManager);

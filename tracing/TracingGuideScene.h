#pragma once
#include "engine/Engine.h"
#include "engine/Handle.h"

// Adds the tracing guide to a built tracing scene: its canvas over the board (above
// the strokes, below the toolbar) and the guide itself.
void AddTracingGuide(eng::Engine& e, eng::ObjectId drawManager);

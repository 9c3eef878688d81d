#pragma once
namespace eng { class Engine; }

// The tracing activity: "TracingGame".
void RegisterTracingScenes(eng::Engine& e);

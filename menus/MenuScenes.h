#pragma once
namespace eng { class Engine; }

// The selection menus: "TracingGameMenu".
void RegisterMenuScenes(eng::Engine& e);

#pragma once
namespace eng { class Engine; }

// The selection menus: "TracingGameMenu" and "PaintingGameMenu".
void RegisterMenuScenes(eng::Engine& e);

/*
 * Shows the logo over a background and then moves on: the builder adds the SplashScreen component,
 * whose Start schedules nextScene.
 */
#include "shell/SplashScreen.h"

#include "engine/Engine.h"
#include "common/Enums.h"
#include "shell/KeptObjects.h"
#include "ui/UiKit.h"

void SplashScreen::Start() {
  engine().Invoke(*this, "nextScene", delay, [this] { nextScene(); });
}

// The same enum conversion names the scene in RegisterShellScenes, so both sides use one spelling.
void SplashScreen::nextScene() { engine().LoadScene(Enums::ToString(Enums::SceneName::MenuScreen)); }

void BuildSplashScene(eng::Engine& e) {
  CreateKeptObjects(e);
  auto& canvas = ui::MakeCanvas(e, "SplashCanvas", eng::RenderMode::ScreenSpaceOverlay, 0);
  ui::CoverPicture(e, canvas.id(), "Background", "ui/backgrounds/menu");
  // The logo art carries the game's name; nothing is written over it.
  ui::Picture(e, canvas.id(), "Logo", "ui/splash", ui::At({0.5f, 0.5f}, {0, 0}, {1000, 500}));
  e.world().Create("SplashScreen").Add<SplashScreen>();
}

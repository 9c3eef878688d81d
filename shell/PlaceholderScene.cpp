#include "shell/PlaceholderScene.h"

#include <map>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "common/DisplayLevel.h"
#include "ui/UiKit.h"

namespace {

struct Links {
  std::string back;
  bool overlay;
  std::vector<std::string> next;
};

const std::map<std::string, Links>& SceneLinks() {
  static const std::map<std::string, Links> links = {
      {"MenuScreen", {"", false, {"TracingGameMenu", "PaintingGameMenu", "MatchingGame"}}},
      {"TracingGameMenu", {"MenuScreen", true, {"TracingGame"}}},
      {"TracingGame", {"TracingGameMenu", false, {}}},
      {"PaintingGameMenu", {"MenuScreen", true, {"PaintingGame"}}},
      {"PaintingGame", {"PaintingGameMenu", false, {}}},
      {"MatchingGame", {"MenuScreen", false, {}}},
  };
  return links;
}

}  // namespace

void PlaceholderScene::Update() {
  if (!engine().input().backDown()) return;
  if (backTarget.empty()) {
    engine().Quit();
  } else if (backThroughOverlay) {
    // The overlay is optional: the change of scene starts even when the id finds no object.
    if (auto* o = engine().world().Get(loading)) o->SetActive(true);
    engine().StartCoroutine(*this, DisplayLevelSequence(engine(), backTarget));
  } else {
    engine().LoadScene(backTarget);
  }
}

void BuildPlaceholderScene(eng::Engine& e, const std::string& name) {
  auto it = SceneLinks().find(name);
  // A name outside the table gets no onward buttons and goes straight back to MenuScreen.
  Links links = it != SceneLinks().end() ? it->second : Links{"MenuScreen", false, {}};
  auto& canvas = ui::MakeCanvas(e, name + "Canvas", eng::RenderMode::ScreenSpaceOverlay, 0);
  ui::Panel(e, canvas.id(), "Background", ui::Fill(), ui::kSky);
  ui::Label(e, canvas.id(), "SceneName", name, 90, ui::At({0.5f, 0.7f}, {0, 0}, {1200, 150}));
  // Centres the row on x 0: three buttons stand at -400, 0 and 400, a single one at 0.
  float x = -float(links.next.size() - 1) * 200;
  for (const std::string& next : links.next) {
    auto& b = ui::Panel(e, canvas.id(), "Open" + next, ui::At({0.5f, 0.35f}, {x, 0}, {360, 140}), ui::kSun);
    ui::Label(e, b.id(), "Caption", next, 36, ui::Fill());
    // next is captured by value, because links is a local copy that is gone when the button is
    // clicked.
    b.Add<eng::Button>().onClick.Add([&e, next] { e.LoadScene(next); });
    x += 400;
  }
  auto& script = e.world().Create(name + "Placeholder").Add<PlaceholderScene>();
  script.backTarget = links.back;
  script.backThroughOverlay = links.overlay;
  script.loading = ui::LoadingOverlay(e, canvas.id()).id();
}

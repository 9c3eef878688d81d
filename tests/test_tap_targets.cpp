// The rectangle check itself, on small hand-made scenes.
#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "tests/EngineFixture.h"
#include "tests/TapTargets.h"
#include "ui/UiKit.h"

namespace {

class TapTargetCheck : public EngineTest {
 protected:
  eng::ObjectId canvas;
  void SetUp() override {
    EngineTest::SetUp();
    OpenOn(eng::Platform::Android);  // a phone keeps the banner strip
  }
  // Opens a new engine, so ids from the one before no longer apply; the canvas is made again here
  // for that reason. `SetUp` has already opened the phone, and a test may call this again to
  // switch platform.
  void OpenOn(eng::Platform platform) {
    Open(1280, 720, platform);
    canvas = ui::MakeCanvas(*engine, "Canvas", eng::RenderMode::ScreenSpaceOverlay, 0).id();
  }
  void AddButton(const std::string& name, eng::Vec2 pos, eng::Vec2 size) {
    ui::Panel(*engine, canvas, name, ui::At({0, 0}, pos, size), {1, 1, 1, 1}).Add<eng::Button>();
  }
  std::vector<std::string> Check(std::vector<std::string> areas = {}) {
    // A frame passes first, so that controls just added are in place when they are measured.
    Frames(1);
    // Buttons are found without being named; `areas` names other objects they must keep clear of.
    return taptargets::Problems(*engine, areas);
  }
};

}  // namespace

TEST_F(TapTargetCheck, FindsSmallOverlappingAndLowControls) {
  // 1280x720 counts as 320 dpi: 44 dp is 88 px and the banner strip 64 px.
  struct Case {
    const char* what;
    eng::Vec2 pos, size;
    const char* problem;  // empty: fine
  };
  // Only one thing is wrong in each faulty case: 80 px is 40 dp, under the 44 required, and a y of
  // 60 lies below the strip's upper edge at 64.
  const Case cases[] = {
      {"fine", {200, 300}, {100, 100}, ""},
      {"too narrow", {200, 300}, {80, 100}, "under 44 dp"},
      {"in the strip", {200, 60}, {100, 100}, "banner strip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AddButton(c.what, c.pos, c.size);
    auto problems = Check();
    std::string all;
    for (auto& p : problems) all += p + "\n";
    if (*c.problem) EXPECT_NE(all.find(c.problem), std::string::npos) << all;
    else EXPECT_TRUE(problems.empty()) << all;
    // The cases share almost the same place, so a button left behind would be reported as
    // overlapping the next one.
    world().Destroy(world().Find(c.what));
    Frames(1);
  }
}

TEST_F(TapTargetCheck, TheDesktopKeepsNoStrip) {
  OpenOn(eng::Platform::Desktop);
  AddButton("low", {200, 0}, {100, 100});
  EXPECT_TRUE(Check().empty());
}

TEST_F(TapTargetCheck, FindsControlsOverOneAnotherOrOverTheDrawingArea) {
  AddButton("A", {200, 300}, {100, 100});
  AddButton("B", {250, 350}, {100, 100});
  ui::Panel(*engine, canvas, "DrawArea", ui::At({0, 0}, {600, 200}, {400, 400}), {1, 1, 1, 1});
  AddButton("C", {560, 300}, {100, 100});
  auto problems = Check({"DrawArea"});
  // A and B are offset by 50 px each way and share a 50 x 50 square. The pair is reported once,
  // not again as B over A.
  EXPECT_EQ(problems, (std::vector<std::string>{"A overlaps B", "C overlaps DrawArea"}));
}

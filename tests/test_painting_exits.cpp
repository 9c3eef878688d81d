// Every way out of the painting scene: where it leads, what it logs, which ad
// calls it makes, and the snapshot it writes in the frame it asks for the scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "ads/DesktopAdNetwork.h"
#include "ads/admobscript.h"
#include "common/Enums.h"
#include "common/PaintingGameImageID.h"
#include "common/SettingsKeys.h"
#include "engine/ImageOps.h"
#include "engine/Png.h"
#include "painting/PaintingGameCanvasScript.h"
#include "painting/PaintingGameDrawManager.h"
#include "painting/PaintingGameUICanvasScript.h"

namespace {

using eng::Vec2;

// Shared fixture for the exit tests: each test opens the scene, may paint a stroke, leaves by one
// route, then checks the scene name, the log and the files in the data store. The harness is the
// only state, so a test that plays several cases restarts it for each one.
class PaintingExits : public ::testing::Test {
 protected:
  explicit PaintingExits(GameHarness::Options o = {}) : h(o) {}
  // The picture id has to be in the settings before the scene loads, because Load is given only
  // the scene name. The frames after it let the scene start before a test touches it.
  void Open(int id) {
    h.e().settings().SetInt(keys::PaintingGameImageId, id);
    h.Load("PaintingGame");
    h.Frames(2);
  }
  void Paint() { h.Drag(h.PointIn("DrawArea", 0.3f, 0.5f), h.PointIn("DrawArea", 0.7f, 0.5f), 8); }
  // Taps a button and reads the screen of the frame in which the tap lands.
  eng::Image TapAndCapture(const std::string& name) {
    // The screenshot is requested between press and release, so it catches the frame that handles
    // the release. The callback writes into a local variable, so that frame has to run inside Up,
    // before the function returns.
    Vec2 p = h.PointIn(name);
    h.Down(p);
    eng::Image shot;
    h.e().RequestScreenshot([&](const eng::Image& img) { shot = img; });
    h.Up(p);
    return shot;
  }
  // Empty both when the file is missing and when its bytes do not decode, so one ASSERT_TRUE on
  // the result covers both.
  std::optional<eng::Image> SavedSnapshot(const std::string& name) {
    auto bytes = h.e().data().ReadAll(name + ".png");
    return bytes ? eng::DecodePng(*bytes) : std::nullopt;
  }
  // Matches whole lines, not parts of them, so an expected text must be spelled exactly as it is
  // logged.
  bool Logged(const std::string& line) {
    for (const std::string& l : h.log.Lines())
      if (l == line) return true;
    return false;
  }
  // The pointer is dereferenced unchecked, so the painting scene must be open first.
  PaintingGameUICanvasScript& Toolbar() { return *h.Get<PaintingGameUICanvasScript>("PaintingGameUICanvas"); }
  GameHarness h;
};

TEST_F(PaintingExits, EveryToolbarExitWritesTheSnapshotOfThatFrame) {
  struct Case {
    const char* button;  // empty: the back key
    const char* log;
    const char* scene;
  };
  const Case cases[] = {
      {"", "PaintingGameUICanvasScript KeyCode.Escape", "PaintingGameMenu"},
      {"BackButton", "PaintingGameUICanvasScript OnPrevButtonClicked", "PaintingGameMenu"},
      {"HomeButton", "PaintingGameUICanvasScript OnPrevButtonClicked", "MenuScreen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.button ? c.button : "back key");
    // Saved data outlives a restart, so a later case can open the clock with earlier strokes on
    // it. The pixel check allows for this by comparing with the same frame's screen, not with a
    // fixed picture.
    h.Restart();
    Open(PGID_4);
    Paint();
    h.Wait(2.5);  // the stroke's stars are gone (a snapshot never shows them)
    // Measured before the exit, while the painting scene and its MainImage are still there.
    const eng::RectF rect = h.Rect("MainImage");
    eng::Image screen;
    if (*c.button) {
      screen = TapAndCapture(c.button);
    } else {
      h.e().RequestScreenshot([&](const eng::Image& img) { screen = img; });
      h.Back();
    }
    EXPECT_EQ(h.e().currentScene(), c.scene);
    EXPECT_TRUE(Logged(c.log));
    EXPECT_TRUE(Logged("SaveTexture2D"));
    auto saved = SavedSnapshot("clock");
    ASSERT_TRUE(saved);
    // The casts drop fractions: a picture 500.7 pixels wide must give a snapshot 500 wide.
    EXPECT_EQ(saved->width, int(rect.w));
    EXPECT_EQ(saved->height, int(rect.h));
    EXPECT_EQ(saved->rgba, eng::CropScreenRect(screen, rect).rgba) << "the pixels the child saw";
  }
}

// Calls the method directly instead of tapping. Home leads to the picture menu, while the
// HomeButton tapped in the table above leads to the main menu.
TEST_F(PaintingExits, HomeLeavesForThePictureMenuWithASnapshot) {
  Open(PGID_4);
  Toolbar().Home();
  h.Frames(1);
  EXPECT_EQ(h.e().currentScene(), "PaintingGameMenu");
  EXPECT_TRUE(h.e().data().Exists("clock.png"));
}

TEST_F(PaintingExits, TheCanvasScriptsExitsTakeNoSnapshot) {
  const std::pair<void (PaintingGameCanvasScript::*)(), const char*> cases[] = {
      {&PaintingGameCanvasScript::OnBackButtonClicked, "PaintingGameMenu"},
      {&PaintingGameCanvasScript::HomeScene, "MenuScreen"},
  };
  for (auto [exit, scene] : cases) {
    SCOPED_TRACE(scene);
    h.Restart();
    Open(PGID_4);
    (h.Get<PaintingGameCanvasScript>("PaintingGameCanvas")->*exit)();
    h.Frames(1);
    EXPECT_EQ(h.e().currentScene(), scene);
    // Files survive the restart, so a snapshot written by the first case would fail the second one
    // too.
    EXPECT_FALSE(h.e().data().Exists("clock.png"));
  }
}

TEST_F(PaintingExits, TheBackKeyReachesBothScriptsAndStillWritesTheSnapshot) {
  Open(PGID_2);
  h.Back();
  EXPECT_TRUE(Logged("PaintingGameCanvasScript KeyCode.Escape"));
  EXPECT_TRUE(Logged("PaintingGameUICanvasScript KeyCode.Escape"));
  EXPECT_EQ(h.e().currentScene(), "PaintingGameMenu");
  EXPECT_TRUE(h.e().data().Exists("apple.png"));
}

TEST_F(PaintingExits, AFingerLiftAndAnExitInTheSameFrameStillWriteTheSnapshot) {
  Open(PGID_2);
  h.Down(h.PointIn("DrawArea", 0.3f, 0.5f));
  h.Move(h.PointIn("DrawArea", 0.6f, 0.5f));
  // The lift starts a star effect, which stops every sequence of the drawing manager.
  h.e().input().Push({eng::InputKind::PointerUp, h.PointIn("DrawArea", 0.6f, 0.5f)});
  // The lift above is only queued, so the frame that Back runs handles both. Calling h.Up instead
  // would give the lift a frame of its own and lose the overlap being tested.
  h.Back();
  EXPECT_EQ(h.e().currentScene(), "PaintingGameMenu");
  EXPECT_TRUE(h.e().data().Exists("apple.png"));
  EXPECT_TRUE(h.e().data().Exists("LineDataXapple"));
}

TEST_F(PaintingExits, AnUnpaintedExitStillWritesTheBarePicture) {
  Open(PGID_5);
  h.TapObject("BackButton");
  auto saved = SavedSnapshot("crown");
  ASSERT_TRUE(saved);
  EXPECT_GT(saved->width, 100);
}

TEST_F(PaintingExits, TheEmptyPageWritesNoSnapshot) {
  Open(-1);
  Paint();
  h.TapObject("BackButton");
  EXPECT_EQ(h.e().currentScene(), "PaintingGameMenu");
  EXPECT_TRUE(Logged("SaveTexture2D: the empty page has no picture name; no snapshot written"));
  // Snapshots are named picture name plus ".png", so one written without a name would be exactly
  // this file.
  EXPECT_FALSE(std::filesystem::exists(h.dataDir() / ".png"));
}

TEST_F(PaintingExits, ResetThenLeaveReplacesTheSnapshotWithTheClearedPicture) {
  Open(PGID_2);
  Paint();
  h.TapObject("BackButton");
  // Read now, because the second exit writes to the same file name.
  auto painted = SavedSnapshot("apple");
  Open(PGID_2);
  h.TapObject("ResetButton");
  h.Frames(1);
  h.TapObject("BackButton");
  auto cleared = SavedSnapshot("apple");
  ASSERT_TRUE(painted && cleared);
  EXPECT_NE(painted->rgba, cleared->rgba);
}

// On a phone, with the ad controller of the run.
class PaintingExitAds : public PaintingExits {
 protected:
  PaintingExitAds() : PaintingExits({.platform = eng::Platform::Android}) {}
  // Enters through the splash scene and the main menu, as a real run does, before opening the
  // picture. It returns void because ASSERT_EQ needs a void function.
  void Start() {
    h.Load(kSplashSceneName);
    h.Wait(3);
    ASSERT_EQ(h.e().currentScene(), "MenuScreen");
    Open(PGID_2);
  }
  // Call only after Start: the controller instance must exist, and its network must be the desktop
  // one or the cast gives null.
  DesktopAdNetwork& Net() { return *dynamic_cast<DesktopAdNetwork*>(admobscript::instance->network()); }
  // Keeps the order of the calls and drops everything but the operation, so a whole sequence can
  // be compared at once.
  std::vector<AdOp> Ops() {
    std::vector<AdOp> ops;
    for (const AdCall& c : Net().calls()) ops.push_back(c.op);
    return ops;
  }
};

TEST_F(PaintingExitAds, TheBannerComesAtStartAndEachExitAsksAsItShould) {
  using A = AdOp;
  struct Case {
    const char* exit;
    std::function<void(PaintingGameUICanvasScript&)> call;
    std::vector<AdOp> ops;  // from the exit to 1.5 s after it
  };
  const Case cases[] = {
      {"previous", [](auto& b) { b.OnPrevButtonClicked(); }, {A::RemoveAllBanners, A::RemoveBanner, A::RemoveAllBanners, A::RemoveBanner}},
      {"home", [](auto& b) { b.Home(); }, {A::RemoveAllBanners, A::RemoveBanner, A::RemoveAllBanners, A::RemoveBanner}},
      {"go home", [](auto& b) { b.loadHome(); }, {A::RemoveAllBanners, A::RemoveBanner, A::Initialize, A::ShowBanner}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exit);
    h.Restart();
    Start();
    // Just past the 1.5 s banner delay, so the banner request is already the latest call.
    h.Wait(1.6);
    EXPECT_EQ(Net().calls().back().op, AdOp::ShowBanner) << "banner 1.5 s after the scene starts";
    // Drops the calls made while starting, leaving only those from the exit onwards.
    Net().ClearCalls();
    c.call(*h.Get<PaintingGameUICanvasScript>("PaintingGameUICanvas"));
    // Long enough to include a request delayed by 1.5 s, such as the ShowBanner that ends the
    // go-home case. The lists are compared whole, so an extra, missing or reordered call fails.
    h.Wait(1.6);
    // The menus remove banners when they start; the go-home request shows one over the main menu.
    EXPECT_EQ(Ops(), c.ops);
  }
}

}  // namespace

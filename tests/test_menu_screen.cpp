// The main menu played as a child would: taps through the real input queue, the
// settings pane, the volumes across restarts and the one background music.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "ads/admobscript.h"
#include "engine/AudioSource.h"
#include "engine/Slider.h"
#include "common/Enums.h"
#include "shell/MenuScreenCanvasScript.h"
#include "shell/PersistentBGMusic.h"
#include "common/SettingsKeys.h"

namespace {

// PaneOpen expects these to be found exactly while the pane is closed, so a button added to the
// menu is covered by that check once it is listed here.
const std::vector<std::string> kMenuButtons = {"TracingButton", "PaintingButton", "MatchingButton", "SettingsButton"};

// Straight into the menu, for the cases that do not care how the run began.
void EnterMenu(GameHarness& h) {
  h.Load("MenuScreen");
  h.Frames(2);
}

MenuScreenCanvasScript& Menu(GameHarness& h) {
  auto* menu = h.Get<MenuScreenCanvasScript>("MenuCanvas");
  // An EXPECT, since gtest's ASSERT macros return without a value and so compile just in functions
  // that return void.
  EXPECT_NE(menu, nullptr);
  return *menu;
}

// Counts the started sounds whose clip path contains `clip`, so a path without its extension
// matches too. The history keeps growing during a run, which is why callers compare a count taken
// before a step with one taken after it.
size_t Plays(GameHarness& h, const std::string& clip) {
  size_t n = 0;
  for (const auto& p : h.e().audio().History()) n += p.clip.find(clip) != std::string::npos;
  return n;
}
size_t Clicks(GameHarness& h) { return Plays(h, "sounds/fx/click"); }

eng::AudioSource* Music(GameHarness& h) { return h.Get<eng::AudioSource>("BackgroundMusic"); }
// Also while the pane, and with it the slider, is hidden.
float SliderValue(GameHarness& h, const std::string& name) {
  // FindAny also finds hidden objects. With no slider the result is -1, below any volume, so
  // comparisons in the caller fail as well.
  auto* slider = h.world().GetComponent<eng::Slider>(h.world().FindAny(name));
  EXPECT_NE(slider, nullptr) << name;
  return slider ? slider->value() : -1;
}

// The screen x at which a press puts the slider at `value` (the knob stays inside the ends).
eng::Vec2 SliderPoint(GameHarness& h, const std::string& name, float value) {
  eng::RectF r = h.Rect(name);
  // The knob is as wide as the bar is high, so its centre travels w - h, starting half a knob in.
  // With x = 100, w = 220, h = 20 and value 0.25 the press goes to 100 + 10 + 0.25 * 200 = 160,
  // not to 155, a quarter of the whole bar.
  float knob = r.h;
  return {r.x + knob / 2 + value * (r.w - knob), r.y + r.h / 2};
}

// More than a getter: each call also checks that the script's flag, the settings canvas and the
// four menu buttons agree, so a test that asks for the state fails when they drift apart.
bool PaneOpen(GameHarness& h) {
  bool open = Menu(h).IsSettingsActive;
  EXPECT_EQ(h.world().Get(h.world().FindAny("SettingsCanvas"))->activeSelf(), open);
  for (const auto& b : kMenuButtons) EXPECT_EQ(bool(h.Find(b)), !open) << b << " is shown exactly while the pane is closed";
  return open;
}

// Find gives a single object, so a duplicate shows only by walking all the objects and comparing
// names.
int CountNamed(GameHarness& h, const std::string& name) {
  int n = 0;
  for (auto id : h.world().Snapshot()) n += h.world().Get(id)->name() == name;
  return n;
}

TEST(MenuScreenTest, TwoQuickTapsLoadOnlyTheSceneOfTheFirst) {
  struct Case {
    const char* first;
    const char* second;
    const char* scene;
  };
  const Case cases[] = {{"TracingButton", "PaintingButton", "TracingGameMenu"},
                        {"MatchingButton", "TracingButton", "MatchingGame"},
                        {"PaintingButton", "PaintingButton", "PaintingGameMenu"},
                        {"PaintingButton", "MatchingButton", "PaintingGameMenu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second);
    GameHarness h;
    EnterMenu(h);
    // Taken before the first tap, so that the second is a plain screen position where the child
    // saw the button, whatever the overlay has done by then.
    eng::Vec2 second = h.PointIn(c.second);
    h.TapObject(c.first);
    EXPECT_TRUE(h.Find("Loading")) << "the loading overlay shows at once";
    h.Tap(second);
    // Straight to the handler too: the overlay hides the buttons, the guard must hold on its own.
    std::string s = c.second;
    MenuScreenCanvasScript& m = Menu(h);
    if (s == "TracingButton") m.OnTracingGameButtonClicked();
    if (s == "PaintingButton") m.OnPaintingGameButtonClicked();
    if (s == "MatchingButton") m.OnMatchingGameButtonClicked();
    // One click for three attempts: neither the second tap nor the direct call may make a sound.
    EXPECT_EQ(Clicks(h), 1u);
    // These frames must end within the overlay's half second. The wait below adds a full 0.5 s to
    // them, so together they pass the moment of loading.
    h.Frames(20);
    EXPECT_EQ(h.e().currentScene(), "MenuScreen") << "the overlay is seen for 0.5 s first";
    h.Wait(0.5);
    EXPECT_EQ(h.e().currentScene(), c.scene);
  }
}

TEST(MenuScreenTest, AfterAGameButtonTheSettingsAndCloseButtonsDoNothing) {
  GameHarness h;
  EnterMenu(h);
  eng::Vec2 settings = h.PointIn("SettingsButton");
  h.TapObject("MatchingButton");
  h.Tap(settings);
  Menu(h).OnSettingsButtonClicked();
  EXPECT_FALSE(PaneOpen(h));
  // Called with the pane closed and a scene already on its way: it must neither click nor touch
  // the menu buttons.
  Menu(h).HideSettings();
  EXPECT_EQ(Clicks(h), 1u) << "only the game button clicked";
  EXPECT_TRUE(h.Find("MatchingButton")) << "the menu buttons stay as they were";
  h.Wait(0.5);
  EXPECT_EQ(h.e().currentScene(), "MatchingGame");
}

TEST(MenuScreenTest, ATapOnThePanesEdgeKeepsItOpenAndOnePixelOutsideClosesItSilently) {
  GameHarness h;
  EnterMenu(h);
  h.TapObject("SettingsButton");
  ASSERT_TRUE(PaneOpen(h));
  // Read once while the pane is open and used for all the cases, which share one harness and one
  // screen size.
  const eng::RectF r = h.Rect("SettingsImage");
  const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;  // the pane's edges at mid-height hold no control
  struct Case {
    const char* where;
    eng::Vec2 p;
    bool staysOpen;
  };
  // The border belongs to the pane on all four sides, and y grows upwards. For a pane with x = 100
  // and w = 200, taps at 100 and 300 keep it open, while 99 and 301 close it.
  const Case cases[] = {
      {"inside, below the sliders", {cx, r.y + 12}, true},
      {"left edge", {r.x, cy}, true},
      {"right edge", {r.Right(), cy}, true},
      {"bottom edge", {cx, r.y}, true},
      {"top edge", {cx, r.Top()}, true},
      {"bottom-left corner", {r.x, r.y}, true},
      {"one pixel left", {r.x - 1, cy}, false},
      {"one pixel right", {r.Right() + 1, cy}, false},
      {"one pixel below", {cx, r.y - 1}, false},
      {"one pixel above", {cx, r.Top() + 1}, false},
      {"far corner of the screen", {2, 2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // A case that closed the pane leaves it closed for the next one, so it is opened again here.
    if (!PaneOpen(h)) h.TapObject("SettingsButton");
    ASSERT_TRUE(PaneOpen(h));
    // Counted after any reopening, because the settings button makes a click of its own.
    size_t clicks = Clicks(h);
    // Taken before the tap to show that a tap on or beside the border moves no slider. The
    // comparison is exact, as nothing may write the values.
    float music = SliderValue(h, "MusicSlider"), sound = SliderValue(h, "SoundSlider");
    h.Tap(c.p);
    EXPECT_EQ(PaneOpen(h), c.staysOpen);
    EXPECT_EQ(Clicks(h), clicks) << "closing by a tap beside the pane makes no sound";
    EXPECT_EQ(SliderValue(h, "MusicSlider"), music);
    EXPECT_EQ(SliderValue(h, "SoundSlider"), sound);
  }
  // The close button clicks and closes.
  if (!PaneOpen(h)) h.TapObject("SettingsButton");
  size_t clicks = Clicks(h);
  h.TapObject("CloseSettingsButton");
  EXPECT_FALSE(PaneOpen(h));
  EXPECT_EQ(Clicks(h), clicks + 1);
}

// A quick click or a touchpad tap, pressed and released inside one frame, opens
// the pane and leaves it open: the tap that opened it is no tap beside it. The
// next tap beside it still closes it, also when that one is as quick.
TEST(MenuScreenTest, AnInstantClickOnTheSettingsButtonOpensThePaneAndLeavesItOpen) {
  GameHarness h;
  EnterMenu(h);
  // Both events wait in the queue before the one frame runs, so press and release are handled
  // together.
  auto instant = [&](eng::Vec2 p) {
    h.e().input().Push({eng::InputKind::PointerDown, p});
    h.e().input().Push({eng::InputKind::PointerUp, p});
    h.Frames(1);
  };
  instant(h.PointIn("SettingsButton"));
  EXPECT_TRUE(PaneOpen(h));
  // A few more frames, so that a close put off to a later frame would show too.
  h.Frames(3);
  EXPECT_TRUE(PaneOpen(h));
  instant({2, 2});
  EXPECT_FALSE(PaneOpen(h));
  instant(h.PointIn("SettingsButton"));
  EXPECT_TRUE(PaneOpen(h));
  instant(h.PointIn("CloseSettingsButton"));
  EXPECT_FALSE(PaneOpen(h));
}

TEST(MenuScreenTest, SlidersOpenAtTheVolumesInUseApplyAtOnceAndSurviveARestart) {
  GameHarness h;
  h.EnterMenuFromSplash();
  h.TapObject("SettingsButton");
  EXPECT_FLOAT_EQ(SliderValue(h, "MusicSlider"), 0.5f) << "first run: the defaults";
  EXPECT_FLOAT_EQ(SliderValue(h, "SoundSlider"), 0.5f);

  // A single press is enough to move the knob. The results are compared within 1e-4 because the
  // value passes through screen coordinates and back.
  h.Tap(SliderPoint(h, "MusicSlider", 0.25f));
  h.Tap(SliderPoint(h, "SoundSlider", 0.75f));
  EXPECT_NEAR(Music(h)->volume(), 0.25f, 1e-4) << "the music changes while the child listens";
  // The menu's own sounds come from the source on MenuCanvas, so the sound slider must show there.
  EXPECT_NEAR(h.Get<eng::AudioSource>("MenuCanvas")->volume(), 0.75f, 1e-4);
  EXPECT_NEAR(h.e().settings().GetFloat(keys::MusicVolume), 0.25f, 1e-4);
  EXPECT_NEAR(h.e().settings().GetFloat(keys::SoundVolume), 0.75f, 1e-4);

  h.TapObject("CloseSettingsButton");
  {
    // Closing the pane writes the store, so the volumes are safe even if the app is killed now.
    eng::Log quiet;
    quiet.SetEcho(false);
    // A second DataDir and store on the same folder read what is on disk, not what the running
    // game holds in memory.
    eng::DataDir dir(h.dataDir(), quiet);
    eng::SettingsStore onDisk(dir, quiet);
    EXPECT_NEAR(onDisk.GetFloat(keys::MusicVolume), 0.25f, 1e-4);
    EXPECT_NEAR(onDisk.GetFloat(keys::SoundVolume), 0.75f, 1e-4);
  }
  h.TapObject("SettingsButton");
  EXPECT_NEAR(SliderValue(h, "MusicSlider"), 0.25f, 1e-4);
  EXPECT_NEAR(SliderValue(h, "SoundSlider"), 0.75f, 1e-4);

  h.Restart();
  h.EnterMenuFromSplash();
  EXPECT_NEAR(Music(h)->volume(), 0.25f, 1e-4);
  h.TapObject("SettingsButton");
  EXPECT_NEAR(SliderValue(h, "MusicSlider"), 0.25f, 1e-4);
  EXPECT_NEAR(SliderValue(h, "SoundSlider"), 0.75f, 1e-4);
  // The last sound played must be the settings button's click from the tap above, so nothing that
  // makes a sound may come between.
  EXPECT_NEAR(h.e().audio().History().back().volume, 0.75f, 1e-4) << "the click plays at the sound volume";
}

TEST(MenuScreenTest, MusicAtZeroStaysZeroAfterARestartAndStillPlaysSilently) {
  GameHarness h;
  h.EnterMenuFromSplash();
  h.TapObject("SettingsButton");
  // The left end of the bar lies half a knob before the start of the knob's travel. For a bar 220
  // wide and 20 high that is -10 / 200 = -0.05, held at 0, so the checks can ask for exactly 0.
  h.Tap(h.PointIn("MusicSlider", 0, 0.5f));
  EXPECT_EQ(SliderValue(h, "MusicSlider"), 0.f);
  EXPECT_EQ(Music(h)->volume(), 0.f);

  h.Restart();
  // The splash is loaded by hand here, so the volume can be checked before the menu exists. The
  // wait of 3 s further down then brings the menu up for the tap on its button.
  h.Load(kSplashSceneName);
  h.Frames(2);
  ASSERT_NE(Music(h), nullptr) << "the music object is there from the splash screen on";
  EXPECT_EQ(Music(h)->volume(), 0.f) << "never heard, not even during the splash";
  h.Wait(3);
  h.TapObject("SettingsButton");
  EXPECT_EQ(SliderValue(h, "MusicSlider"), 0.f);
  EXPECT_EQ(Music(h)->volume(), 0.f);
  // Without the clip among the resources nothing is played and the expected count is 0. With it, a
  // volume of zero must not keep the music from starting.
  ASSERT_EQ(Plays(h, PersistentBGMusic::kClip), h.e().resources().Exists(PersistentBGMusic::kClip) ? 1u : 0u);
  if (h.e().resources().Exists(PersistentBGMusic::kClip)) {
    EXPECT_TRUE(Music(h)->isPlaying());
    EXPECT_TRUE(Music(h)->loop);
  }
}

TEST(MenuScreenTest, ReturningToTheMenuNeitherRestartsNorDoublesTheMusic) {
  GameHarness h;
  h.EnterMenuFromSplash();
  // The id is kept because a name and a count of one would also fit a music object that was
  // destroyed and made anew.
  const eng::ObjectId music = h.Find("BackgroundMusic");
  const size_t plays = Plays(h, PersistentBGMusic::kClip);
  EXPECT_LE(plays, 1u);
  for (const char* button : {"TracingButton", "MatchingButton", "PaintingButton", "TracingButton"}) {
    SCOPED_TRACE(button);
    h.TapObject(button);
    // Longer than the 0.5 s the loading overlay stays up, so the game scene is there before the
    // back key is pressed.
    h.Wait(0.7);
    ASSERT_NE(h.e().currentScene(), "MenuScreen");
    h.Back();
    h.Wait(0.7);
    ASSERT_EQ(h.e().currentScene(), "MenuScreen");
    EXPECT_EQ(CountNamed(h, "BackgroundMusic"), 1);
    EXPECT_EQ(h.Find("BackgroundMusic"), music) << "the same object plays on";
    EXPECT_EQ(Plays(h, PersistentBGMusic::kClip), plays) << "never started again";
  }
  // A later music object, however it arrives, removes itself without a sound.
  MakeBackgroundMusic(h.e());
  // Gives the newcomer time to remove itself. The id check then shows that the old object stayed,
  // not the new one.
  h.Frames(2);
  EXPECT_EQ(CountNamed(h, "BackgroundMusic"), 1);
  EXPECT_EQ(h.Find("BackgroundMusic"), music);
  EXPECT_EQ(Plays(h, PersistentBGMusic::kClip), plays);
}

TEST(MenuScreenTest, TheBackKeyEndsTheApplicationWithThePaneOpenOrClosed) {
  for (bool open : {false, true}) {
    SCOPED_TRACE(open ? "pane open" : "pane closed");
    GameHarness h;
    EnterMenu(h);
    if (open) h.TapObject("SettingsButton");
    // Opening the pane must not ask to quit, so the request seen below comes from the back key.
    // With the pane open that key ends the game too and does not merely close the pane.
    EXPECT_FALSE(h.e().quitRequested());
    h.Back();
    EXPECT_TRUE(h.e().quitRequested());
  }
}

TEST(MenuScreenTest, StartingStraightAtTheMenuStillGivesTheMusicAndTheAdController) {
  GameHarness h;
  h.Load("MenuScreen");
  h.Frames(2);
  ASSERT_TRUE(h.Find("BackgroundMusic"));
  // The music must outlive the menu scene even when no splash screen came before it, and the same
  // goes for the ad controller.
  EXPECT_TRUE(h.Object("BackgroundMusic")->kept());
  ASSERT_NE(admobscript::instance, nullptr);
  EXPECT_TRUE(admobscript::instance->gameObject().kept());
  h.TapObject("SettingsButton");
  EXPECT_FLOAT_EQ(SliderValue(h, "MusicSlider"), 0.5f);
  // Value 1 puts the knob's centre half a knob before the right end, the last point of its travel.
  h.Tap(SliderPoint(h, "MusicSlider", 1));
  EXPECT_FLOAT_EQ(Music(h)->volume(), 1.f);
}

}  // namespace

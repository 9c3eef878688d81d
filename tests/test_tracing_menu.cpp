// The tracing selection menu played as a child plays it: which side shows, the
// switch announcements, a choice and the second that follows it, the ways back to
// the main menu, the carousels' memory across visits, and how a drag feels.
#include <filesystem>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "menus/GameController.h"
#include "menus/TracingGameImageButtonScript.h"
#include "menus/TracingGameMenuScene.h"
#include "menus/TracingGameMenuScript.h"
#include "common/MyGlobals.h"
#include "common/SettingsKeys.h"
#include "tests/GameHarness.h"
#include "tests/TestDirs.h"

namespace {

using eng::Vec2;

// The strip moves left as later items come to the middle, so item n rests at -n * 250.
constexpr float kSpacing = 250;  // item spacing in canvas units

// The objects of a side are shown and hidden together. Each side holds the button that leads to
// the other one.
const char* const kLetterSide[] = {"AlphabelsPanel", "GameController", "MenuPanelAlphabets", "SwitchToDigitsButton"};
const char* const kDigitSide[] = {"DigitsPanel", "GameControllerNumbers", "MenuPanelDigits", "SwitchToAlphabetsButton"};

bool EndsWith(const std::string& s, const std::string& end) {
  // The length is compared first because the subtraction is unsigned: with a shorter s it would
  // wrap to a huge offset.
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A small screen keeps the many drawn frames cheap; the layout scales with it.
const GameHarness::Options kSmallScreen{.width = 640, .height = 360};

class TracingMenu : public ::testing::Test {
 protected:
  explicit TracingMenu(GameHarness::Options o = kSmallScreen) : h(o) {}

  void Open() {
    h.Load("TracingGameMenu");
    h.Frames(1);
  }
  // An object that does not exist reads as not shown, so a false result alone does not prove that
  // the name is right.
  bool Shown(const char* name) {
    eng::GameObject* o = h.world().Get(h.world().FindAny(name));
    return o && o->activeInHierarchy();
  }
  // Checks both lists each time, so a switch that shows one side without hiding the other fails.
  void ExpectSide(bool letters) {
    for (const char* n : kLetterSide) EXPECT_EQ(Shown(n), letters) << n;
    for (const char* n : kDigitSide) EXPECT_EQ(Shown(n), !letters) << n;
  }
  // Gives an empty string when nothing has been played yet, which then fails a comparison with a
  // clip's name.
  std::string LastClip() {
    const auto& plays = h.e().audio().History();
    return plays.empty() ? "" : plays.back().clip;
  }
  int Stored() { return h.e().settings().GetInt(keys::TracingingGameImageId, keys::TracingingGameImageIdDefault); }
  std::string Scene() { return h.e().currentScene(); }
  GameController* Carousel(const char* name) {
    return h.world().GetComponent<GameController>(h.world().FindAny(name));
  }
  float StripX(const char* carousel) {
    GameController* c = Carousel(carousel);
    // NAN equals nothing and is near nothing, so a missing carousel fails the position checks
    // instead of passing as a strip at 0.
    return c ? h.world().Get(c->ScrollPanelRect)->AnchoredPosition().x : NAN;
  }
  Vec2 CarouselMiddle(const char* area) { return h.PointIn(area, 0.5f, 0.5f); }

  // Drags the shown strip by dx canvas units, holds still until the fling has
  // died away, lets go and waits for the snap.
  void SlowDrag(const char* area, float dx) {
    // On the 640 pixel wide screen a drag of -500 canvas units becomes -250 pixels.
    dx *= h.e().screenWidth() / 1280.f;  // the canvas follows the screen's width
    Vec2 a = CarouselMiddle(area);
    h.Down(a);
    for (int i = 1; i <= 10; ++i) h.Move({a.x + dx * i / 10, a.y});
    // The finger stays down while these frames pass, so the release carries no speed and the strip
    // can only snap to the nearest item.
    h.Frames(40);
    h.Up({a.x + dx, a.y});
    h.Wait(0.5);
  }

  GameHarness h;
};

TEST_F(TracingMenu, OpensOnTheLettersWhicheverSideWasLastShown) {
  // Set to the digits' value beforehand, so that opening has something to put back; starting from
  // 0 would prove nothing.
  MyGlobals::currentSceneAlphabetOrDigits = 1;
  Open();
  EXPECT_EQ(MyGlobals::currentSceneAlphabetOrDigits, 0);
  ExpectSide(true);
  EXPECT_FALSE(Shown("Loading"));
}

TEST_F(TracingMenu, SwitchButtonsShowTheOtherSideAndAnnounceItAtTheStoredVolume) {
  struct Step {
    const char* button;
    bool letters;
    const char* clip;
  };
  const Step steps[] = {{"SwitchToDigitsButton", false, "sounds/menu/numbers.ogg"},
                        {"SwitchToAlphabetsButton", true, "sounds/menu/letters.ogg"},
                        {"SwitchToDigitsButton", false, "sounds/menu/numbers.ogg"}};
  // The volume is stored before the menu opens and differs from the default, so the 0.3 found in
  // the play history can only come from the setting.
  h.e().settings().SetFloat(keys::SoundVolume, 0.3f);
  Open();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.button);
    h.TapObject(s.button);
    ExpectSide(s.letters);
    EXPECT_TRUE(EndsWith(LastClip(), s.clip)) << LastClip();
    EXPECT_FLOAT_EQ(h.e().audio().History().back().volume, 0.3f);
  }
  // The global keeps the 0 set on opening even though the last step left the digits showing.
  EXPECT_EQ(MyGlobals::currentSceneAlphabetOrDigits, 0) << "switching does not touch the globals";
}

TEST_F(TracingMenu, AChoiceIsStoredAndSpokenThenTheOverlayAndOneSecondLaterTheTracingScene) {
  struct Case {
    const char* item;
    int id;
    const char* sound;
    bool digits;
  };
  const Case cases[] = {{"carousel_001", TGID_A, "sounds/letters/A.ogg", false},
                        {"carousel_003", TGID_C, "sounds/letters/C.ogg", false},
                        {"carousel_102", TGID_2, "sounds/numbers/2.ogg", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Each choice starts from a fresh run, so neither the side shown nor the sound history of the
    // case before can satisfy the checks.
    h.Restart();
    Open();
    if (c.digits) h.TapObject("SwitchToDigitsButton");
    h.TapObject(c.item);
    EXPECT_EQ(Stored(), c.id);
    EXPECT_TRUE(EndsWith(LastClip(), c.sound)) << LastClip();
    EXPECT_FLOAT_EQ(h.e().audio().History().back().volume, keys::SoundVolumeDefault);
    // The waits add up to 0.4, 0.6, 0.9 and 1.1 seconds after the tap. They bracket the overlay at
    // half a second and the change of scene at one second.
    h.Wait(0.4);
    EXPECT_FALSE(Shown("Loading")) << "the item's name is heard first";
    h.Wait(0.2);
    EXPECT_TRUE(Shown("Loading"));
    h.Wait(0.3);
    EXPECT_EQ(Scene(), "TracingGameMenu");
    h.Wait(0.2);
    EXPECT_EQ(Scene(), "TracingGame");
    EXPECT_EQ(Stored(), c.id);
  }
}

TEST_F(TracingMenu, ASecondItemTappedWithinTheSecondIsTheOneTheTracingSceneOpensOn) {
  Open();
  h.TapObject("carousel_002");
  h.Wait(0.6);
  ASSERT_TRUE(Shown("Loading"));
  // C is tapped 0.6 seconds after B, with B's scene change already under way. The tracing scene
  // reads the stored item when it opens, so it opens on C although B's timer brings it up.
  h.TapObject("carousel_003");  // the overlay lets the tap through
  EXPECT_EQ(Stored(), TGID_C);
  EXPECT_TRUE(h.Get<eng::Button>("carousel_003")->ShowsPressed()) << "the chosen card stays dipped";
  EXPECT_FALSE(h.Get<eng::Button>("carousel_002")->ShowsPressed()) << "the later choice takes it over";
  EXPECT_TRUE(EndsWith(LastClip(), "sounds/letters/C.ogg"));
  auto* source = h.world().GetComponent<eng::AudioSource>(h.Find("TracingGameMenuScript"));
  ASSERT_TRUE(source);
  EXPECT_EQ(h.e().audio().ClipName(source->clip), h.e().audio().ClipName(h.e().resources().LoadClip("sounds/letters/C")))
      << "C's name replaces B's on the menu's one sound source";
  h.Wait(0.4);  // B's sequence ends first, one second after B
  EXPECT_EQ(Scene(), "TracingGame");
  EXPECT_EQ(Stored(), TGID_C);
}

TEST_F(TracingMenu, BackWithinHalfASecondOfAChoiceReachesTheMainMenuFirst) {
  Open();
  h.TapObject("carousel_003");
  h.Wait(0.2);
  // The back key comes 0.2 seconds after the choice, so its half second ends at 0.7. The checks
  // fall at 0.65 and 0.75, ahead of the choice's own change at 1.0; the last wait runs well past
  // that point to show it no longer happens.
  h.Back();
  EXPECT_TRUE(Shown("Loading"));
  h.Wait(0.45);
  EXPECT_EQ(Scene(), "TracingGameMenu");
  h.Wait(0.1);
  EXPECT_EQ(Scene(), "MenuScreen");
  h.Wait(1);
  EXPECT_EQ(Scene(), "MenuScreen") << "the choice's own sequence ended with its scene";
  EXPECT_EQ(Stored(), TGID_C) << "the choice stays stored";
}

TEST_F(TracingMenu, TheBackKeyAndTheBackButtonLeaveThroughTheOverlayAfterHalfASecond) {
  for (bool key : {true, false}) {
    SCOPED_TRACE(key ? "back key" : "back button");
    h.Restart();
    Open();
    if (key) h.Back();
    else h.TapObject("BackButton");
    // Leaving shows the overlay at once, unlike a choice, which holds it back for half a second.
    EXPECT_TRUE(Shown("Loading"));
    h.Wait(0.4);
    EXPECT_EQ(Scene(), "TracingGameMenu");
    h.Wait(0.2);
    EXPECT_EQ(Scene(), "MenuScreen");
  }
}

TEST_F(TracingMenu, AButtonPassingItselfOpensTheLastChoiceOnlyWhenItIsAValidItem) {
  Open();
  // K is stored as the last choice so that it can be told apart from F, the item whose button is
  // passed further down.
  h.e().settings().SetInt(keys::TracingingGameImageId, TGID_K);
  auto& menu = *h.Get<TracingGameMenuScript>("TracingGameMenuScript");
  size_t plays = h.e().audio().History().size();

  menu.OnImageButtonClicked(h.Find("BackButton"));  // carries no item script
  EXPECT_TRUE(h.log.Contains("********* OnImageButtonClicked **********"));
  // 40 lies outside the valid 0 to 35. The button does carry an item script this time, so it is
  // the range check that refuses it.
  h.Get<TracingGameImageButtonScript>("carousel_005")->ImageId = TracingGameImageID(40);
  menu.OnImageButtonClicked(h.Find("carousel_005"));
  EXPECT_TRUE(h.log.Contains("Invalid image id"));
  h.Wait(1);
  EXPECT_FALSE(Shown("Loading"));
  EXPECT_EQ(Scene(), "TracingGameMenu");

  // The item is valid, so the scene opens, but this way in plays no sound, shows the overlay at
  // once and takes about half a second instead of a full one. The passed item only has to be
  // valid: K opens, not F.
  menu.OnImageButtonClicked(h.Find("carousel_006"));
  EXPECT_TRUE(Shown("Loading"));
  EXPECT_EQ(h.e().audio().History().size(), plays) << "no sound";
  h.Wait(0.6);
  EXPECT_EQ(Scene(), "TracingGame");
  EXPECT_EQ(Stored(), TGID_K) << "nothing stored: the tracing scene opens on the last choice";
}

TEST_F(TracingMenu, EachCarouselReopensOnItsItemInTheSameRunAndOnTheFirstAfterARestart) {
  Open();
  // Two items' width brings the strip to -500 and makes item 2 the nearest; the digits are moved
  // by three, so that a mix-up between the two carousels would show.
  SlowDrag("AlphabetsScrollArea", -2 * kSpacing);
  EXPECT_EQ(Carousel("GameController")->minButtonNum, 2);
  h.TapObject("SwitchToDigitsButton");
  SlowDrag("DigitsScrollArea", -3 * kSpacing);
  EXPECT_EQ(Carousel("GameControllerNumbers")->minButtonNum, 3);
  h.Back();  // left from the digits
  h.Wait(0.6);
  ASSERT_EQ(Scene(), "MenuScreen");

  struct Visit {
    bool restart;
    float letters, digits;
  };
  // The first visit reopens in the same run and finds both positions; the second follows a
  // restart, after which both carousels are back on their first item.
  for (const Visit& v : {Visit{false, -2 * kSpacing, -3 * kSpacing}, Visit{true, 0, 0}}) {
    SCOPED_TRACE(v.restart ? "after a restart" : "same run");
    if (v.restart) h.Restart();
    Open();
    ExpectSide(true);
    EXPECT_EQ(StripX("GameController"), v.letters);
    h.TapObject("SwitchToDigitsButton");
    h.Frames(1);
    EXPECT_EQ(StripX("GameControllerNumbers"), v.digits);
    h.Wait(1);
    // The expected item comes from the position: 750 / 250 = 3 in the same run and 0 after the
    // restart. The wait before it shows that the strip stays where it was restored.
    EXPECT_EQ(Carousel("GameControllerNumbers")->minButtonNum, int(-v.digits / kSpacing));
  }
}

class TracingMenuDrag : public TracingMenu, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  TracingMenuDrag() : TracingMenu(GameHarness::Options{.width = GetParam().first, .height = GetParam().second}) {}
  // At 640 pixels wide the factor is 0.5 and at 480 it is 0.375. Finger movements are multiplied
  // by it, while strip positions stay in canvas units and are the same on both screens.
  float Scale() { return GetParam().first / 1280.f; }  // pixels per canvas unit
};

TEST_P(TracingMenuDrag, TheStripFollowsTheFingerAndAFlickGlidesFurtherThanASlowDrag) {
  Open();
  h.Wait(1);
  Vec2 a = CarouselMiddle("AlphabetsScrollArea");
  // Following: the strip moves with the finger, in canvas units.
  h.Down(a);
  for (int i = 1; i <= 4; ++i) {
    h.Move({a.x - 40 * Scale() * i, a.y});
    // Checked after each move with no frame in between, so the strip has to follow the finger
    // directly, without lag or smoothing.
    EXPECT_NEAR(StripX("GameController"), -40 * i, 0.01) << "move " << i;
  }
  h.Up({a.x - 160 * Scale(), a.y});
  float released = StripX("GameController");
  h.Frames(1);
  EXPECT_LT(StripX("GameController"), released) << "it glides on after release";
  h.Wait(4);
  int flicked = Carousel("GameController")->minButtonNum;
  // The finger travelled 160 units, less than one item's 250, so only the speed at release can
  // carry the strip to item 2 or beyond.
  EXPECT_GE(flicked, 2) << "a flick of under one item's width carries past the next item";
  EXPECT_NEAR(StripX("GameController"), -flicked * kSpacing, 1) << "and snaps onto an item";

  // The same length, slowly: it snaps to the item nearest where the finger let go.
  h.Restart();
  Open();
  // Released at -160 without speed, the strip is 90 units from item 1 and 160 from item 0, so it
  // settles on item 1.
  SlowDrag("AlphabetsScrollArea", -160);
  h.Wait(2);
  EXPECT_EQ(Carousel("GameController")->minButtonNum, 1);
  EXPECT_NEAR(StripX("GameController"), -kSpacing, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, TracingMenuDrag,
                         ::testing::Values(std::pair{640, 360}, std::pair{480, 270}),
                         [](const auto& screen) {
                           // Names each run after its screen, such as 640x360, so a failure tells
                           // which size it belongs to.
                           return std::to_string(screen.param.first) + "x" + std::to_string(screen.param.second);
                         });

// Builds its own engine instead of using the harness, because the assets folder has to be empty.
// The scene is therefore registered and the frames are run by hand.
TEST(TracingMenuWithoutPictures, EveryItemStillShowsItsCharacterOnAColouredCard) {
  eng::Log log;
  log.SetEcho(false);
  TestDir dir;
  const auto& root = dir.path();
  eng::EngineDesc d;
  d.dataDir = root / "data";
  d.assetsDir = root / "assets";  // an empty folder: no pictures, sounds or fonts
  std::filesystem::create_directories(d.assetsDir);
  auto e = eng::Engine::Create(d, log);
  ASSERT_TRUE(e);
  e->RegisterScene("TracingGameMenu", BuildTracingGameMenuScene);
  e->LoadSceneNow("TracingGameMenu");
  for (int frame = 0; frame < 3; ++frame) e->Frame(1.0f / 60);
  for (int id = TGID_A; id <= TGID_10; ++id) {
    std::string name = TracingGameMenuScript::GetImageNameForImageID(id);
    eng::GameObject* item = e->world().Get(e->world().FindAny(name));
    ASSERT_TRUE(item) << name;
    auto* caption = item->GetInChildren<eng::UiText>(true);
    ASSERT_TRUE(caption) << name;
    // The last item is the exception: its character is '0' but its card must read "10".
    std::string expected = id == TGID_10 ? "10" : std::string(1, char(TracingGameMenuScript::GetCharForImageID(id)));
    EXPECT_EQ(caption->text, expected);
    EXPECT_EQ(item->Get<eng::UiImage>()->color.a, 1) << name << " is an opaque card";
  }
}

}  // namespace

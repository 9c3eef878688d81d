// The application shell: scene names, shared state, the splash, the stand-in
// scenes' back key, the debug overlay and the inert scripts.
#include "engine/UiText.h"
#include "shell/DebugLog.h"
#include "common/Enums.h"
#include "shell/InertScripts.h"
#include "common/SettingsKeys.h"
#include "tests/GameHarness.h"

TEST(ShellTest, SceneNamesAreSpelledAsTheirEnumerators) {
  using S = Enums::SceneName;
  const std::pair<S, const char*> cases[] = {
      {S::MenuScreen, "MenuScreen"},     {S::MatchingGame, "MatchingGame"},
      {S::PaintingGame, "PaintingGame"}, {S::PaintingGameMenu, "PaintingGameMenu"},
      {S::TracingGame, "TracingGame"},   {S::TracingGameMenu, "TracingGameMenu"},
      {S::Loading, "Loading"},           {S::NONE, "NONE"},
  };
  // The cases stand in enumerator order, so counting up from 0 pins each number as well as its
  // name: MenuScreen is 0 and NONE is 7.
  int value = 0;
  for (auto [s, text] : cases) {
    EXPECT_EQ(Enums::ToString(s), text);
    EXPECT_EQ(int(s), value++);
  }
}

TEST(ShellTest, GlobalsStartWithTheirFirstValues) {
  // Any value other than the first one will do; without it the reset would have nothing to undo.
  MyGlobals::currentPositionOfScrollView = 9;
  MyGlobals::ResetForNewProcess();
  // This position starts at 1, while the two below start at 0.
  EXPECT_EQ(MyGlobals::currentPositionOfScrollView, 1);
  EXPECT_EQ(MyGlobals::currentPositionOfScrollViewAlphabets, 0);
  EXPECT_EQ(MyGlobals::currentPositionOfScrollViewDigits, 0);
  EXPECT_EQ(MyGlobals::currentSceneAlphabetOrDigits, 0);
  for (auto id : MyGlobals::ButtonsArray) EXPECT_FALSE(id);
}

TEST(ShellTest, SplashOpensTheMainMenuAfterItsDelayAndIgnoresTheBackKey) {
  GameHarness h;
  h.Load(kSplashSceneName);
  // The key is pressed while the splash is still waiting; the two frames give a wrong quit or
  // scene change time to show before the delay ends.
  h.Back();
  h.Frames(2);
  EXPECT_FALSE(h.e().quitRequested());
  EXPECT_EQ(h.e().currentScene(), kSplashSceneName);
  h.Wait(3);
  EXPECT_EQ(h.e().currentScene(), "MenuScreen");
}

TEST(ShellTest, FirstRunWithAnEmptyStoreReadsTheDefaults) {
  GameHarness h;
  auto& s = h.e().settings();
  EXPECT_EQ(s.GetFloat(keys::SoundVolume, keys::SoundVolumeDefault), 0.5f);
  EXPECT_EQ(s.GetFloat(keys::MusicVolume, keys::MusicVolumeDefault), 0.5f);
  EXPECT_EQ(s.GetInt(keys::TracingingGameImageId, keys::TracingingGameImageIdDefault), -1);
  EXPECT_EQ(s.GetInt(keys::PaintingGameImageId, keys::PaintingGameImageIdDefault), -1);
  EXPECT_EQ(s.GetInt(keys::PaintMusic, keys::PaintMusicDefault), 0);
}

TEST(ShellTest, DebugLogIsCreatedOnceCountsCallsAndComesBackAfterDestruction) {
  GameHarness h;
  h.Load("MenuScreen");
  // The count is static and lasts as long as the test process, so other tests may already have
  // raised it. Everything below is measured from this value.
  std::int32_t before = DebugLog::count;
  DebugLog* first = DebugLog::Get(h.e());
  first->WriteLog("abc");
  auto* label = h.world().GetComponent<eng::UiText>(first->text);
  ASSERT_NE(label, nullptr);
  // `Get` raises the count and `WriteLog` only appends it to the text. With 5 before, the label
  // reads "abc6"; the next `Get` makes it 7 and the last one 8.
  EXPECT_EQ(label->text, "abc" + std::to_string(before + 1));
  EXPECT_EQ(label->fontSize, 20);
  h.Load("TracingGameMenu");
  DebugLog* second = DebugLog::Get(h.e());
  EXPECT_EQ(second, first) << "kept across the scene change";
  EXPECT_EQ(DebugLog::count, before + 2);
  int overlays = 0;
  for (auto id : h.world().Snapshot()) overlays += h.world().Get(id)->name() == "DEBUG LOG OBJECT";
  EXPECT_EQ(overlays, 1);
  h.world().Destroy(DebugLog::go);
  // The frame lets the destruction finish, so the next `Get` has to build a new overlay.
  h.Frames(1);
  DebugLog* third = DebugLog::Get(h.e());
  EXPECT_TRUE(h.world().Alive(DebugLog::go));
  EXPECT_EQ(DebugLog::count, before + 3) << "the count goes on from its last value";
  third->WriteLog("x");
  EXPECT_EQ(h.world().GetComponent<eng::UiText>(third->text)->text, "x" + std::to_string(before + 3));
}

TEST(ShellTest, TestButtonLogsAndItsUnknownLevelKeepsTheScene) {
  GameHarness h;
  h.Load("MenuScreen");
  auto& b = h.world().Create("test").Add<ButtonClicked>();
  b.OnButtonClicked({});
  // A scene change asked for by the click would take effect in this frame, so the check below
  // would notice it.
  h.Frames(1);
  EXPECT_TRUE(h.log.Contains("ButtonClicked.OnButtonClicked"));
  EXPECT_EQ(h.e().currentScene(), "MenuScreen");
}

TEST(ShellTest, InputSystemTracksThePointerOnlyAfterTheFirstPress) {
  GameHarness h;
  h.Load("MatchingGame");
  auto& in = h.world().Create("input").Add<InputSystem>();
  h.Frames(1);
  h.Move({10, 10});
  EXPECT_FALSE(in.bLeftButtonDown);
  // Before any press a move leaves the stored position at zero.
  EXPECT_EQ(in.vec3PrevMousePos, (eng::Vec3{}));
  h.Down({30, 40});
  h.Up({30, 40});
  h.Move({50, 60});
  // The flag records that a press has happened, not that the button is held: it stays set after
  // the release, and moves go on being tracked.
  EXPECT_TRUE(in.bLeftButtonDown);
  EXPECT_EQ(in.vec3PrevMousePos, (eng::Vec3{50, 60, 0}));
}

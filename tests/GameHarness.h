#pragma once
// Plays the game headless inside a test: a fresh data folder per test, fixed
// 1/60 s frames, input through the engine's real queue, objects found by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Player.h"
#include "tests/TestDirs.h"
#include "app/GameScenes.h"
#include "common/Enums.h"
#include "common/MyGlobals.h"

class GameHarness {
 public:
  struct Options {
    int width = 1280;
    int height = 720;
    eng::Platform platform = eng::Platform::Desktop;
    std::uint64_t seed = 1;
    const char* assetsDir = nullptr;  // none: the game's own assets
    float dpi = 0;                    // 0: the usual density of the size
    bool drawEveryFrame = false;      // rasterise every frame, as a window does
    bool checkPartialRedraws = false;  // each frame drawn in part is compared with it drawn whole
  };

  GameHarness() : GameHarness(Options{}) {}
  explicit GameHarness(Options o) : options_(o), dir_("cc-game"), dataDir_(dir_.path()) { Restart(); }
  ~GameHarness() { engine_.reset(); }

  // A new process on the same data folder with another screen.
  void Restart(Options o) {
    options_ = o;
    Restart();
  }
  // A new process on the same data folder: statics back to their first values.
  void Restart() {
    engine_.reset();
    MyGlobals::ResetForNewProcess();
    log.SetEcho(false);
    log.SetCapture(true);
    eng::EngineDesc d;
    d.width = options_.width;
    d.height = options_.height;
    d.headless = true;
    d.dataDir = dataDir_;
    d.seed = options_.seed;
    d.platform = options_.platform;
    d.dpi = options_.dpi;
    d.drawUnreadFrames = options_.drawEveryFrame;
    d.checkPartialRedraws = options_.checkPartialRedraws;
    if (options_.assetsDir) d.assetsDir = options_.assetsDir;
    engine_ = eng::Engine::Create(d, log);
    ASSERT_TRUE(engine_) << "no headless renderer";
    RegisterGameScenes(*engine_);
  }

  eng::Engine& e() { return *engine_; }
  eng::World& world() { return engine_->world(); }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  void Load(const std::string& scene) { engine_->LoadSceneNow(scene); }
  // The run as a child starts it: the splash screen, its 3 s, then the main menu
  // (none of those frames is drawn unless a test reads one back).
  void EnterMenuFromSplash() {
    Load(kSplashSceneName);
    Wait(3);
    ASSERT_EQ(e().currentScene(), "MenuScreen");
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(1.0f / 60.0f);
  }
  void Wait(double seconds) { Frames(int(std::ceil(seconds * 60 - 1e-4))); }

  // Input, one frame per event, through the same queue as a finger.
  void Down(eng::Vec2 p) { Push(eng::InputKind::PointerDown, p); }
  void Move(eng::Vec2 p) { Push(eng::InputKind::PointerMove, p); }
  void Up(eng::Vec2 p) { Push(eng::InputKind::PointerUp, p); }
  void Back() { Push(eng::InputKind::Back, {}); }
  void Tap(eng::Vec2 p) {
    Down(p);
    Up(p);
  }
  void Drag(eng::Vec2 a, eng::Vec2 b, int moves = 10) {
    Down(a);
    for (int i = 1; i <= moves; ++i) Move(a + (b - a) * (float(i) / moves));
    Up(b);
  }
  // Taps at a fraction of an object's screen rectangle; fails the test if absent.
  void TapObject(const std::string& name, float fx = 0.5f, float fy = 0.5f) {
    eng::ObjectId id = world().Find(name);
    ASSERT_TRUE(id) << "no active object named " << name;
    Tap(PointIn(name, fx, fy));
  }
  eng::Vec2 PointIn(const std::string& name, float fx = 0.5f, float fy = 0.5f) {
    eng::RectF r = engine_->ScreenRectOf(world().Find(name));
    return {r.x + fx * r.w, r.y + fy * r.h};
  }

  eng::ObjectId Find(const std::string& name) { return world().Find(name); }
  eng::GameObject* Object(const std::string& name) { return world().Get(Find(name)); }
  template <class T>
  T* Get(const std::string& name) {
    return world().GetComponent<T>(Find(name));
  }
  eng::RectF Rect(const std::string& name) { return engine_->ScreenRectOf(Find(name)); }

  // The next drawn frame.
  eng::Image Screenshot() {
    eng::Image shot;
    engine_->RequestScreenshot([&](const eng::Image& img) { shot = img; });
    Frames(1);
    return shot;
  }

  // Runs a scenario text; returns "" when it completes, else the failure message.
  std::string Play(const std::string& script) {
    std::string error;
    auto player = eng::Player::Parse(script, &error);
    if (!player) return "malformed: " + error;
    eng::PlayResult r = eng::Play(*engine_, *player, {.maxFrames = 100000});
    if (r.status == eng::Player::Status::Running) return "scenario did not end";
    return r.status == eng::Player::Status::Done ? "" : r.message;
  }

  eng::Log log;

 private:
  void Push(eng::InputKind k, eng::Vec2 p) {
    engine_->input().Push({k, p});
    Frames(1);
  }
  Options options_;
  TestDir dir_;
  std::filesystem::path dataDir_;
  std::unique_ptr<eng::Engine> engine_;
};

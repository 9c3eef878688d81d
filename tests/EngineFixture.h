/*
 * Gives each test an engine on its own data folder and steps its frames by hand. SetUp makes the
 * folder before Open builds the engine there; calling Open again gives a new engine on the same
 * folder. Probe components report their callbacks to a Journal, so a test can check their order.
 */
#pragma once
// A bare engine for engine tests: headless, a fresh data folder per test, scenes
// registered by the test itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/TestDirs.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::make_unique<TestDir>("cc-engine");
    log.SetEcho(false);
    log.SetCapture(true);
    Open();
  }
  void TearDown() override {
    // Members would be destroyed in reverse order, the folder first, so the engine is dropped by
    // hand before it.
    engine.reset();
    dir_.reset();
  }
  void Open(int w = 1280, int h = 720, eng::Platform platform = eng::Platform::Desktop) {
    engine.reset();
    eng::EngineDesc d;
    d.width = w;
    d.height = h;
    d.platform = platform;
    d.dataDir = dir_->path();
    engine = eng::Engine::Create(d, log);
    ASSERT_TRUE(engine);
    engine->RegisterScene("Empty", [](eng::Engine&) {});
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60.0f);
  }
  eng::World& world() { return engine->world(); }

  eng::Log log;
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<TestDir> dir_;
};

// A component that writes what happens to it into a shared journal.
struct Journal {
  std::vector<std::string> lines;
  void Add(std::string s) { lines.push_back(std::move(s)); }
};

class Probe : public eng::Component {
  CC_COMPONENT(Probe)
 public:
  explicit Probe(Journal* j = nullptr, std::string tag = "p") : journal(j), label(std::move(tag)) {}
  // Not owned: it must outlive the probe, whose OnDestroy still writes to it. With null nothing is
  // noted, but updates still counts.
  Journal* journal;
  std::string label;
  int updates = 0;
  void Start() override { Note("start"); }
  void Update() override {
    ++updates;
    Note("update");
  }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const char* what) {
    // A line reads like p:update@3, ending in the engine's frame count at the call.
    if (journal) journal->Add(label + ":" + what + "@" + std::to_string(engine().frameCount()));
  }
};

// The game inside a browser page. The page (app/web/index.html) mounts the data
// folder from the browser's storage before main runs, and calls back in here when
// it is hidden or shown, turned, resized, or its back button is pressed.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>

#include "engine/App.h"
#include "engine/FrameLoop.h"

namespace eng {

namespace {

struct WebGame {
  Log* log = nullptr;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<FrameLoop> loop;
  std::uint64_t synced = 0;  // the data folder's changes already sent to storage
  bool hidden = false, portrait = false;
  long maxFrames = -1;  // --frames: a test's page holds still after this many 1/60 s frames
};

// The page runs one game, and the browser's callbacks have no other way to it.
WebGame* page = nullptr;

// Sends the data folder to the browser's storage; the page coalesces the calls
// and tells the result (cc_sync_done).
void SyncData() {
  page->synced = page->engine->data().changes();
  EM_ASM({ if (Module.ccSync) Module.ccSync(); });
}

void NoteAway() {
  page->loop->SetAway(page->hidden || page->portrait);
  if (page->engine->data().HasUnsaved()) page->engine->data().RetryUnsaved();
  SyncData();  // going away is a save point: what it wrote goes to storage now
}

// What the page's figures read: when the first frame was on screen, and how long
// each drawn frame took (the last thousand), in milliseconds.
void NoteFrameTime(double started) {
  const double ms = emscripten_get_now() - started;
  if (page->loop->framesRun() == 1) EM_ASM({ window.ccFirstFrame = performance.now(); });
  if (page->engine->frameDrawn())
    EM_ASM({
      const t = window.ccFrameTimes = window.ccFrameTimes || [];
      t.push($0);
      if (t.length > 1000) t.shift();
    }, ms);
}

void OnFrame() {
  const bool held = page->maxFrames >= 0 && page->loop->framesRun() >= page->maxFrames;
  if (!page->loop->away() && !held) {
    const double started = emscripten_get_now();
    page->loop->Step();
    NoteFrameTime(started);
  }
  if (page->engine->data().changes() != page->synced) SyncData();
}

}  // namespace

int RunWebApp(const AppOptions& options, const GameDefinition& game, Log& log) {
  EM_ASM({ window.ccMainStart = performance.now(); });  // the page's figures split the start-up here
  AppOptions o = options;
  StartLog({.echoAll = o.verbose}, log);
  o.desc.headless = false;
  o.desc.platform = Platform::Web;
  o.desc.assetsDir = "/assets";
  o.desc.dataDir = "/data";
  if (!o.seeded) o.desc.seed = std::uint64_t(emscripten_get_now() * 1000);
  auto engine = Engine::Create(o.desc, log);
  if (!engine) return 1;
  game.registerScenes(*engine);
  const std::string first = o.startScene.empty() || !engine->HasScene(o.startScene) ? game.firstScene : o.startScene;
  int w = engine->screenWidth(), h = engine->screenHeight();
  if (engine->renderer().WindowSizeChanged(&w, &h) || o.desc.dpi > 0) engine->Resize(w, h, o.desc.dpi);
  engine->LoadSceneNow(first);
  page = new WebGame{&log, std::move(engine), nullptr};
  page->maxFrames = o.maxFrames;
  // A test's page runs the frames the native game runs, so both show the same one.
  page->loop = std::make_unique<FrameLoop>(*page->engine,
                                           FrameLoopDesc{.fixedDpi = o.desc.dpi, .fixedStep = o.maxFrames >= 0});
  emscripten_set_main_loop(OnFrame, 0, false);
  EM_ASM({ if (Module.ccReady) Module.ccReady(); });
  return 0;
}

}  // namespace eng

using eng::page;

extern "C" {

// The browser's back button (caught through a history entry): the back key.
EMSCRIPTEN_KEEPALIVE void cc_back() {
  if (page) page->engine->input().Push({eng::InputKind::Back, {}});
}

// The page hidden (another tab, the app switcher, closing) or shown again.
EMSCRIPTEN_KEEPALIVE void cc_hidden(int hidden) {
  if (!page) return;
  page->hidden = hidden != 0;
  eng::NoteAway();
}

// Held in portrait the game pauses behind the page's picture asking to turn.
EMSCRIPTEN_KEEPALIVE void cc_portrait(int portrait) {
  if (!page) return;
  page->portrait = portrait != 0;
  eng::NoteAway();
}

// What the browser's storage said to the last sync. A refusal (quota, private
// mode) keeps everything in the page's memory; the next save point tries again.
EMSCRIPTEN_KEEPALIVE void cc_sync_done(int ok) {
  if (!page) return;
  if (!ok) page->log->Warn("DataDir: the browser's storage did not take the data folder; it is tried again at the next save");
}

// Where the active object named `name` is on screen, in screen pixels with y up
// (x, y, width, height), for the browser tests, which tap widgets by name as the
// native scenarios do; all zero for none. The name of the current scene: cc_scene.
EMSCRIPTEN_KEEPALIVE const float* cc_find(const char* name) {
  static float rect[4];
  rect[0] = rect[1] = rect[2] = rect[3] = 0;
  if (!page || !name) return rect;
  if (eng::ObjectId id = page->engine->world().Find(name)) {
    const eng::RectF r = page->engine->ScreenRectOf(id);
    rect[0] = r.x, rect[1] = r.y, rect[2] = r.w, rect[3] = r.h;
  }
  return rect;
}

EMSCRIPTEN_KEEPALIVE const char* cc_scene() { return page ? page->engine->currentScene().c_str() : ""; }

EMSCRIPTEN_KEEPALIVE double cc_frames() { return page ? double(page->engine->frameCount()) : 0; }

}  // extern "C"
#endif

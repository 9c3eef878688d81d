#include "engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <exception>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/AssetLookup.h"
#include "engine/Canvas.h"
#include "engine/DrawPass.h"
#include "engine/Language.h"
#include "engine/UiEvents.h"
#include "engine/UiText.h"
#include "engine/WindowMemory.h"

namespace eng {

const char* PlatformName(Platform p) {
  switch (p) {
    case Platform::Desktop: return "desktop";
    case Platform::Android: return "android";
    case Platform::IPhonePlayer: return "ios";
    case Platform::WindowsEditor: return "editor";
    case Platform::Web: return "web";  // only ever the page's own; never chosen on a command line
  }
  return "desktop";
}

// Compares with PlatformName's own results, so the two directions cannot drift apart. The match is
// exact: "android" is found, "Android" gives nullopt.
std::optional<Platform> ParsePlatform(std::string_view name) {
  for (Platform p : {Platform::Desktop, Platform::Android, Platform::IPhonePlayer, Platform::WindowsEditor})
    if (name == PlatformName(p)) return p;
  return std::nullopt;
}

GameObject& Component::gameObject() const { return *engine_->world().Get(object_); }

// A component without an engine has no world to wake its object in, so the call does nothing.
void Component::WakeObject() {
  if (engine_) engine_->world().Wake(object_);
}

// Gives null both for an object that no longer exists and for an index past its last component.
Component* ComponentAt(World& world, ObjectId object, size_t index) {
  GameObject* o = world.Get(object);
  if (!o || index >= o->components().size()) return nullptr;
  return o->components()[index].get();
}

namespace {

unsigned JobThreadsFor(const EngineDesc& desc) {
#ifdef __EMSCRIPTEN__
  (void)desc;
  return 0;  // one thread only: the page needs no special headers
#else
  if (desc.jobThreads >= 0) return unsigned(desc.jobThreads);
  return desc.headless ? 0 : 2;  // two: a scene of fifty prefetches holds at most two at full size
#endif
}

}  // namespace

// The constructor cannot return a failure, so it stops early without a renderer; that missing
// renderer is what is tested here, and the caller gets null.
std::unique_ptr<Engine> Engine::Create(const EngineDesc& desc, Log& log) {
  std::unique_ptr<Engine> engine(new Engine(desc, log));
  if (!engine->renderer_) return nullptr;
  return engine;
}

// Matches a known size in either orientation: 1280x720 and 720x1280 both give 320. A size that is
// not in the table, such as 800x600, gets 160.
float DefaultDpiForSize(int width, int height) {
  struct Known { int w, h; float dpi; };
  static constexpr Known kKnown[] = {{480, 320, 160}, {854, 480, 240}, {1280, 720, 320},
                                     {1920, 1080, 480}, {2560, 1600, 320}, {1024, 768, 160}};
  for (const Known& k : kKnown)
    if ((k.w == width && k.h == height) || (k.w == height && k.h == width)) return k.dpi;
  return 160;
}

namespace {

RendererDesc WindowDescFor(const EngineDesc& desc, const SettingsStore& settings) {
  RendererDesc r{.width = desc.width, .height = desc.height, .headless = desc.headless, .vsync = desc.vsync,
                 .kind = desc.renderer, .drawUnreadFrames = desc.drawUnreadFrames, .appId = desc.appId, .iconPng = desc.iconPng,
                 .fitToDisplay = desc.fitWindow, .fullscreen = desc.fullscreen};
  if (desc.headless || !desc.rememberWindow) return r;
  if (std::optional<WindowPlacement> kept = RecallWindow(settings)) {
    r.width = kept->width;
    r.height = kept->height;
    r.fullscreen = r.fullscreen || kept->fullscreen;
  }
  return r;
}

// Blocks of a megabyte and more (screens read back, pictures decoded at a layout's
// size, the pixels of a fill layer) come from the system and go back to it when
// freed. The C library would otherwise, once such a block has been freed, take the
// next ones from its heap, where blocks of every size a window is dragged through
// leave holes it never gives back: hundreds of sizes held three times the memory
// of one, with no more of it in use.
void LargeBlocksFromTheSystem() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

}  // namespace

void Engine::KeepWindowPlacement() {
  if (!desc_.rememberWindow) return;
  // Written at once: a resize already costs a relayout, and a window left as it was
  // is kept even if the run ends without a quit.
  if (std::optional<WindowPlacement> p = renderer_->Placement(); p && KeepWindow(*settings_, *p)) settings_->Save();
}

Engine::Engine(const EngineDesc& desc, Log& log)
    : desc_(desc), log_(log), platform_(desc.platform), scheduler_(log) {
  jobs_ = std::make_unique<JobQueue>(JobThreadsFor(desc));
  LargeBlocksFromTheSystem();
  // The settings come first: a window opens as the last run left it.
  data_ = std::make_unique<DataDir>(desc.dataDir.empty() ? DataDir::DefaultRoot() : desc.dataDir, log);
  settings_ = std::make_unique<SettingsStore>(*data_, log);
  renderer_ = Renderer::Create(WindowDescFor(desc, *settings_), log);
  if (!renderer_) return;
  desc_.width = renderer_->Width();  // a window fitted to its display may be smaller than asked
  desc_.height = renderer_->Height();
  audio_ = AudioDevice::Create(desc.headless, log);
  if (desc.muted) {
    audio_->SetMuted(true);
    log.Line("Sound: muted from the start (M switches it on)");
  }
  fonts_ = std::make_unique<FontCache>(log);
  auto assets = desc.assetsDir.empty() ? DefaultAssetsDir() : desc.assetsDir;
  resources_ = std::make_unique<Resources>(assets, *renderer_, *audio_, log, *jobs_);
  words_ = Catalogue("en", Catalogue::ReadFile(resources_->root() / "lang/en/strings.txt", &log, true), {}, &log);
  random_.Seed(desc.seed);
  dpi_ = desc.dpi > 0 ? desc.dpi : DefaultDpiForSize(desc_.width, desc_.height);
  camera_.screenWidth = desc_.width;
  camera_.screenHeight = desc_.height;
  world_ = std::make_unique<World>(*this);
  ui_ = std::make_unique<UiEvents>(*this);
  draw_ = std::make_unique<DrawPass>(*this);
  draw_->CheckPartialRedraws(desc.checkPartialRedraws);
  kept_ = std::make_unique<KeptServices>(*this);
}

Engine::~Engine() {
  if (settings_ && settings_->Dirty()) settings_->Save();
  if (data_ && !data_->RetryUnsaved()) data_->LogUnsaved();  // the last try; what a full disk cost
  kept_.reset();  // static views of this run's services go empty before anything they show
  draw_.reset();
  ui_.reset();
  world_.reset();
}

bool Engine::SetLanguage(std::string_view code) {
  if (!FindLanguage(code)) return false;
  const std::filesystem::path lang = resources_->root() / "lang";
  Catalogue::Entries english = Catalogue::ReadFile(lang / "en/strings.txt", &log_);
  Catalogue::Entries chosen;
  if (code != "en") chosen = Catalogue::ReadFile(lang / std::string(code) / "strings.txt", &log_);
  words_ = Catalogue(std::string(code), std::move(english), std::move(chosen), &log_);
  resources_->SetLanguage(std::string(code));
  for (ObjectId id : world_->Snapshot())
    if (auto* label = world_->GetComponent<UiText>(id); label && !label->textKey.empty())
      label->text = words_.Text(label->textKey);
  return true;
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
  scenes_[name] = std::move(builder);
}

// Only notes the name; ApplySceneLoad does the change at the end of a frame, when no component is
// running. An unknown name leaves the current scene in place.
void Engine::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    log_.Warn("LoadScene: there is no scene named \"" + name + "\"; staying in \"" + currentScene_ + "\"");
    return;
  }
  if (pendingScene_.empty()) pendingScene_ = name;  // the first request of a frame wins
}

void Engine::LoadSceneNow(const std::string& name) {
  if (inFrame_) {
    // Replacing the scene now would free the very component that is running.
    ProgrammerError("LoadSceneNow(\"" + name + "\") during a frame; ignored: use LoadScene, which loads after the frame");
    return;
  }
  if (!HasScene(name)) {
    log_.Warn("LoadScene: there is no scene named \"" + name + "\"; staying in \"" + currentScene_ + "\"");
    return;
  }
  // Replaces a request LoadScene may have left waiting, so here the latest name wins.
  pendingScene_ = name;
  ApplySceneLoad();
}

// Hands the value over once: the entry is erased, and a second call with the same key gives an
// empty any.
std::any Engine::TakeCarriedObject(const std::string& key) {
  auto it = carriedObjects_.find(key);
  if (it == carriedObjects_.end()) return {};
  std::any value = std::move(it->second);
  carriedObjects_.erase(it);
  return value;
}

bool Engine::Resize(int width, int height, float dpi) {
  screenFitsWindow_ = width >= 64 && height >= 64;
  if (!screenFitsWindow_ || !renderer_->Resize(width, height)) {
    log_.Warn("Resize: the screen cannot take " + std::to_string(width) + "x" + std::to_string(height) +
              "; staying at " + std::to_string(desc_.width) + "x" + std::to_string(desc_.height));
    return false;
  }
  desc_.width = width;
  desc_.height = height;
  dpi_ = dpi > 0 ? dpi : DefaultDpiForSize(width, height);
  camera_.screenWidth = width;
  camera_.screenHeight = height;
  carried_.clear();
  carriedObjects_.clear();
  for (ObjectId id : world_->Snapshot())
    if (GameObject* o = world_->Get(id))
      for (const auto& c : o->components()) c->OnRelayout(carried_);
  for (ObjectId id : world_->Snapshot())  // kept canvases stay, laid out for the new size
    if (GameObject* o = world_->Get(id); o && o->kept())
      if (Canvas* canvas = o->Get<Canvas>()) canvas->Layout();
  if (currentScene_.empty()) return true;
  relayingOut_ = true;
  LoadSceneNow(pendingScene_.empty() ? currentScene_ : pendingScene_);  // a load already asked for still happens
  relayingOut_ = false;
  return true;
}

void Engine::ApplySceneLoad() {
  if (pendingScene_.empty()) return;
  if (!relayingOut_) carried_.clear(), carriedObjects_.clear();
  std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  if (!currentScene_.empty()) SavePoint(relayingOut_ ? Component::SavePoint::Relayout : Component::SavePoint::SceneChange);
  if (settings_->Dirty()) settings_->Save();
  world_->DestroyAllExceptKept();
  resources_->ReleaseSceneTextures();
  Camera fresh;
  fresh.screenWidth = desc_.width;
  fresh.screenHeight = desc_.height;
  camera_ = fresh;
  currentScene_ = name;
  redraw_ = true;  // a new scene is drawn whole
  resources_->BeginScene();
  try {
    scenes_[name](*this);
  } catch (const std::exception& e) {
    log_.Warn("Building scene \"" + name + "\" failed: " + e.what());
  }
  // What the last scene showed and this one does not ask for goes now.
  resources_->ReleaseUnusedByScene();
}

// An exception ends only the callback that threw it: it is logged with the component's type, and
// the caller's loop goes on to the next component.
template <class F>
void Engine::Guarded(const char* what, Component& c, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    log_.Warn(std::string(c.TypeName()) + "." + what + " failed: " + e.what());
  } catch (...) {
    log_.Warn(std::string(c.TypeName()) + "." + what + " failed");
  }
}

void Engine::RunStarts() {
  for (ObjectId id : world_->AwakeSnapshot()) {
    GameObject* o = world_->Get(id);
    if (!o || !o->activeInHierarchy()) continue;
    // The count is taken before any Start runs, so a component added by a Start waits for a later
    // frame.
    const size_t n = o->components().size();
    for (size_t i = 0; i < n; ++i) {
      // Looked up again each time, since the Start before may have destroyed or hidden the object.
      o = world_->Get(id);
      if (!o || !o->activeInHierarchy()) break;
      Component& c = *o->components()[i];
      if (c.started_ || !c.enabled) continue;
      // Set before the call, so a Start that throws is not tried again in every frame.
      c.started_ = true;
      c.live_ = true;
      Guarded("Start", c, [&] { c.Start(); });
    }
  }
}

// Goes over the same ids twice: every Update comes before the first LateUpdate, so a LateUpdate
// sees the frame's finished state. Components that have not had their Start are skipped in both
// rounds.
void Engine::RunUpdates() {
  auto ids = world_->AwakeSnapshot();
  for (int late = 0; late < 2; ++late)
    for (ObjectId id : ids) {
      GameObject* o = world_->Get(id);
      if (!o) continue;
      for (size_t i = 0; i < o->components().size(); ++i) {
        o = world_->Get(id);
        if (!o || !o->activeInHierarchy()) break;
        Component& c = *o->components()[i];
        if (!c.started_ || !c.enabled) continue;
        if (late) Guarded("LateUpdate", c, [&] { c.LateUpdate(); });
        else Guarded("Update", c, [&] { c.Update(); });
      }
    }
  SettleResting(ids);
}

// An object whose components all rest is no longer updated or walked; in every
// frame a few resting objects are looked at again, in turn, and one that no
// longer rests (a field changed without waking it) is woken.
void Engine::SettleResting(const std::vector<ObjectId>& awake) {
  for (ObjectId id : awake)
    if (CanRest(id)) world_->Rest(id);
  constexpr std::size_t kChecksPerFrame = 16;
  const std::vector<ObjectId>& resting = world_->Resting();
  std::vector<ObjectId> changed;
  // The window moves on by 16 each frame and wraps around. With 40 resting objects the frames look
  // at 0 to 15, then 16 to 31, then 32 to 39 and 0 to 7.
  for (std::size_t k = 0; k < std::min(kChecksPerFrame, resting.size()); ++k) {
    ObjectId id = resting[(restCheck_ + k) % resting.size()];
    if (!CanRest(id)) changed.push_back(id);
  }
  // The list being read belongs to the world, so waking waits until the walk over it is done.
  for (ObjectId id : changed) {
    ProgrammerError("an object at rest was changed without waking it; woken");
    world_->Wake(id);
  }
  restCheck_ += kChecksPerFrame;
}

// Only an active object with no parent and no children, not kept between scenes, may rest. One
// without components is ruled out by name, as the loop below would otherwise let it pass.
bool Engine::CanRest(ObjectId id) const {
  const GameObject* o = world_->Get(id);
  if (!o || o->parent() || !o->children().empty() || o->kept() || o->components().empty() || !o->activeInHierarchy())
    return false;
  for (const auto& c : o->components())
    if (!c->started() || !c->enabled || !c->Resting()) return false;
  return true;
}

void Engine::Frame(float dt) {
  if (inFrame_) {
    ProgrammerError("Frame called from inside a frame; ignored");
    return;
  }
  inFrame_ = true;
  ++frame_;
  deltaTime_ = dt;
  time_ += dt;
  scheduler_.SetClock(time_, frame_);
  resources_->BeginFrame();
  ui_->Process(input_.BeginFrame());
  if (input_.muteDown()) SwitchMute();
  RunStarts();
  RunUpdates();
  scheduler_.RunTimed();
  scheduler_.RunTweens(dt);
  drawn_ = false;
  // A sequence waiting for the end of the frame may read the screen (the painting
  // snapshot does), and a window's back buffer keeps nothing after a present: the
  // frame is drawn for it.
  // A frame read back is drawn whole: what is read is then the frame itself, not
  // the last frames' pixels with this one's changes drawn over them.
  const bool readBack = !screenshots_.empty() || scheduler_.WaitingForEndOfFrame();
  if (readBack) redraw_ = true;
  if (draw_->Prepare() || redraw_) Draw();
  scheduler_.RunEndOfFrame();
  DeliverScreenshots();
  world_->FlushDestroys();
  ApplySceneLoad();
  if (quit_ && !quitSaved_) {  // asked for during the frame
    quitSaved_ = true;
    SavePoint(Component::SavePoint::Quit);
    world_->FlushDestroys();
  }
  // A frame that would look like the last one is neither drawn nor presented:
  // the screen keeps showing it.
  if (drawn_) renderer_->Present();
  RunJobSlice();
  inFrame_ = false;
}

void Engine::RunJobSlice() {
  if (jobs_->threads() > 0) return;
  JobBudget budget{.jobs = std::max(1, desc_.jobsPerFrame), .seconds = desc_.jobSecondsPerFrame};
  if (budget.seconds > 0)
    budget.clock = [] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
  jobs_->RunSlice(budget);
}

Vec2 Engine::clickPress() const { return ui_->clickPress(); }
Vec2 Engine::clickRelease() const { return ui_->clickRelease(); }

bool Engine::linesStillToDraw() const { return draw_->linesPending(); }
std::size_t Engine::areasLastDrawn() const { return draw_->lastAreas(); }

void Engine::Draw() {
  draw_->Render(redraw_);
  drawn_ = true;
  redraw_ = false;
  ++framesDrawn_;
}

void Engine::ProgrammerError(const std::string& message) {
  if (programmerError_) programmerError_(message);
  else log_.Warn(message);
}

void Engine::RequestScreenshot(std::function<void(const Image&)> done) {
  screenshots_.push_back(std::move(done));
}

void Engine::DeliverScreenshots() {
  if (screenshots_.empty()) return;
  // Asked for at the end of a frame that was not drawn: the screen is drawn now
  // (a window's back buffer does not keep the last frame).
  if (!drawn_) {
    draw_->Prepare();
    redraw_ = true;
    Draw();
  }
  Image frame = renderer_->ReadPixels();
  auto pending = std::move(screenshots_);
  screenshots_.clear();
  for (auto& fn : pending) fn(frame);
}

void Engine::SwitchMute() {
  audio_->SetMuted(!audio_->muted());
  log_.Line(audio_->muted() ? "Sound: muted (M switches it on again)" : "Sound: on again");
}

void Engine::Quit() {
  if (platform_ == Platform::Web) {
    // A page cannot close itself: where a window would quit, the game stays.
    log_.Line("Quit: a page stays open; nothing to do");
    return;
  }
  quit_ = true;
  KeepWindowPlacement();
  // Inside a frame the save point waits for the frame's end, where nothing walks the tree.
  if (!inFrame_ && !quitSaved_) {
    quitSaved_ = true;
    SavePoint(Component::SavePoint::Quit);
  }
  if (settings_->Dirty()) settings_->Save();
}

void Engine::OnBackground() {
  SavePoint(Component::SavePoint::Background);
  if (settings_->Dirty()) settings_->Save();
  audio_->PauseAll(true);
}

// Hidden objects are passed over. The ids are a snapshot, so a handler may create or destroy
// objects.
void Engine::SavePoint(Component::SavePoint why) {
  for (ObjectId id : world_->Snapshot())
    if (GameObject* o = world_->Get(id); o && o->activeInHierarchy())
      for (const auto& c : o->components()) Guarded("OnSavePoint", *c, [&] { c->OnSavePoint(why); });
  data_->RetryUnsaved();
}

Image Engine::DrawWholeFrame() {
  // Each pass adds a share of the waiting lines to their layers; a page of the
  // most strokes a drawing may hold takes some tens of passes. The page is drawn
  // whole, not only where it changed, so a snapshot is the page itself.
  do {
    draw_->Prepare();
    redraw_ = true;
    Draw();
  } while (draw_->linesPending());
  return renderer_->ReadPixels();
}

void Engine::OnForeground() {
  audio_->PauseAll(false);
  RequestRedraw();
}

void Engine::StartCoroutine(Component& owner, Task task) {
  GameObject* o = world_->Get(owner.objectId());
  if (!o || !o->activeInHierarchy()) {
    ProgrammerError(std::string("StartCoroutine: ") + owner.TypeName() + " is on a hidden or destroyed object; not started");
    return;
  }
  // Both ids go along: the uid lets StopAllCoroutines stop this component's sequences alone, the
  // object id ties them to the object.
  scheduler_.Start(owner.objectId(), owner.uid(), std::move(task));
}

void Engine::StopAllCoroutines(Component& owner) { scheduler_.StopAll(owner.uid()); }

void Engine::Invoke(Component& owner, std::string name, double delay, std::function<void()> fn) {
  scheduler_.Invoke(owner.objectId(), owner.uid(), std::move(name), delay, std::move(fn));
}

void Engine::CancelInvoke(Component& owner, const std::string& name) { scheduler_.CancelInvoke(owner.uid(), name); }

bool Engine::IsInvoking(Component& owner, const std::string& name) {
  return scheduler_.IsInvoking(owner.uid(), name);
}

void Engine::Tween(Component& owner, TweenDesc desc) { scheduler_.Tween(owner.objectId(), std::move(desc)); }

void Engine::OnObjectReleased(ObjectId id) { scheduler_.DropObject(id); }
void Engine::OnObjectDeactivated(ObjectId id) { scheduler_.StopSequencesOf(id); }

namespace {
// Keeps climbing after a find, so the outermost canvas wins and a nested one does not decide the
// render mode.
const Canvas* RootCanvasOf(World& world, ObjectId id) {
  const Canvas* found = nullptr;
  for (GameObject* o = world.Get(id); o; o = world.Get(o->parent()))
    if (const Canvas* c = o->Get<Canvas>()) found = c;
  return found;
}
}  // namespace

// Corners under an overlay canvas are in screen pixels already; all others go through the camera.
// A missing object, or one without a rect, gives four zero corners.
std::array<Vec3, 4> Engine::ScreenCornersOf(ObjectId id) {
  GameObject* o = world_->Get(id);
  if (!o || !o->HasRect()) return {};
  auto corners = o->WorldCorners();
  const Canvas* canvas = RootCanvasOf(*world_, id);
  if (canvas && canvas->renderMode == RenderMode::ScreenSpaceOverlay) return corners;
  for (auto& c : corners) c = camera_.WorldToScreenPoint(c);
  return corners;
}

RectF Engine::ScreenRectOf(ObjectId id) {
  GameObject* o = world_->Get(id);
  if (!o || !o->HasRect()) return {};
  auto c = ScreenCornersOf(id);
  // Corners 0 and 2 lie opposite each other: (100, 50) and (300, 150) give a rect at 100, 50 that
  // is 200 wide and 100 high.
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// With a world scale of 2 and a camera at 50 pixels per unit the answer is 100; under an overlay
// canvas it is 2. A missing object gives 1.
float Engine::PixelsPerUnitOf(ObjectId id) {
  GameObject* o = world_->Get(id);
  if (!o) return 1;
  const Canvas* canvas = RootCanvasOf(*world_, id);
  bool overlay = canvas && canvas->renderMode == RenderMode::ScreenSpaceOverlay;
  return o->WorldScale().x * (overlay ? 1.f : camera_.PixelsPerUnit());
}

ObjectId Engine::HitTest(Vec2 screen) { return draw_->HitTest(screen); }

// The position in the list is the drawing order: "Default" is 0 and "UI" is 5, above the rest. An
// unknown name sorts as "Default".
int Engine::SortingLayerIndex(const std::string& name) {
  static constexpr const char* kLayers[] = {"Default", "Layer1", "Layer2", "Layer3", "Layer4", "UI"};
  for (int i = 0; i < int(std::size(kLayers)); ++i)
    if (name == kLayers[i]) return i;
  return 0;
}

}  // namespace eng

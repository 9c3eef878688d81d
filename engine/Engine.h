#pragma once
// The engine context: every service a scene needs, created and destroyed around
// each test case. Nothing here is global.
//
// One frame, in this fixed order (Frame):
//   1. input (queued events become this frame's pointer and back-key state),
//      then the UI's pointer handling (presses, clicks, drags, sliders)
//   2. Start of components added since the last frame
//   3. Update, then LateUpdate (scroll inertia)
//   4. timed sequences waiting seconds or a frame, then delayed calls
//   5. tweens
//   6. drawing, skipped when the frame would show what the last one drawn shows
//   7. sequences waiting for the end of the frame (the screen can be read back)
//   8. deferred destroys
//   9. the pending scene load (the settings store is saved with it)
//  10. presenting, if the frame was drawn
//  11. background jobs' share, where the job queue has no threads (JobQueue.h)
//
// Frame is the one frame entry: the window's loop, the headless player and a
// browser's per-frame callback all call it (FrameLoop.h), and nothing in it
// waits, neither for the display nor for a job.
#include <any>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/Camera.h"
#include "engine/DataDir.h"
#include "engine/FontCache.h"
#include "engine/Input.h"
#include "engine/JobQueue.h"
#include "engine/KeptServices.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Catalogue.h"
#include "engine/Scheduler.h"
#include "engine/SettingsStore.h"
#include "engine/WarmUps.h"
#include "engine/World.h"

namespace eng {

// Web: the game in a browser page. It is none of the phone platforms nor the
// editor, so it behaves as the desktop does: no ads, no banner strip, the
// parent's export (a download there).
enum class Platform { Desktop, Android, IPhonePlayer, WindowsEditor, Web };
const char* PlatformName(Platform p);
std::optional<Platform> ParsePlatform(std::string_view name);

struct EngineDesc {
  int width = 1280;
  int height = 720;
  bool headless = true;
  bool vsync = true;
  RendererKind renderer = RendererKind::Automatic;  // a window's
  // Headless: rasterise every frame, also those nobody reads back. Off, frames are
  // drawn only for a screenshot or a read-back (same pixels, far less work).
  bool drawUnreadFrames = false;
  // Tests: each frame drawn in part is drawn again whole and compared; a difference
  // is a programmer error.
  bool checkPartialRedraws = false;
  std::filesystem::path dataDir;     // empty: the platform's per-user data folder
  std::filesystem::path assetsDir;   // empty: the first assets folder found (AssetLookup.h)
  std::uint64_t seed = 1;
  Platform platform = Platform::Desktop;
  float dpi = 0;  // screen density; 0: the usual density of a device with this screen size
  // A window: the name the desktop matches to the game's entry (its X11 class and
  // Wayland app id) and its icon as PNG bytes; neither is used headless.
  std::string appId;
  std::span<const std::uint8_t> iconPng;
  // A window: shrunk to fit the usable area of the display it opens on; with
  // `rememberWindow`, at the size and fullscreen state the last such run left
  // (WindowMemory.h), which this run keeps in turn; `fullscreen` opens it so.
  bool fitWindow = false;
  bool rememberWindow = false;
  bool fullscreen = false;
  bool muted = false;  // every sound silent from the start (the M key switches)
  // Worker threads of the background job queue; -1: two in a window, none
  // headless (the jobs then run in slices between frames, at the same frames in
  // every run). A build without threads has none whatever is asked.
  int jobThreads = -1;
  // Without threads, what one frame gives the jobs: this many, and this many
  // seconds where set (a page keeps its frames smooth; headless counts jobs only,
  // so runs stay the same).
  int jobsPerFrame = 2;
  double jobSecondsPerFrame = 0;
};

// The density a device with this many pixels usually has (160 when the size is not
// a common one), so layouts in dp look on the desktop as they would on that device.
float DefaultDpiForSize(int width, int height);

using SceneBuilder = std::function<void(Engine&)>;

class Engine {
 public:
  // Null (with a log line) when no renderer can be opened.
  static std::unique_ptr<Engine> Create(const EngineDesc& desc, Log& log);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Log& log() { return log_; }
  World& world() { return *world_; }
  Scheduler& scheduler() { return scheduler_; }
  Input& input() { return input_; }
  Camera& camera() { return camera_; }
  Renderer& renderer() { return *renderer_; }
  AudioDevice& audio() { return *audio_; }
  FontCache& fonts() { return *fonts_; }
  Resources& resources() { return *resources_; }
  DataDir& data() { return *data_; }
  SettingsStore& settings() { return *settings_; }
  // The words shown in the chosen language (Catalogue.h); English until SetLanguage.
  const Catalogue& words() const { return words_; }
  const std::string& language() const { return words_.language(); }
  // Chooses the language of the words and of the spoken clips (Language.h): reads
  // its catalogue beside the English one and gives every label with a textKey its
  // new words. False, changing nothing, for a code the game does not have.
  bool SetLanguage(std::string_view code);
  Random& random() { return random_; }
  KeptServices& kept() { return *kept_; }  // the run's kept services, by type
  WarmUps& warmUps() { return warmUps_; }
  JobQueue& jobs() { return *jobs_; }  // what each scene draws first, decoded ahead on request
  Platform platform() const { return platform_; }
  int screenWidth() const { return desc_.width; }
  int screenHeight() const { return desc_.height; }
  bool headless() const { return desc_.headless; }
  float dpi() const { return dpi_; }  // dots per inch; one dp is dpi / 160 pixels

  // Time, as handed out by the loop.
  float deltaTime() const { return deltaTime_; }
  double time() const { return time_; }
  std::uint64_t frameCount() const { return frame_; }
  // Frames actually drawn: a frame that would show the same pixels as the last
  // one drawn is skipped (updates, sequences and tweens still run in it).
  std::uint64_t framesDrawn() const { return framesDrawn_; }
  bool frameDrawn() const { return drawn_; }
  // Finished lines not yet in their cached layer (a page of many strokes fills in
  // over a few frames); they are drawn in the frames to come.
  bool linesStillToDraw() const;

  // Scenes.
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return scenes_.count(name) > 0; }
  // Takes effect after the current frame; an unknown name logs and is ignored.
  void LoadScene(const std::string& name);
  // Replaces the current scene now; for the first scene and for tests, between
  // frames only (refused as a programmer error while a frame runs).
  void LoadSceneNow(const std::string& name);
  const std::string& currentScene() const { return currentScene_; }
  const std::string& pendingScene() const { return pendingScene_; }

  void Frame(float dt);
  // The screen has a new size or density (a window resized or made fullscreen, a
  // move to another display): the current scene is built again for it, between
  // frames. False, with a log line, when the renderer cannot take the new size.
  bool Resize(int width, int height, float dpi);
  // False while the window is smaller than the screen can be laid out for (a
  // resize refused for its size): the screen is then drawn shrunk into it, so a
  // read-back is no picture of the page.
  bool screenFitsWindow() const { return screenFitsWindow_; }
  // What the scene's components kept when it was last built again for a new size;
  // empty after any other scene load.
  const std::map<std::string, int>& carried() const { return carried_; }
  // The same for what a number cannot hold (the painting scene's undo record): kept
  // by a component in OnRelayout, taken once by the scene built again.
  void CarryObject(const std::string& key, std::any value) { carriedObjects_[key] = std::move(value); }
  std::any TakeCarriedObject(const std::string& key);
  // Ends the game after this frame (its save point first). In a browser page,
  // which cannot close itself, it does nothing.
  void Quit();
  bool quitRequested() const { return quit_; }
  // The app leaves the screen (background, minimised, hidden): what must not be
  // lost is saved and every sound holds; no frames run until OnForeground, which
  // lets the sounds go on and draws the next frame.
  void OnBackground();
  void OnForeground();
  // A window resized or made fullscreen: kept in the settings file for the next
  // start, when the run remembers its window (EngineDesc::rememberWindow).
  void KeepWindowPlacement();
  // Every sound off, or on again at the volumes the sliders keep.
  void SwitchMute();

  // Timed behaviour, owned by a component.
  void StartCoroutine(Component& owner, Task task);
  void StopAllCoroutines(Component& owner);
  void Invoke(Component& owner, std::string name, double delay, std::function<void()> fn);
  void CancelInvoke(Component& owner, const std::string& name = "");
  bool IsInvoking(Component& owner, const std::string& name = "");
  void Tween(Component& owner, TweenDesc desc);

  // Where the press and the release of the click now being handled were, in
  // screen pixels: a click's handler compares its own two, never another tap's.
  Vec2 clickPress() const;
  Vec2 clickRelease() const;

  // Screen geometry of objects.
  RectF ScreenRectOf(ObjectId id);               // empty for an object with no rect
  std::array<Vec3, 4> ScreenCornersOf(ObjectId id);
  float PixelsPerUnitOf(ObjectId id);            // screen pixels per local unit
  ObjectId HitTest(Vec2 screen);                 // topmost pointer-catching element
  int SortingLayerIndex(const std::string& name);

  // A mistake in the calling code (a cycle of parents, an index outside a line, a
  // sequence started on a hidden object): logged and ignored in the game, so the
  // child carries on; a test can install a handler that fails instead.
  void ProgrammerError(const std::string& message);
  void SetProgrammerErrorHandler(std::function<void(const std::string&)> handler) {
    programmerError_ = std::move(handler);
  }

  // Draws the next frame even if nothing on screen changed (a window that was
  // covered, a benchmark of drawn frames).
  void RequestRedraw() { redraw_ = true; }
  // How the last frame drawn was drawn: 0 whole, else the number of areas drawn again.
  std::size_t areasLastDrawn() const;
  // The current scene drawn now, with every line in place (a page still filling
  // in is drawn to its end), read back. Not presented. Between frames or at the
  // end of one.
  Image DrawWholeFrame();
  // Reads the next finished frame (end of frame) and hands it over.
  void RequestScreenshot(std::function<void(const Image&)> done);

  // Called by the World.
  void OnObjectReleased(ObjectId id);
  void OnObjectDeactivated(ObjectId id);

 private:
  Engine(const EngineDesc& desc, Log& log);
  void RunStarts();
  void RunUpdates();
  void SettleResting(const std::vector<ObjectId>& awake);
  bool CanRest(ObjectId id) const;
  void ApplySceneLoad();
  void Draw();
  void DeliverScreenshots();
  void RunJobSlice();
  void SavePoint(Component::SavePoint why);
  template <class F>
  void Guarded(const char* what, Component& c, F&& f);

  EngineDesc desc_;
  Log& log_;
  Platform platform_;
  std::unique_ptr<JobQueue> jobs_;  // first made, last gone: Resources holds its tickets
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<FontCache> fonts_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<DataDir> data_;
  std::unique_ptr<SettingsStore> settings_;
  Catalogue words_;
  Scheduler scheduler_;
  Input input_;
  Camera camera_;
  Random random_;
  std::unique_ptr<World> world_;
  std::unique_ptr<class UiEvents> ui_;
  std::unique_ptr<class DrawPass> draw_;
  std::unique_ptr<KeptServices> kept_;
  WarmUps warmUps_{*this};
  std::map<std::string, SceneBuilder> scenes_;
  std::string currentScene_;
  std::string pendingScene_;
  std::vector<std::function<void(const Image&)>> screenshots_;
  std::function<void(const std::string&)> programmerError_;
  float deltaTime_ = 0;
  double time_ = 0;
  std::uint64_t frame_ = 0;
  std::size_t restCheck_ = 0;  // where the next look at resting objects starts
  bool quit_ = false;
  bool inFrame_ = false;  // between the start and the end of Frame
  bool redraw_ = true;
  bool drawn_ = false;  // this frame was drawn
  std::uint64_t framesDrawn_ = 0;
  float dpi_ = 160;
  std::map<std::string, int> carried_;
  std::map<std::string, std::any> carriedObjects_;
  bool relayingOut_ = false;
  bool quitSaved_ = false;  // the save point of the game's end has run
  bool screenFitsWindow_ = true;
};

}  // namespace eng

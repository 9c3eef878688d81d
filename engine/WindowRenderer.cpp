// The backend a child sees: a window with an accelerated renderer,
// or SDL's software renderer where no accelerated one can be made.
#include "engine/SdlRenderer.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/Png.h"
#include "engine/WindowMemory.h"

namespace eng {
namespace {

class WindowRenderer final : public SdlRenderer {
 public:
  WindowRenderer(SDL_Window* window, SDL_Renderer* renderer, int width, int height, Log& log)
      : SdlRenderer(renderer, width, height, log), window_(window), windowedW_(width), windowedH_(height) {
    DrawApartIfScaled();
  }
  ~WindowRenderer() override {
    ReleaseRenderer();  // the renderer draws into the window, so it goes first
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  bool Headless() const override { return false; }

  // SDL scales the screen into the window (and pointer positions back) whenever
  // their pixels differ: until a resize catches up with the window, or when the
  // screen was given a size the window has not got.
  bool Resize(int width, int height) override {
    // The window's own scale is set while SDL draws into the window: set while a
    // texture is the target, it would be lost when the window is drawn to again.
    SDL_SetRenderTarget(sdl(), nullptr);
    if (SDL_RenderSetLogicalSize(sdl(), width, height) != 0) return false;
    SetSize(width, height);
    DrawApartIfScaled();
    return true;
  }
  // The game draws in the window's own pixels; on a high-DPI display these are
  // more than the window's points, and pointer positions are scaled to match.
  bool WindowSizeChanged(int* width, int* height) override {
    int w = 0, h = 0;
    if (!OutputSize(&w, &h)) return false;
    *width = w;
    *height = h;
    return w != Width() || h != Height();
  }
  // The window's own pixels. While the screen is drawn apart, SDL gives the size of
  // the texture being drawn into as the output's, which never follows the window.
  bool OutputSize(int* w, int* h) const {
    SDL_Texture* target = SDL_GetRenderTarget(sdl());
    if (target) SDL_SetRenderTarget(sdl(), nullptr);
    const bool known = SDL_GetRendererOutputSize(sdl(), w, h) == 0 && *w > 0 && *h > 0;
    if (target) SDL_SetRenderTarget(sdl(), target);
    return known;
  }
  void DrawApartIfScaled() {
    int w = 0, h = 0;
    const bool known = SDL_GetRendererOutputSize(sdl(), &w, &h) == 0;
    DrawScreenApart(known && (w != Width() || h != Height()));
  }
  void ToggleFullscreen() override {
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  std::optional<WindowPlacement> Placement() override {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Fullscreen, the size to keep is the one the window goes back to.
    if (!full) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    return WindowPlacement{windowedW_, windowedH_, full};
  }
  float DisplayDpi() const override {
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0) return 0;
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    OutputSize(&pw, &ph);
    // SDL gives the density in points; the game counts pixels.
    float scale = ww > 0 && pw > 0 ? float(pw) / float(ww) : 1.f;
    return ddpi >= 60 && ddpi <= 1000 ? ddpi * scale : 0;
  }

 private:
  SDL_Window* window_;
  int windowedW_, windowedH_;
};

// Drivers that open a "window" nobody can see.
bool ShowsNothing(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

bool AskedForDriver(std::string_view driver) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked && std::string_view(asked).find(driver) != std::string_view::npos;
}

// Where the window opens: on the first display, within its usable area when asked.
// A driver that shows nothing has no screen to fit: its window is as asked.
SDL_Rect FirstWindowRect(const RendererDesc& desc) {
  SDL_Rect usable{0, 0, 0, 0};
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!desc.fitToDisplay || (driver && ShowsNothing(driver)) || SDL_GetDisplayUsableBounds(0, &usable) != 0 ||
      usable.w < 1 || usable.h < 1)
    return {int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), desc.width, desc.height};
  WindowSize size = FitWindowSize({desc.width, desc.height}, {usable.w, usable.h});
  return {usable.x + (usable.w - size.width) / 2, usable.y + (usable.h - size.height) / 2, size.width, size.height};
}

SDL_Renderer* MakeSdlRenderer(SDL_Window* window, bool vsync) {
  Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) return renderer;
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

// Docks and task switchers match a window to its desktop entry by this name. SDL
// reads it from the environment when video starts; a name the user set wins.
void NameWindowClass(const std::string& appId) {
  if (appId.empty()) return;
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", appId.c_str(), 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId.c_str(), 0);
}

void SetWindowIcon(SDL_Window* window, std::span<const std::uint8_t> png, Log& log) {
  if (png.empty()) return;
  std::optional<Image> icon = DecodePng(png);
  if (!icon) {
    log.Warn("Renderer: the window icon does not decode; the window has none");
    return;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->rgba.data(), icon->width, icon->height, 32,
                                                            icon->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);  // SDL copies the pixels
  SDL_FreeSurface(surface);
}

}  // namespace

std::string WindowDisplayProblem(const std::string& appId) {
  NameWindowClass(appId);  // before video starts, which reads it
  const std::string none = "no display to show the game's window on";
  [[maybe_unused]] const bool x11 = EnvSet("DISPLAY"), wayland = EnvSet("WAYLAND_DISPLAY"),
                              asked = EnvSet("SDL_VIDEODRIVER");
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
  // A Linux desktop names its display so. Without either, SDL would find only a
  // driver that shows nothing, after the Wayland library has complained on the terminal.
  if (!x11 && !wayland && !asked) return none + " (neither DISPLAY nor WAYLAND_DISPLAY names one)";
  // X11 alone: a display that does not open is said so, not passed over the same way.
  const bool onlyX11 = x11 && !wayland && !asked;
  if (onlyX11) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#else
  const bool onlyX11 = false;
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (onlyX11) return none + " (the display " + std::getenv("DISPLAY") + " does not open)";
    return none + " (" + SDL_GetError() + ")";
  }
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const int displays = SDL_GetNumVideoDisplays();
  if (displays < 1 || (ShowsNothing(driver) && !AskedForDriver(driver))) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return none;
  }
  // Video stays started for the window that follows (the process ends it): an X
  // server that resets when its last client leaves (a bare Xvfb, an xinit kiosk)
  // would otherwise be between lives when the window opens.
  return "";
}

std::unique_ptr<Renderer> CreateWindowRenderer(const RendererDesc& desc, Log& log) {
  NameWindowClass(desc.appId);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log.Warn(std::string("Renderer: cannot start video: ") + SDL_GetError());
    return nullptr;
  }
  // Every scene is laid out for a landscape screen: a phone or tablet keeps the
  // game sideways whichever way it is turned (desktop windows ignore this).
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  // Resizable and high-DPI: the game lays itself out again for whatever pixels
  // the window has.
  const SDL_Rect at = FirstWindowRect(desc);
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(desc.title.c_str(), at.x, at.y, at.w, at.h, flags);
  SDL_Renderer* renderer = window ? MakeSdlRenderer(window, desc.vsync) : nullptr;
  if (!renderer) {
    log.Warn(std::string("Renderer: cannot open a window: ") + SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SetWindowIcon(window, desc.iconPng, log);
  SDL_RenderSetLogicalSize(renderer, at.w, at.h);
  return std::make_unique<WindowRenderer>(window, renderer, at.w, at.h, log);
}

}  // namespace eng

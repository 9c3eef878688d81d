// The backend a child sees: a window with an accelerated renderer on a GPU, or
// SDL's software renderer where the only OpenGL is a CPU rasteriser or none works.
#include "engine/SdlRenderer.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/Png.h"
#include "engine/WindowMemory.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>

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

SDL_Renderer* MakeAccelerated(SDL_Window* window, bool vsync) {
  Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  return SDL_CreateRenderer(window, -1, flags);
}

// SDL's software renderer into the window's own framebuffer. Without the hint SDL
// would present that framebuffer through an OpenGL texture, which on a software
// rasteriser costs as much as drawing with it.
SDL_Renderer* MakeSoftware(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

// What the OpenGL driver under an accelerated renderer calls itself; "" for a
// renderer that is not OpenGL (Direct3D, Metal) or a driver that does not say.
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "";
  const std::string name = info.name;
  if (name.rfind("opengl", 0) != 0) return "";
  using GetString = const unsigned char* (*)(unsigned int);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* text = get ? get(kGlRenderer) : nullptr;
  return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

bool NamesSoftwareRasteriser(const std::string& glRenderer) {
  std::string lower;
  for (char c : glRenderer) lower += char(std::tolower(static_cast<unsigned char>(c)));
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (lower.find(soft) != std::string::npos) return true;
  return false;
}

namespace {

// On a Linux desktop OpenGL reaches a GPU through a device node; with none, the
// only OpenGL there can be rasterises on the CPU, and opening it just to ask would
// cost more start-up time and memory than the whole first frame.
bool NoGraphicsDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
  const char* video = SDL_GetCurrentVideoDriver();
  if (!video || (std::strcmp(video, "x11") != 0 && std::strcmp(video, "wayland") != 0)) return false;
  std::error_code ec;
  for (const char* node : {"/dev/dri", "/dev/nvidia0"})
    if (std::filesystem::exists(node, ec)) return false;
  return true;
#else
  return false;
#endif
}

SDL_Window* OpenWindow(const RendererDesc& desc, const SDL_Rect& at) {
  // Hidden until its renderer is chosen: trying OpenGL first must not flash a window.
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  return SDL_CreateWindow(desc.title.c_str(), at.x, at.y, at.w, at.h, flags);
}

struct Opened {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
};

// The cheapest renderer for this machine, with one log line saying which and why.
Opened OpenWithRenderer(const RendererDesc& desc, const SDL_Rect& at, Log& log) {
  Opened o{OpenWindow(desc, at), nullptr};
  if (!o.window) return o;
  if (desc.kind == RendererKind::Software) {
    o.renderer = MakeSoftware(o.window);
    if (o.renderer) log.Line("Renderer: software, as --renderer asked");
    return o;
  }
  if (desc.kind == RendererKind::Automatic && NoGraphicsDevice()) {
    o.renderer = MakeSoftware(o.window);
    if (o.renderer) log.Line("Renderer: software, there is no graphics device (/dev/dri) for OpenGL to use");
    return o;
  }
  o.renderer = MakeAccelerated(o.window, desc.vsync);
  if (!o.renderer) {
    o.renderer = MakeSoftware(o.window);
    if (o.renderer) log.Line(std::string("Renderer: software, no accelerated renderer: ") + SDL_GetError());
    return o;
  }
  const std::string gl = GlRendererName(o.renderer);
  if (desc.kind == RendererKind::Accelerated) {
    log.Line("Renderer: accelerated, as --renderer asked" + (gl.empty() ? std::string() : " (OpenGL: " + gl + ")"));
    return o;
  }
  if (!NamesSoftwareRasteriser(gl)) {
    log.Line("Renderer: accelerated" + (gl.empty() ? std::string() : " (OpenGL: " + gl + ")"));
    return o;
  }
  // The OpenGL window cannot take a plain framebuffer everywhere: start again
  // with a fresh window.
  SDL_DestroyRenderer(o.renderer);
  SDL_DestroyWindow(o.window);
  o = {OpenWindow(desc, at), nullptr};
  if (o.window) o.renderer = MakeSoftware(o.window);
  if (o.renderer) log.Line("Renderer: software, the OpenGL driver rasterises on the CPU (" + gl + ")");
  return o;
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
  auto [window, renderer] = OpenWithRenderer(desc, at, log);
  if (!renderer) {
    log.Warn(std::string("Renderer: cannot open a window: ") + SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SetWindowIcon(window, desc.iconPng, log);
  SDL_RenderSetLogicalSize(renderer, at.w, at.h);
  SDL_ShowWindow(window);
  return std::make_unique<WindowRenderer>(window, renderer, at.w, at.h, log);
}

}  // namespace eng

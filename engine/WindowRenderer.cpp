// The backend a child sees: a window with an accelerated renderer,
// or SDL's software renderer where no accelerated one can be made.
#include "engine/SdlRenderer.h"

#include "engine/Png.h"

namespace eng {
namespace {

class WindowRenderer final : public SdlRenderer {
 public:
  WindowRenderer(SDL_Window* window, SDL_Renderer* renderer, const RendererDesc& desc, Log& log)
      : SdlRenderer(renderer, desc.width, desc.height, log), window_(window) {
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
    if (SDL_GetRendererOutputSize(sdl(), &w, &h) != 0 || w < 1 || h < 1) return false;
    *width = w;
    *height = h;
    return w != Width() || h != Height();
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
  float DisplayDpi() const override {
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0) return 0;
    int pw = 0, ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdl(), &pw, nullptr);
    // SDL gives the density in points; the game counts pixels.
    float scale = ww > 0 && pw > 0 ? float(pw) / float(ww) : 1.f;
    return ddpi >= 60 && ddpi <= 1000 ? ddpi * scale : 0;
  }

 private:
  SDL_Window* window_;
};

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
  SDL_Window* window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        desc.width, desc.height,
                                        SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? MakeSdlRenderer(window, desc.vsync) : nullptr;
  if (!renderer) {
    log.Warn(std::string("Renderer: cannot open a window: ") + SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SetWindowIcon(window, desc.iconPng, log);
  SDL_RenderSetLogicalSize(renderer, desc.width, desc.height);
  return std::make_unique<WindowRenderer>(window, renderer, desc, log);
}

}  // namespace eng

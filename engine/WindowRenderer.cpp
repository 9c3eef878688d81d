// The backend a child sees: a fixed-size window with an accelerated renderer,
// or SDL's software renderer where no accelerated one can be made.
#include "engine/SdlRenderer.h"

namespace eng {
namespace {

class WindowRenderer final : public SdlRenderer {
 public:
  WindowRenderer(SDL_Window* window, SDL_Renderer* renderer, const RendererDesc& desc, Log& log)
      : SdlRenderer(renderer, desc.width, desc.height, log), window_(window) {}
  ~WindowRenderer() override {
    ReleaseRenderer();  // the renderer draws into the window, so it goes first
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  bool Headless() const override { return false; }

 private:
  SDL_Window* window_;
};

SDL_Renderer* MakeSdlRenderer(SDL_Window* window, bool vsync) {
  Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) return renderer;
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

}  // namespace

std::unique_ptr<Renderer> CreateWindowRenderer(const RendererDesc& desc, Log& log) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log.Line(std::string("Renderer: cannot start video: ") + SDL_GetError());
    return nullptr;
  }
  // Not resizable and not high-DPI: the window's pixels are the game's pixels.
  SDL_Window* window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        desc.width, desc.height, SDL_WINDOW_SHOWN);
  SDL_Renderer* renderer = window ? MakeSdlRenderer(window, desc.vsync) : nullptr;
  if (!renderer) {
    log.Line(std::string("Renderer: cannot open a window: ") + SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_RenderSetLogicalSize(renderer, desc.width, desc.height);
  return std::make_unique<WindowRenderer>(window, renderer, desc, log);
}

}  // namespace eng

// The backend for tests and scripted runs: SDL's software renderer drawing into
// an offscreen surface. It needs no video driver, no display and no window.
#include "engine/SdlRenderer.h"

namespace eng {
namespace {

class HeadlessRenderer final : public SdlRenderer {
 public:
  HeadlessRenderer(SDL_Surface* surface, SDL_Renderer* renderer, Log& log)
      : SdlRenderer(renderer, surface->w, surface->h, log), surface_(surface) {}
  ~HeadlessRenderer() override {
    ReleaseRenderer();  // the renderer draws into the surface, so it goes first
    SDL_FreeSurface(surface_);
  }
  bool Headless() const override { return true; }

 private:
  SDL_Surface* surface_;
};

}  // namespace

std::unique_ptr<Renderer> CreateHeadlessRenderer(const RendererDesc& desc, Log& log) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, desc.width, desc.height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    log.Warn(std::string("Renderer: cannot make an offscreen renderer: ") + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<HeadlessRenderer>(surface, renderer, log);
}

}  // namespace eng

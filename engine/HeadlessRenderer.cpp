// The backend for tests and scripted runs: SDL's software renderer drawing into
// an offscreen surface. It needs no video driver, no display and no window.
#include "engine/SdlRenderer.h"

#include <algorithm>

namespace eng {
namespace {

// The surface is made large enough for the screen sizes a run resizes to, and
// the screen is its top-left part: a resize keeps every texture, as a window's
// renderer does.
constexpr int kLeastWidth = 1920, kLeastHeight = 1200;

class HeadlessRenderer final : public SdlRenderer {
 public:
  HeadlessRenderer(SDL_Surface* surface, SDL_Renderer* renderer, int width, int height, Log& log)
      : SdlRenderer(renderer, width, height, log), surface_(surface) {}
  ~HeadlessRenderer() override {
    ReleaseRenderer();  // the renderer draws into the surface, so it goes first
    SDL_FreeSurface(surface_);
  }
  bool Headless() const override { return true; }
  // Any size the surface holds.
  bool Resize(int width, int height) override {
    if (width > surface_->w || height > surface_->h) return false;
    SetSize(width, height);
    return true;
  }

 private:
  SDL_Surface* surface_;
};

}  // namespace

std::unique_ptr<Renderer> CreateHeadlessRenderer(const RendererDesc& desc, Log& log) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(desc.width, kLeastWidth),
                                                        std::max(desc.height, kLeastHeight), 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    log.Warn(std::string("Renderer: cannot make an offscreen renderer: ") + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<HeadlessRenderer>(surface, renderer, desc.width, desc.height, log);
}

}  // namespace eng

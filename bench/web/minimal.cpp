// The smallest SDL2 page built the way the game's page is (the same libraries,
// flags and page set-up, no game): the baseline the page's start-up is measured
// against, as the native start-up is against a minimal SDL program.
#include <SDL.h>
#include <emscripten.h>

namespace {

SDL_Renderer* renderer = nullptr;
int frames = 0;

void Frame() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  if (++frames == 1) EM_ASM({ window.ccFirstFrame = performance.now(); });
}

}  // namespace

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("minimal", 0, 0, 1280, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer) return 1;
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}

#pragma once
// Engine-internal: the drawing that both renderer backends share, over one
// SDL_Renderer. The backends only differ in what the renderer draws into (a window
// or an offscreen surface), so they derive from this and own that part.
// Nothing outside engine/ includes this file.
#include <SDL.h>

#include <functional>
#include <string>
#include <set>
#include <utility>
#include <unordered_map>
#include <vector>

#include "engine/Renderer.h"

namespace eng {

// Made by Renderer::Create; each returns null after logging one line.
std::unique_ptr<Renderer> CreateWindowRenderer(const RendererDesc& desc, Log& log);
std::unique_ptr<Renderer> CreateHeadlessRenderer(const RendererDesc& desc, Log& log);
// Wraps a headless renderer so screen draws are rasterised only when read back.
std::unique_ptr<Renderer> DrawOnlyWhenReadBack(std::unique_ptr<Renderer> inner);

class SdlRenderer : public Renderer {
 public:
  ~SdlRenderer() override;

  int Width() const override { return width_; }
  int Height() const override { return height_; }

  TextureId CreateTexture(const Image& image) override;
  TextureId CreateTextureLater(int width, int height, std::function<Image()> pixels) override;
  void UpdateTexture(TextureId id, const Image& image) override;
  void DestroyTexture(TextureId id) override;
  Vec2 TextureSize(TextureId id) const override;
  RendererCounts Counts() const override;
  TextureId CreateTarget(int width, int height) override;
  void MarkOpaque(TextureId id, bool opaque) override;
  bool KeepsScreen() const override { return software_; }

  void BeginFrame(Color clear) override;
  void SetTarget(TextureId target) override;
  void ClearTarget(Color clear) override;
  void SetClip(RectF rect) override;
  void ClearClip() override;
  void DrawTexture(TextureId id, RectF dst, RectF src, Color tint) override;
  void FillRect(RectF rect, Color color) override;
  void DrawTriangles(std::span<const Vertex> vertices, TextureId texture) override;
  Image ReadPixels() override;
  void Present() override;

 protected:
  // Takes ownership of `renderer`.
  SdlRenderer(SDL_Renderer* renderer, int width, int height, Log& log);
  // Frees every texture and the renderer; the backends call it before they free
  // the window or surface underneath. Safe to call twice.
  void ReleaseRenderer();
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  SDL_Renderer* sdl() const { return renderer_; }
  // A window whose pixels are not the screen's: draws the screen into a texture of
  // its own, scaled into the window when presented (see the .cpp).
  void DrawScreenApart(bool apart);

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool target = false;
    bool opaque = false;  // every pixel has full alpha: drawn without blending
  };

  TextureId Adopt(SDL_Texture* texture, int width, int height, bool target, bool opaque = false);
  const Texture* Find(TextureId id) const;
  void MakeIfLater(TextureId id);  // a texture made later is made when first used
  float TargetHeight() const;
  SDL_FRect Flip(RectF rect) const;
  SDL_Rect ScreenInOutput(int outputWidth, int outputHeight) const;
  std::pair<int, int> TargetTextureSize(int width, int height);
  void LogSdl(const char* what);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_ = nullptr;  // the screen, when drawn apart from the window
  int frameWidth_ = 0, frameHeight_ = 0;
  int width_ = 0;
  int height_ = 0;
  Log& log_;
  std::unordered_map<TextureId, Texture> textures_;
  struct Later {
    int width = 0, height = 0;
    std::function<Image()> pixels;
  };
  std::unordered_map<TextureId, Later> later_;
  TextureId nextId_ = 1;   // never reused, so a stale id cannot draw someone else's texture
  TextureId target_ = 0;
  bool software_ = false;  // SDL's software renderer: the screen is a surface that keeps its pixels
  int layerWidth_ = 0, layerHeight_ = 0;  // of the largest layer-sized target so far
  std::set<std::pair<int, int>> targetSizes_;  // of the SDL textures made for targets
  std::vector<SDL_Vertex> scratch_;
  std::vector<std::uint32_t> packed_;  // an upload's pixels, reused (see Pack)  // reused so a frame of strokes does not allocate
};

}  // namespace eng

#include "engine/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace eng {
namespace {

// 0..1 to a byte, clamped so an over-bright colour saturates instead of wrapping.
Uint8 ColorByte(float v) {
  if (!(v > 0)) return 0;  // also NaN
  if (v >= 1) return 255;
  return Uint8(v * 255.f + 0.5f);
}

SDL_Color ToSdlColor(Color c) { return {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)}; }

bool ImageIsWhole(const Image& image) {
  return !image.Empty() &&
         image.rgba.size() == size_t(image.width) * size_t(image.height) * 4;
}

void SetDrawColor(SDL_Renderer* renderer, Color c) {
  SDL_Color s = ToSdlColor(c);
  SDL_SetRenderDrawColor(renderer, s.r, s.g, s.b, s.a);
}

SDL_Rect RoundRect(float left, float top, float right, float bottom) {
  int x0 = int(std::lround(left)), y0 = int(std::lround(top));
  return {x0, y0, int(std::lround(right)) - x0, int(std::lround(bottom)) - y0};
}

// Runs `work` with SDL drawing into `texture` (null: the screen), then goes back to
// the current target with its clip, which SDL would otherwise drop on the switch.
template <class Work>
void WithSdlTarget(SDL_Renderer* renderer, SDL_Texture* texture, Work&& work) {
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer, &clip);
  bool clipped = SDL_RenderIsClipEnabled(renderer);
  SDL_SetRenderTarget(renderer, texture);
  work();
  SDL_SetRenderTarget(renderer, previous);
  SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int width, int height, Log& log)
    : renderer_(renderer), width_(width), height_(height), log_(log) {
  // Straight (non-premultiplied) alpha everywhere: fills, geometry and textures.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlRenderer::~SdlRenderer() { ReleaseRenderer(); }

void SdlRenderer::ReleaseRenderer() {
  for (auto& [id, tex] : textures_) SDL_DestroyTexture(tex.texture);
  textures_.clear();
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = nullptr;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  target_ = 0;
}

void SdlRenderer::LogSdl(const char* what) { log_.Warn(std::string("Renderer: ") + what + ": " + SDL_GetError()); }

TextureId SdlRenderer::Adopt(SDL_Texture* texture, int width, int height, bool target, bool opaque) {
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  TextureId id = nextId_++;
  textures_[id] = {texture, width, height, target, opaque};
  return id;
}

namespace {

// Textures are kept in the screen's own pixel order (ARGB8888): a copy between
// different orders takes the software renderer's slow general blitter.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

// The picture's pixels in the texture's packed format (one pass, which also tells
// whether every pixel is opaque); a whole screen's picture in about a millisecond.
// `packed` is kept between uploads: a fill updates a page-sized texture at every tap,
// and a fresh block of that size each time would be fresh pages from the system.
void Pack(const Image& image, std::vector<std::uint32_t>& packed, bool* opaque) {
  const size_t n = size_t(image.width) * size_t(image.height);
  packed.resize(n);
  const std::uint8_t* p = image.rgba.data();
  std::uint32_t alphas = 0xFF;
  for (size_t i = 0; i < n; ++i, p += 4) {
    packed[i] = std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    alphas &= p[3];
  }
  if (opaque) *opaque = alphas == 0xFF;
}

bool Upload(SDL_Texture* tex, const Image& image, std::vector<std::uint32_t>& packed, bool* opaque = nullptr) {
  static_assert(kTextureFormat == SDL_PIXELFORMAT_ARGB8888, "Pack writes ARGB8888");
  Pack(image, packed, opaque);
  return SDL_UpdateTexture(tex, nullptr, packed.data(), image.width * 4) == 0;
}

}  // namespace

const SdlRenderer::Texture* SdlRenderer::Find(TextureId id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? nullptr : &it->second;
}

TextureId SdlRenderer::CreateTexture(const Image& image) {
  if (image.Empty()) return 0;
  if (!ImageIsWhole(image)) {
    log_.Warn("Renderer: cannot create texture: image bytes do not match its size");
    return 0;
  }
  SDL_Texture* tex = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  bool opaque = false;
  if (!tex || !Upload(tex, image, packed_, &opaque)) {
    LogSdl("cannot create texture");
    if (tex) SDL_DestroyTexture(tex);
    return 0;
  }
  return Adopt(tex, image.width, image.height, false, opaque);
}

TextureId SdlRenderer::CreateTextureLater(int width, int height, std::function<Image()> pixels) {
  if (width <= 0 || height <= 0 || !pixels) return 0;
  TextureId id = nextId_++;
  later_[id] = {width, height, std::move(pixels)};
  return id;
}

void SdlRenderer::MakeIfLater(TextureId id) {
  auto it = later_.find(id);
  if (it == later_.end()) return;
  Later later = std::move(it->second);
  later_.erase(it);
  Image image = later.pixels();
  if (image.width != later.width || image.height != later.height) return;  // blank: draws nothing
  TextureId made = CreateTexture(image);
  if (!made) return;
  textures_[id] = textures_[made];
  textures_.erase(made);
}

void SdlRenderer::UpdateTexture(TextureId id, const Image& image) {
  MakeIfLater(id);
  const Texture* tex = Find(id);
  if (!tex) return;
  if (!ImageIsWhole(image) || image.width != tex->width || image.height != tex->height || tex->target) {
    log_.Warn("Renderer: cannot update texture " + std::to_string(id) + ": image does not fit it");
    return;
  }
  bool opaque = false;
  if (!Upload(tex->texture, image, packed_, &opaque)) LogSdl("cannot update texture");
  textures_[id].opaque = opaque;
}

void SdlRenderer::DestroyTexture(TextureId id) {
  later_.erase(id);
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  if (id == target_) SetTarget(0);  // never leave SDL drawing into a freed texture
  SDL_DestroyTexture(it->second.texture);
  textures_.erase(it);
}

Vec2 SdlRenderer::TextureSize(TextureId id) const {
  if (auto it = later_.find(id); it != later_.end()) return {float(it->second.width), float(it->second.height)};
  const Texture* tex = Find(id);
  return tex ? Vec2{float(tex->width), float(tex->height)} : Vec2{};
}

RendererCounts SdlRenderer::Counts() const {
  RendererCounts counts{.textures = int(textures_.size() + later_.size())};
  for (const auto& [id, tex] : textures_) counts.targets += tex.target;
  counts.targetSizes = int(targetSizes_.size());
  return counts;
}

// Targets as large as a layer of the screen are made at the size of the largest
// layer asked for so far, each side rounded up to a step, and drawn into at their
// top-left corner. An OpenGL renderer keeps a framebuffer for every size of target
// it ever made, and each holds on to the last texture drawn into through it: made
// at every size a window is dragged through, layers would keep a screen's worth of
// memory per size for the whole run. A small target keeps its own size.
std::pair<int, int> SdlRenderer::TargetTextureSize(int width, int height) {
  constexpr int kStep = 256;
  if (width < kStep && height < kStep) return {width, height};
  auto up = [](int v) { return (v + kStep - 1) / kStep * kStep; };
  SDL_RendererInfo info{};
  const bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
  const int maxW = known && info.max_texture_width > 0 ? info.max_texture_width : 16384;
  const int maxH = known && info.max_texture_height > 0 ? info.max_texture_height : 16384;
  layerWidth_ = std::max(layerWidth_, std::min(up(width), std::max(width, maxW)));
  layerHeight_ = std::max(layerHeight_, std::min(up(height), std::max(height, maxH)));
  return {std::max(width, layerWidth_), std::max(height, layerHeight_)};
}

TextureId SdlRenderer::CreateTarget(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  auto [w, h] = TargetTextureSize(width, height);
  SDL_Texture* tex = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!tex && (w != width || h != height)) {  // too large for the renderer: its own size then
    w = width, h = height;
    tex = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_TARGET, w, h);
  }
  if (!tex) {
    LogSdl("cannot create target");
    return 0;
  }
  targetSizes_.insert({w, h});
  WithSdlTarget(renderer_, tex, [&] {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
  });
  // Width and height stay the ones asked for: every draw is placed from the top-left.
  return Adopt(tex, width, height, true);
}

void SdlRenderer::MarkOpaque(TextureId id, bool opaque) {
  if (auto it = textures_.find(id); it != textures_.end()) it->second.opaque = opaque;
}

void SdlRenderer::BeginFrame(Color clear) {
  SetTarget(0);
  ClearTarget(clear);
}

void SdlRenderer::SetTarget(TextureId target) {
  const Texture* tex = Find(target);
  if (target != 0 && (!tex || !tex->target)) return;
  if (SDL_SetRenderTarget(renderer_, tex ? tex->texture : frame_) != 0) {
    LogSdl("cannot set target");
    return;
  }
  target_ = target;
  // A clip is set for one target; switching always starts unclipped.
  ClearClip();
}

void SdlRenderer::ClearTarget(Color clear) {
  SetDrawColor(renderer_, clear);
  SDL_RenderClear(renderer_);
}

float SdlRenderer::TargetHeight() const {
  const Texture* tex = Find(target_);
  return float(tex ? tex->height : height_);
}

SDL_FRect SdlRenderer::Flip(RectF rect) const {
  return {rect.x, TargetHeight() - rect.y - rect.h, rect.w, rect.h};
}

void SdlRenderer::SetClip(RectF rect) {
  if (!(rect.w > 0 && rect.h > 0)) {
    ClearClip();
    return;
  }
  float h = TargetHeight();
  SDL_Rect clip = RoundRect(rect.x, h - rect.Top(), rect.Right(), h - rect.y);
  SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderer::ClearClip() { SDL_RenderSetClipRect(renderer_, nullptr); }

void SdlRenderer::DrawTexture(TextureId id, RectF dst, RectF src, Color tint) {
  MakeIfLater(id);
  const Texture* tex = Find(id);
  if (!tex) return;
  SDL_Rect srcRect = (src.w > 0 && src.h > 0) ? RoundRect(src.x, src.y, src.Right(), src.Top())
                                              : SDL_Rect{0, 0, tex->width, tex->height};
  SDL_FRect dstRect = Flip(dst);
  SDL_Color t = ToSdlColor(tint);
  SDL_SetTextureColorMod(tex->texture, t.r, t.g, t.b);
  SDL_SetTextureAlphaMod(tex->texture, t.a);
  bool replace = tex->opaque && t.a == 255;  // same pixels as blending, much cheaper
  if (replace) SDL_SetTextureBlendMode(tex->texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopyF(renderer_, tex->texture, &srcRect, &dstRect);
  if (replace) SDL_SetTextureBlendMode(tex->texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(tex->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex->texture, 255);
}

void SdlRenderer::FillRect(RectF rect, Color color) {
  SDL_FRect r = Flip(rect);
  SetDrawColor(renderer_, color);
  // An opaque fill replaces what is below; skipping the blend gives the same pixels
  // and is several times cheaper on the software renderer.
  bool opaque = color.a >= 1;
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRectF(renderer_, &r);
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DrawTriangles(std::span<const Vertex> vertices, TextureId texture) {
  size_t count = vertices.size() - vertices.size() % 3;
  if (count == 0) return;
  MakeIfLater(texture);
  const Texture* tex = Find(texture);
  if (texture != 0 && !tex) return;
  float h = TargetHeight();
  scratch_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const Vertex& v = vertices[i];
    scratch_[i] = {{v.pos.x, h - v.pos.y}, ToSdlColor(v.color), {v.uv.x, v.uv.y}};
  }
  if (SDL_RenderGeometry(renderer_, tex ? tex->texture : nullptr, scratch_.data(), int(count), nullptr, 0) != 0)
    LogSdl("cannot draw triangles");
}

// Where the screen lies in the renderer's output, in output pixels: the top-left
// part of an offscreen surface, or a window's viewport, which SDL scales (and
// letterboxes) when the game's screen has other pixels than the window.
SDL_Rect SdlRenderer::ScreenInOutput(int outputWidth, int outputHeight) const {
  SDL_Rect view{0, 0, width_, height_};
  float sx = 1, sy = 1;
  if (!Headless()) {
    SDL_RenderGetViewport(renderer_, &view);
    SDL_RenderGetScale(renderer_, &sx, &sy);
  }
  int x0 = int(std::lround(float(view.x) * sx)), y0 = int(std::lround(float(view.y) * sy));
  int x1 = int(std::lround(float(view.x + view.w) * sx)), y1 = int(std::lround(float(view.y + view.h) * sy));
  x0 = std::clamp(x0, 0, outputWidth), x1 = std::clamp(x1, x0, outputWidth);
  y0 = std::clamp(y0, 0, outputHeight), y1 = std::clamp(y1, y0, outputHeight);
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

// `image` made `width` x `height` (a window's viewport read back at the size the game
// draws at); linear, as SDL scales the screen for the window.
Image Rescaled(Image image, int width, int height) {
  if (image.width == width && image.height == height) return image;
  Image out{width, height, std::vector<std::uint8_t>(size_t(width) * size_t(height) * 4)};
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height, 32,
                                                         image.width * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out.rgba.data(), width, height, 32, width * 4,
                                                       SDL_PIXELFORMAT_RGBA32);
  const bool ok = from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
  SDL_FreeSurface(from);
  SDL_FreeSurface(to);
  return ok ? out : Image{};
}

}  // namespace

Image SdlRenderer::ReadPixels() {
  Image image;
  // Always the screen, even while a target texture is being drawn into.
  WithSdlTarget(renderer_, frame_, [&] {
    int w = 0, h = 0;
    if (frame_) {
      w = width_, h = height_;
    } else if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
      LogSdl("cannot read pixels");
      return;
    }
    // Exactly this rectangle, into a buffer of its size: SDL writes no more than
    // the part of it inside its viewport.
    const SDL_Rect screen = frame_ ? SDL_Rect{0, 0, w, h} : ScreenInOutput(w, h);
    if (screen.w <= 0 || screen.h <= 0) return;
    image.width = screen.w;
    image.height = screen.h;
    image.rgba.assign(size_t(screen.w) * size_t(screen.h) * 4, 0);
    if (SDL_RenderReadPixels(renderer_, &screen, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), screen.w * 4) != 0) {
      LogSdl("cannot read pixels");
      image = Image{};
    }
  });
  if (image.Empty()) return image;
  // Callers measure in the game's pixels, so the frame comes back at that size
  // (a window drawn straight at a scale it has not caught up with yet).
  image = Rescaled(std::move(image), width_, height_);
  if (image.Empty()) LogSdl("cannot scale the pixels read to the screen's size");
  // A screen is opaque. The offscreen surface keeps an alpha channel a window has
  // not got, so without this a translucent clear would read back differently.
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

// A screen of other pixels than the output is drawn into a texture of its own at
// its own pixels, and that texture is scaled into the output when presented: the
// game's frame, read back, is then exactly what it drew, as on any other screen,
// whatever the window does with it.
void SdlRenderer::DrawScreenApart(bool apart) {
  if (frame_ && (!apart || frameWidth_ < width_ || frameHeight_ < height_)) {
    if (SDL_GetRenderTarget(renderer_) == frame_) SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(frame_);
    frame_ = nullptr;
  }
  if (apart && !frame_) {
    auto [w, h] = TargetTextureSize(width_, height_);
    frame_ = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!frame_) LogSdl("cannot make the screen's texture; the window draws it straight");
    frameWidth_ = frame_ ? w : 0, frameHeight_ = frame_ ? h : 0;
    if (frame_) targetSizes_.insert({w, h});
  }
  target_ = 0;
  SDL_SetRenderTarget(renderer_, frame_);
}

void SdlRenderer::Present() {
  if (target_) SetTarget(0);  // SDL presents the screen only
  if (frame_) {
    SDL_SetRenderTarget(renderer_, nullptr);  // the window, scaled to the game's screen
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect screen{0, 0, width_, height_};
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, frame_, &screen, nullptr);
  }
  SDL_RenderPresent(renderer_);
  if (frame_) SDL_SetRenderTarget(renderer_, frame_);
}

}  // namespace eng

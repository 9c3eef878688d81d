#pragma once
// The drawing seam over SDL. One implementation opens a real window with an
// accelerated renderer; the headless one draws into an offscreen surface with
// SDL's software renderer. Both take the same calls, so tests see the same pixels
// a child sees.
//
// Coordinates are screen pixels with the origin at the BOTTOM-LEFT, y up, the way
// the game measures everything; the renderer flips them for SDL.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Math.h"

namespace eng {

// A texture owned by the renderer. 0 is "no texture".
using TextureId = std::uint32_t;

struct Vertex {
  Vec2 pos;          // screen pixels, bottom-left origin
  Color color;
  Vec2 uv;           // texture coordinates, (0,0) top-left of the texture
};

// Which renderer a window draws with. Automatic takes the accelerated one on a
// real GPU and SDL's software renderer where the OpenGL driver itself rasterises
// on the CPU (Mesa's llvmpipe, softpipe, swrast): there it costs several times
// as much for the same pixels.
enum class RendererKind { Automatic, Accelerated, Software };
// "auto", "accelerated" or "software".
std::optional<RendererKind> ParseRendererKind(std::string_view name);
// True when an OpenGL driver's GL_RENDERER string names a rasteriser that runs on
// the CPU (Mesa's llvmpipe, softpipe, swrast).
bool NamesSoftwareRasteriser(const std::string& glRenderer);

// What a renderer holds on the game's behalf: textures (pictures, text, layers
// made later included) and, of them, the render targets; and how many sizes of
// render target it has made so far, since an OpenGL renderer keeps a framebuffer,
// and through it the last texture drawn into at that size, for every size it has
// made, for as long as it runs. A run that resizes a thousand times must hold no
// more of any of these than one that never did.
struct RendererCounts {
  int textures = 0;
  int targets = 0;
  int targetSizes = 0;
};

struct RendererDesc {
  int width = 1280;
  int height = 720;
  bool headless = false;
  bool vsync = true;
  RendererKind kind = RendererKind::Automatic;  // a window's; headless is always software
  // Headless only: rasterise every frame, also those nobody reads back (benchmarks
  // of drawing). Otherwise the screen is drawn only when its pixels are read, with
  // the same result.
  bool drawUnreadFrames = false;
  std::string title = "Crayon Corner";
  std::string appId;                   // a window's X11 class and Wayland app id
  std::span<const std::uint8_t> iconPng;  // a window's icon
  // A window: `width` x `height` shrunk, keeping its shape, to fit the usable area of
  // the display it opens on (without panels and docks), and centred there. Off, the
  // window has exactly that size.
  bool fitToDisplay = false;
  bool fullscreen = false;  // a window: opens fullscreen
};

// A window's size in the desktop's units (points, not pixels) while it is not
// fullscreen, and whether it is fullscreen now.
struct WindowPlacement {
  int width = 0;
  int height = 0;
  bool fullscreen = false;
};

// "" when a window can be shown (video then stays started for it); else why not, in
// a few words. SDL's offscreen and dummy drivers show nothing: they count only when
// SDL_VIDEODRIVER asks for them. `appId` names the window's class (RendererDesc::appId).
std::string WindowDisplayProblem(const std::string& appId);

class Renderer {
 public:
  // Returns null (and logs one line) if no renderer can be made.
  static std::unique_ptr<Renderer> Create(const RendererDesc& desc, Log& log);
  virtual ~Renderer() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool Headless() const = 0;

  // A window: draws at a new size (its pixels, high-DPI included). The offscreen
  // renderer keeps its size and says no.
  virtual bool Resize(int width, int height) { return width == Width() && height == Height(); }
  // A window: the size in pixels it now has on screen; false when it has not changed.
  virtual bool WindowSizeChanged(int* width, int* height) { return false; }
  virtual void ToggleFullscreen() {}
  // A window: where it stands now (see WindowPlacement); headless, nothing.
  virtual std::optional<WindowPlacement> Placement() { return std::nullopt; }
  // The density of the display the window is on, as the platform reports it; 0 unknown.
  virtual float DisplayDpi() const { return 0; }

  // Textures. Creating from an empty image returns 0.
  virtual TextureId CreateTexture(const Image& image) = 0;
  // A texture whose pixels are made only when it is first really drawn (a headless
  // renderer may never need them); `pixels` must give an image of this size, or an
  // empty one, which leaves the texture blank. Drawing every frame makes it at once.
  virtual TextureId CreateTextureLater(int width, int height, std::function<Image()> pixels) {
    return CreateTexture(pixels());
  }
  virtual void UpdateTexture(TextureId id, const Image& image) = 0;  // same size
  virtual void DestroyTexture(TextureId id) = 0;
  virtual Vec2 TextureSize(TextureId id) const = 0;
  virtual RendererCounts Counts() const = 0;
  // A texture that can be drawn into (see SetTarget); starts fully transparent.
  virtual TextureId CreateTarget(int width, int height) = 0;
  // True when the screen keeps its pixels from one frame to the next, so a frame
  // may draw only what changed over it (SDL's software renderer, whose screen is a
  // surface); an accelerated window's back buffer is undefined after a present.
  virtual bool KeepsScreen() const { return false; }
  // False for a renderer that rasterises a frame only when it is read back.
  virtual bool DrawsEveryFrame() const { return true; }
  // Tells that every pixel of a target drawn into is opaque, so it can be copied
  // without blending (the same pixels, far cheaper). Textures made from images
  // find this out themselves.
  virtual void MarkOpaque(TextureId id, bool opaque) {}

  // Frame.
  virtual void BeginFrame(Color clear) = 0;
  // Draws into a target texture instead of the screen; 0 goes back to the screen.
  // Inside a target the origin is its bottom-left corner.
  virtual void SetTarget(TextureId target) = 0;
  virtual void ClearTarget(Color clear) = 0;
  // Clipping to a screen rectangle (bottom-left origin); a zero-size rect turns it off.
  virtual void SetClip(RectF rect) = 0;
  virtual void ClearClip() = 0;
  // Draws `src` (texture pixels, top-left origin; zero size means the whole texture)
  // into `dst`, tinted by `tint` (multiplied, alpha included).
  virtual void DrawTexture(TextureId id, RectF dst, RectF src, Color tint) = 0;
  virtual void FillRect(RectF rect, Color color) = 0;
  // Triangles, three vertices each; `texture` may be 0 for plain colour.
  virtual void DrawTriangles(std::span<const Vertex> vertices, TextureId texture) = 0;
  // The finished frame's pixels, before Present. RGBA, rows from the top, at the
  // screen's size (Width x Height) also where a window shows it scaled.
  virtual Image ReadPixels() = 0;
  virtual void Present() = 0;
};

}  // namespace eng

#pragma once
// TrueType text through SDL_ttf. Fonts are opened by file path at a pixel size
// and kept open; a font file that is missing or does not open logs one line and
// the system font takes its place, so the child still sees the words.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Image.h"
#include "engine/Log.h"

namespace eng {

struct FontMetrics {
  int ascent = 0;
  int descent = 0;    // negative below the baseline
  int lineSkip = 0;   // recommended distance between baselines
};

class FontCache {
 public:
  static constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  explicit FontCache(Log& log);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // Pixel sizes are clamped to [1, 2000].
  FontMetrics Metrics(const std::string& path, int pixelSize, bool bold);
  int MeasureWidth(const std::string& path, int pixelSize, bool bold, std::string_view utf8);
  // One line of text, white with anti-aliased alpha, tight to the line height.
  // Empty text, or no font at all, gives an empty image.
  Image RenderLine(const std::string& path, int pixelSize, bool bold, std::string_view utf8);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng

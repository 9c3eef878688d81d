#include "engine/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <set>
#include <tuple>

namespace eng {

namespace {

struct FontKey {
  std::string path;
  int pixelSize = 0;
  bool bold = false;
  friend bool operator<(const FontKey& a, const FontKey& b) {
    return std::tie(a.path, a.pixelSize, a.bold) < std::tie(b.path, b.pixelSize, b.bold);
  }
};

// Copies a converted text surface into an image, white with the glyphs' alpha.
Image ToWhiteImage(SDL_Surface* rgba) {
  Image image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(size_t(rgba->w) * size_t(rgba->h) * 4);
  const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    const std::uint8_t* row = pixels + size_t(y) * size_t(rgba->pitch);
    std::uint8_t* outRow = &image.rgba[size_t(y) * size_t(rgba->w) * 4];
    for (int x = 0; x < rgba->w; ++x) {
      // Colour is forced to white even where alpha is 0, so a filtered edge
      // never picks up a dark fringe from the transparent pixels around it.
      outRow[x * 4 + 0] = outRow[x * 4 + 1] = outRow[x * 4 + 2] = 255;
      outRow[x * 4 + 3] = row[x * 4 + 3];
    }
  }
  return image;
}

}  // namespace

struct FontCache::Impl {
  explicit Impl(Log& l) : log(l) {}

  Log& log;
  bool started = false;
  // Open fonts, each holding its file open: the ones used longest ago are closed
  // past kMaxOpen, so window sizes without end cannot pile up file handles.
  static constexpr std::size_t kMaxOpen = 16;
  struct Open {
    TTF_Font* font = nullptr;
    std::uint64_t lastUse = 0;
  };
  std::map<FontKey, Open> fonts;
  std::uint64_t uses = 0;
  void CloseLeastUsed();
  std::set<FontKey> failed;           // never retried, so a missing file costs one look
  std::set<std::string> loggedPaths;  // one line per missing path, whatever the size

  TTF_Font* Get(const std::string& path, int pixelSize, bool bold);
};

TTF_Font* FontCache::Impl::Get(const std::string& path, int pixelSize, bool bold) {
  if (!started) return nullptr;
  FontKey key{path, std::clamp(pixelSize, 1, 2000), bold};
  if (auto it = fonts.find(key); it != fonts.end()) {
    it->second.lastUse = ++uses;
    return it->second.font;
  }
  if (failed.count(key)) return nullptr;
  TTF_Font* font = TTF_OpenFont(path.c_str(), key.pixelSize);
  if (!font && path != kSystemFont) {
    if (loggedPaths.insert(path).second)
      log.Warn("FontCache: cannot open " + path + ": " + TTF_GetError() + "; using the system font");
    font = TTF_OpenFont(kSystemFont, key.pixelSize);
  }
  if (!font) {
    failed.insert(key);
    if (loggedPaths.insert(kSystemFont).second)
      log.Warn(std::string("FontCache: cannot open ") + kSystemFont + ": " + TTF_GetError() + "; text is not drawn");
    return nullptr;
  }
  if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  if (fonts.size() >= kMaxOpen) CloseLeastUsed();
  fonts.emplace(key, Open{font, ++uses});
  return font;
}

void FontCache::Impl::CloseLeastUsed() {
  auto oldest = std::min_element(fonts.begin(), fonts.end(),
                                 [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
  TTF_CloseFont(oldest->second.font);
  fonts.erase(oldest);
}

FontCache::FontCache(Log& log) : impl_(std::make_unique<Impl>(log)) {
  // SDL_ttf counts its initialisations, so each cache can start and stop it.
  impl_->started = TTF_Init() == 0;
  if (!impl_->started) log.Warn(std::string("FontCache: cannot start SDL_ttf: ") + TTF_GetError());
}

FontCache::~FontCache() {
  for (auto& [key, open] : impl_->fonts) TTF_CloseFont(open.font);
  if (impl_->started) TTF_Quit();
}

FontMetrics FontCache::Metrics(const std::string& path, int pixelSize, bool bold) {
  TTF_Font* font = impl_->Get(path, pixelSize, bold);
  if (!font) return {};
  return {TTF_FontAscent(font), TTF_FontDescent(font), TTF_FontLineSkip(font)};
}

int FontCache::MeasureWidth(const std::string& path, int pixelSize, bool bold, std::string_view utf8) {
  if (utf8.empty()) return 0;
  TTF_Font* font = impl_->Get(path, pixelSize, bold);
  int w = 0, h = 0;
  if (!font || TTF_SizeUTF8(font, std::string(utf8).c_str(), &w, &h) != 0) return 0;
  return w;
}

Image FontCache::RenderLine(const std::string& path, int pixelSize, bool bold, std::string_view utf8) {
  // Nothing visible (empty, or only zero-width characters) is an empty image, not an error.
  if (MeasureWidth(path, pixelSize, bold, utf8) <= 0) return {};
  TTF_Font* font = impl_->Get(path, pixelSize, bold);
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, std::string(utf8).c_str(), SDL_Color{255, 255, 255, 255});
  SDL_Surface* rgba = text ? SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  Image image;
  if (rgba) {
    image = ToWhiteImage(rgba);
  } else {
    impl_->log.Warn("FontCache: cannot render text with " + path + ": " + SDL_GetError());
  }
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(text);
  return image;
}

}  // namespace eng

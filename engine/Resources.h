#pragma once
// Game content by resource path, relative to the assets folder, with or without
// the file ending: "ui/icons/home" finds ui/icons/home.png, "sounds/fx/click" finds
// .ogg or .wav. Each file is loaded once. A path that leaves the assets folder is
// refused; a missing file logs one line and gives an empty result.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace eng {

class Resources {
 public:
  Resources(std::filesystem::path root, Renderer& renderer, AudioDevice& audio, Log& log);
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  static bool IsSafePath(std::string_view path);
  const std::filesystem::path& root() const { return root_; }
  bool Exists(std::string_view path) const;

  Sprite LoadSprite(std::string_view path);
  // The resource path a texture was loaded from; empty for one made at run time.
  std::string PathOfTexture(TextureId texture) const;
  ClipId LoadClip(std::string_view path);
  // Absolute path of a font file; "Arial.ttf" and unknown fonts fall back to the
  // game's own font.
  std::string FontPath(std::string_view path) const;

  // A sprite made at run time (a snapshot read from the data folder). It lives
  // until the scene ends.
  Sprite SpriteFromImage(const Image& image, std::string name);
  void ReleaseSceneTextures();

 private:
  std::filesystem::path Resolve(std::string_view path, std::initializer_list<const char*> endings) const;
  std::filesystem::path root_;
  Renderer& renderer_;
  AudioDevice& audio_;
  Log& log_;
  std::map<std::string, Sprite, std::less<>> sprites_;
  std::map<std::string, ClipId, std::less<>> clips_;
  std::vector<TextureId> sceneTextures_;
};

}  // namespace eng

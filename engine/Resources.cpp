#include "engine/Resources.h"

#include <memory>

#include <fstream>
#include <system_error>

#include "engine/Png.h"

namespace eng {

namespace fs = std::filesystem;

Resources::Resources(fs::path root, Renderer& renderer, AudioDevice& audio, Log& log)
    : root_(std::move(root)), renderer_(renderer), audio_(audio), log_(log) {}

Resources::~Resources() {
  ReleaseSceneTextures();
  for (auto& [path, sprite] : sprites_) renderer_.DestroyTexture(sprite.texture);
}

bool Resources::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  for (const auto& part : fs::path(path))
    if (part == ".." || part == ".") return false;
  return true;
}

fs::path Resources::Resolve(std::string_view path, std::initializer_list<const char*> endings) const {
  if (!IsSafePath(path)) return {};
  std::error_code ec;
  fs::path base = root_ / fs::path(path);
  if (base.has_extension() && fs::is_regular_file(base, ec)) return base;
  for (const char* ending : endings) {
    fs::path p = base;
    p += ending;
    if (fs::is_regular_file(p, ec)) return p;
  }
  return {};
}

bool Resources::Exists(std::string_view path) const {
  return !Resolve(path, {".png", ".ogg", ".wav", ".ttf"}).empty();
}

namespace {
std::optional<std::vector<std::uint8_t>> ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

Sprite Resources::LoadSprite(std::string_view path) {
  if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
  Sprite sprite;
  fs::path file = Resolve(path, {".png"});
  auto bytes = file.empty() ? std::nullopt : ReadFile(file);
  auto size = bytes ? PngSize(*bytes) : std::nullopt;
  if (!size) {
    log_.Line("Resources: no picture at \"" + std::string(path) + "\"");
  } else {
    // Decoding waits until the picture is really drawn; most headless frames never are.
    auto data = std::make_shared<std::vector<std::uint8_t>>(std::move(*bytes));
    sprite.texture = renderer_.CreateTextureLater(size->first, size->second,
                                                  [data, &log = log_, name = std::string(path)] {
                                                    auto image = DecodePng(*data);
                                                    if (image) return std::move(*image);
                                                    log.Line("Resources: no picture at \"" + name + "\"");
                                                    return Image{};
                                                  });
    sprite.size = {float(size->first), float(size->second)};
  }
  sprite.path = std::string(path);
  sprites_.emplace(std::string(path), sprite);  // a missing picture is not retried every frame
  return sprite;
}

ClipId Resources::LoadClip(std::string_view path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  fs::path file = Resolve(path, {".ogg", ".wav"});
  ClipId id = 0;
  if (file.empty()) log_.Line("Resources: no sound at \"" + std::string(path) + "\"");
  else id = audio_.LoadClip(file.string());
  clips_.emplace(std::string(path), id);
  return id;
}

std::string Resources::FontPath(std::string_view path) const {
  fs::path file = path == "Arial.ttf" ? fs::path() : Resolve(path, {".ttf"});
  if (file.empty()) file = Resolve("fonts/main.ttf", {});
  if (file.empty()) file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  return file.string();
}

std::string Resources::PathOfTexture(TextureId texture) const {
  if (texture == 0) return "";
  for (const auto& [path, sprite] : sprites_)
    if (sprite.texture == texture) return path;
  return "";
}

Sprite Resources::SpriteFromImage(const Image& image, std::string name) {
  Sprite s;
  s.texture = renderer_.CreateTexture(image);
  if (s.texture) sceneTextures_.push_back(s.texture);
  s.size = {float(image.width), float(image.height)};
  s.path = std::move(name);
  return s;
}

void Resources::ReleaseSceneTextures() {
  for (TextureId t : sceneTextures_) renderer_.DestroyTexture(t);
  sceneTextures_.clear();
}

}  // namespace eng

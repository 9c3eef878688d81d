#include "engine/Resources.h"

#include <utility>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <atomic>
#include <future>
#include <thread>
#include <system_error>

#include "engine/FontCache.h"
#include "engine/ImageScale.h"
#include "engine/Png.h"

namespace eng {

namespace fs = std::filesystem;

Resources::Resources(fs::path root, Renderer& renderer, AudioDevice& audio, Log& log, JobQueue& jobs)
    : root_(std::move(root)), renderer_(renderer), audio_(audio), log_(log), jobs_(jobs) {}

Resources::~Resources() {
  ReleaseSceneTextures();
  for (Picture& p : pictures_) renderer_.DestroyTexture(p.texture), renderer_.DestroyTexture(p.wholeTexture);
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
std::optional<std::vector<std::uint8_t>> ReadFile(const fs::path& p, std::size_t limit = SIZE_MAX) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  char buffer[4096];
  while (bytes.size() < limit && in) {
    in.read(buffer, std::streamsize(std::min(sizeof buffer, limit - bytes.size())));
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
  }
  return bytes;
}

// Shrinking pays when it saves most of the pixels; a picture drawn near its own
// size is kept as it is.
constexpr float kShrinkBelow = 0.7f;

int Scaled(int side, float k) {
  if (k >= kShrinkBelow) return side;
  return std::clamp(int(std::ceil(float(side) * k - 0.01f)), 1, side);
}

std::size_t BytesOf(std::pair<int, int> size) { return std::size_t(size.first) * std::size_t(size.second) * 4; }

// The size a PNG file's header gives, or nullopt for a file that is missing or no PNG.
std::optional<std::pair<int, int>> HeaderSize(const fs::path& file) {
  auto head = file.empty() ? std::nullopt : ReadFile(file, 24);
  return head ? PngSize(*head) : std::nullopt;
}
}  // namespace

Sprite Resources::LoadSprite(std::string_view path) {
  if (auto ahead = prefetched_.find(path); ahead != prefetched_.end()) ahead->second.scene = scene_;
  auto it = sprites_.find(path);
  if (it != sprites_.end()) {
    if (it->second.picture) pictures_[it->second.picture - 1].scene = scene_;
    return it->second;
  }
  Sprite sprite;
  sprite.path = std::string(path);
  fs::path file = Resolve(path, {".png"});
  auto size = HeaderSize(file);
  if (!size) {
    log_.Warn("Resources: no picture at \"" + std::string(path) + "\"");
  } else {
    Picture p;
    p.file = file;
    p.path = std::string(path);
    p.width = size->first;
    p.height = size->second;
    p.scene = scene_;
    pictures_.push_back(std::move(p));
    sprite.picture = std::uint32_t(pictures_.size());
    sprite.size = {float(size->first), float(size->second)};
    // For code that draws the texture itself (a raw image): the whole picture,
    // decoded when it is first drawn that way.
    sprite.texture = renderer_.CreateTextureLater(size->first, size->second, [file, w = size->first, h = size->second] {
      return Decode(file, nullptr, w, h, {w, h}).value_or(Image{});
    });
    pictures_.back().wholeTexture = sprite.texture;
    wholeTextures_[sprite.texture] = sprite.picture;
  }
  sprites_.emplace(std::string(path), sprite);  // a missing picture is not retried every frame
  return sprite;
}

// The size to decode `p` at for a sprite of it drawn over `drawn` pixels, or
// nullopt when what is resident will do.
std::optional<std::pair<int, int>> Resources::SizeToDecode(const Picture& p, const Sprite& sprite, Vec2 drawn,
                                                           bool laterScene) const {
  RectF part = sprite.source.w > 0 && sprite.source.h > 0 ? sprite.source : RectF{0, 0, float(p.width), float(p.height)};
  float k = std::max(std::abs(drawn.x) / part.w, std::abs(drawn.y) / part.h);
  int w = Scaled(p.width, k), h = Scaled(p.height, k);
  if (!p.texture) return std::pair{w, h};
  if (w <= p.residentWidth && h <= p.residentHeight) return std::nullopt;
  // Drawn larger in the scene that decoded it: at full size, once, then it stays.
  // A later scene that draws it larger (the painting scene after the grid's
  // thumbnail) gets it at the size it draws.
  if (p.decodedInScene == scene_ && !laterScene) return std::pair{p.width, p.height};
  return std::pair{w, h};
}

Resources::Picture* Resources::PictureOf(const Sprite& sprite) {
  if (!sprite.picture || sprite.picture > pictures_.size()) return nullptr;
  return &pictures_[sprite.picture - 1];
}

TextureId Resources::TextureFor(const Sprite& sprite, Vec2 drawn, RectF* source) {
  *source = sprite.source;
  if (!sprite.picture) return sprite.texture;
  Picture* p = PictureOf(sprite);
  if (!p) return 0;
  p->lastDrawn = frame_;
  if (auto size = SizeToDecode(*p, sprite, drawn); size && !AdoptPrefetchedTexture(*p, *size))
    Adopt(*p, PixelsFor(*p, *size), *size);
  if (!p->texture) return 0;
  if (sprite.source.w > 0 && sprite.source.h > 0) {
    float sx = float(p->residentWidth) / float(p->width), sy = float(p->residentHeight) / float(p->height);
    *source = {sprite.source.x * sx, sprite.source.y * sy, sprite.source.w * sx, sprite.source.h * sy};
  }
  return p->texture;
}

void Resources::Want(const Sprite& sprite, Vec2 drawn) {
  Picture* p = PictureOf(sprite);
  if (!p) return;
  auto size = SizeToDecode(*p, sprite, drawn);
  if (!size) return;
  for (Wanted& w : wanted_)
    if (w.picture == sprite.picture) return;
  wanted_.push_back({sprite.picture, *size});
}

// Each picture on a thread of its own: the decoding and shrinking touch nothing
// shared. The textures are made here, on the drawing thread, in a fixed order.
void Resources::DecodeWanted() {
  auto wanted = std::move(wanted_);
  wanted_.clear();
  if (wanted.size() < 2) return;  // one is decoded where it is drawn
  if (!renderer_.DrawsEveryFrame()) return;  // decoded only if the frame is ever read back
  // The costliest first, so the threads finish about together: decoding costs
  // what the file holds (the size it is made at, for a picture made by code), not
  // what it is shrunk to.
  auto cost = [this](const Wanted& w) {
    const Picture& p = pictures_[w.picture - 1];
    return std::int64_t(p.width) * p.height;
  };
  std::stable_sort(wanted.begin(), wanted.end(), [&](const Wanted& a, const Wanted& b) { return cost(a) > cost(b); });
  // Those decoded ahead are taken as they are; the rest are shared out.
  std::vector<std::optional<Pixels>> ahead(wanted.size());
  std::vector<size_t> toDecode;
  std::vector<bool> made(wanted.size());
  for (size_t i = 0; i < wanted.size(); ++i) {
    Picture& p = pictures_[wanted[i].picture - 1];
    if ((made[i] = AdoptPrefetchedTexture(p, wanted[i].size))) continue;
    if (!(ahead[i] = TakePrefetched(p, wanted[i].size))) toDecode.push_back(i);
  }
  std::vector<std::optional<Image>> images(wanted.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t k; (k = next++) < toDecode.size();) {
      const size_t i = toDecode[k];
      const Picture& p = pictures_[wanted[i].picture - 1];
      images[i] = Decode(p.file, p.make, p.width, p.height, wanted[i].size);
    }
  };
  // Helpers only where the queue has threads: a page without threads, and the
  // headless game, decode them one after the other.
  unsigned helpers = jobs_.threads() == 0 ? 0 : std::clamp(std::thread::hardware_concurrency(), 2u, 4u) - 1;
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < helpers && t + 1 < toDecode.size(); ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  for (size_t i = 0; i < wanted.size(); ++i) {
    if (made[i]) continue;
    if (!ahead[i]) {
      std::promise<std::optional<Image>> done;
      done.set_value(std::move(images[i]));
      ahead[i] = done.get_future().share();
    }
    Adopt(pictures_[wanted[i].picture - 1], *ahead[i], wanted[i].size);
  }
}

void Resources::Prefetch(std::string_view path, Vec2 drawn, bool forThisScene) {
  Picture unnamed;  // one no scene has loaded yet: only its header is read
  const Picture* p = nullptr;
  if (auto it = sprites_.find(path); it != sprites_.end()) {
    p = PictureOf(it->second);
  } else {
    unnamed.file = Resolve(path, {".png"});
    auto size = HeaderSize(unnamed.file);
    if (!size) return;
    unnamed.width = size->first;
    unnamed.height = size->second;
    p = &unnamed;
  }
  if (!p || p->make) return;
  auto size = SizeToDecode(*p, Sprite{}, drawn, !forThisScene);
  if (!size) return;  // what is resident will do
  if (auto it = prefetched_.find(path); it != prefetched_.end()) {
    if (it->second.size == *size) {
      it->second.scene = scene_;
      return;
    }
    DropPrefetch(it);
  }
  // It fits beside what is resident, or it is not started: a picture on screen
  // is never released for one still to come.
  const std::size_t bytes = BytesOf(*size);
  if (residentBytes_ + bytes > budget_) return;
  JobQueue::Ticket job = jobs_.Push([file = p->file, w = p->width, h = p->height, size = *size] {
    return Decode(file, nullptr, w, h, size);
  });
  prefetched_.emplace(std::string(path), Prefetched{*size, std::move(job), scene_, frame_ + kHandOverFrames, prefetches_++});
  residentBytes_ += bytes;
}

std::optional<Resources::Pixels> Resources::TakePrefetched(const Picture& p, std::pair<int, int> size) {
  if (p.make) return std::nullopt;
  auto it = prefetched_.find(p.path);
  if (it == prefetched_.end()) return std::nullopt;
  std::optional<Pixels> pixels;
  if (it->second.size == size) {
    // Taken where it is drawn: a job not finished by then is done there instead.
    auto job = std::make_shared<JobQueue::Ticket>(std::move(it->second.job));
    pixels = std::async(std::launch::deferred, [job] { return job->Take(); }).share();
  }
  DropPrefetch(it);
  return pixels;
}

Resources::Pixels Resources::PixelsFor(const Picture& p, std::pair<int, int> size) {
  if (auto ahead = TakePrefetched(p, size)) return *ahead;
  return StartDecode(p, size);
}

void Resources::BeginFrame() {
  ++frame_;
  MakePrefetchedTexture();
}

// The first finished prefetch whose hand-over frame has come becomes a texture:
// one per frame. Without threads the jobs run at fixed points between frames, so
// this is the same frame in every run; with them, one still busy is taken at a
// later frame, never waited for.
void Resources::MakePrefetchedTexture() {
  Prefetched* next = nullptr;
  for (auto& [path, ahead] : prefetched_) {
    if (ahead.texture || !ahead.job.valid() || frame_ < ahead.handOver || !ahead.job.done()) continue;
    if (!next || ahead.order < next->order) next = &ahead;
  }
  if (!next) return;
  const std::optional<Image> image = next->job.Take();
  if (image) next->texture = renderer_.CreateTexture(*image);
  if (!next->texture) next->handOver = ~std::uint64_t(0);  // it fails where it is drawn, with its log line
}

// Takes a prefetch's texture for `p` when it was made at exactly `size`.
bool Resources::AdoptPrefetchedTexture(Picture& p, std::pair<int, int> size) {
  auto it = prefetched_.find(p.path);
  if (p.make || it == prefetched_.end() || !it->second.texture || it->second.size != size) return false;
  TextureId texture = std::exchange(it->second.texture, 0);
  DropPrefetch(it);
  Release(p);
  Keep(p, texture, size);
  return true;
}

// A prefetch not started yet is skipped; one decoding goes on with its own copies.
void Resources::DropPrefetch(std::map<std::string, Prefetched, std::less<>>::iterator it) {
  it->second.job.Cancel();
  if (it->second.texture) renderer_.DestroyTexture(it->second.texture);
  residentBytes_ -= BytesOf(it->second.size);
  prefetched_.erase(it);
}

// Decoded when its texture is first used: at once where it is drawn, or, for a
// renderer that only draws what is read back, only if the frame ever is.
Resources::Pixels Resources::StartDecode(const Picture& p, std::pair<int, int> size) {
  return std::async(std::launch::deferred, &Resources::Decode, p.file, p.make, p.width, p.height, size).share();
}

std::optional<Image> Resources::Decode(std::filesystem::path file, std::function<Image()> make, int width,
                                       int height, std::pair<int, int> size) {
  std::optional<Image> image;
  if (make) {
    image = make();
  } else {
    auto bytes = ReadFile(file);
    if (bytes) image = DecodePng(*bytes);
  }
  if (!image || image->width != width || image->height != height) return std::nullopt;
  if (size.first < width || size.second < height) *image = ShrinkImage(*image, size.first, size.second);
  return image;
}

void Resources::Adopt(Picture& p, Pixels pixels, std::pair<int, int> size) {
  Release(p);
  Keep(p, renderer_.CreateTextureLater(size.first, size.second, [pixels, name = p.path, told = p.toldDamaged, &log = log_] {
    const std::optional<Image>& image = pixels.get();
    if (image) return *image;
    if (!std::exchange(*told, true)) log.Warn("Resources: the picture \"" + name + "\" does not decode; it is not shown");
    return Image{};
  }), size);
}

void Resources::Keep(Picture& p, TextureId texture, std::pair<int, int> size) {
  p.texture = texture;
  if (!p.texture) return;
  p.decodedInScene = scene_;
  p.residentWidth = size.first;
  p.residentHeight = size.second;
  residentBytes_ += BytesOf(size);
  KeepWithinBudget();
}

void Resources::Release(Picture& p) {
  if (!p.texture) return;
  ++texturesReleased_;
  renderer_.DestroyTexture(p.texture);
  residentBytes_ -= BytesOf({p.residentWidth, p.residentHeight});
  p.texture = 0;
  p.residentWidth = p.residentHeight = 0;
}

// Releases the picture drawn longest ago, never one drawn in this frame; false
// when there is none.
bool Resources::ReleaseOldest() {
  Picture* oldest = nullptr;
  for (Picture& p : pictures_)
    if (p.texture && p.lastDrawn < frame_ && (!oldest || p.lastDrawn < oldest->lastDrawn)) oldest = &p;
  if (oldest) Release(*oldest);
  return oldest != nullptr;
}

// Pictures drawn before go first, then what was decoded ahead for a scene to come.
void Resources::KeepWithinBudget() {
  while (residentBytes_ > budget_) {
    if (ReleaseOldest()) continue;
    if (prefetched_.empty()) return;  // all of it is on screen now
    DropPrefetch(prefetched_.begin());
  }
}

void Resources::SetBudget(std::size_t bytes) {
  budget_ = bytes;
  KeepWithinBudget();
}

bool Resources::IsResident(std::string_view path) const {
  auto it = sprites_.find(path);
  return it != sprites_.end() && it->second.picture && pictures_[it->second.picture - 1].texture != 0;
}

std::pair<int, int> Resources::DecodedSize(std::string_view path) const {
  if (auto it = sprites_.find(path); it != sprites_.end() && it->second.picture) {
    const Picture& p = pictures_[it->second.picture - 1];
    if (p.texture) return {p.residentWidth, p.residentHeight};
  }
  auto ahead = prefetched_.find(path);
  return ahead == prefetched_.end() ? std::pair{0, 0} : ahead->second.size;
}

void Resources::ReleaseUnusedByScene() {
  for (Picture& p : pictures_)
    if (p.scene < scene_) Release(p);
  for (auto it = prefetched_.begin(); it != prefetched_.end();) {
    auto here = it++;
    if (here->second.scene < scene_) DropPrefetch(here);
  }
  for (auto& [path, sound] : sounds_)
    if (sound.scene < scene_) audio_.ReleaseClip(sound.clip);
}

ClipId Resources::RegisterSound(std::string_view path, bool stream) {
  if (auto it = sounds_.find(path); it != sounds_.end()) {
    it->second.scene = scene_;
    return it->second.clip;
  }
  fs::path file = Resolve(path, {".ogg", ".wav"});
  ClipId id = 0;
  if (file.empty()) log_.Warn("Resources: no sound at \"" + std::string(path) + "\"");
  else id = stream ? audio_.RegisterStream(file.string()) : audio_.RegisterClip(file.string());
  sounds_.emplace(std::string(path), SoundEntry{id, scene_});
  return id;
}

ClipId Resources::LoadClip(std::string_view path) {
  if (language_ != "en" && path.starts_with("sounds/")) {
    const std::string own = "lang/" + language_ + "/" + std::string(path);
    if (!Resolve(own, {".ogg", ".wav"}).empty()) return RegisterSound(own, false);
  }
  return RegisterSound(path, false);
}

bool Resources::HasClip(std::string_view path) const {
  if (language_ == "en") return !Resolve(path, {".ogg", ".wav"}).empty();
  return path.starts_with("sounds/") && !Resolve("lang/" + language_ + "/" + std::string(path), {".ogg", ".wav"}).empty();
}

std::string Resources::PathOfClip(ClipId clip) const {
  if (!clip) return {};
  const fs::path file = audio_.ClipName(clip);
  if (file.empty()) return {};
  std::error_code ec;
  fs::path rel = file.lexically_relative(root_);
  if (rel.empty() || *rel.begin() == "..") rel = fs::relative(file, root_, ec);
  return ec || rel.empty() ? file.generic_string() : rel.generic_string();
}
ClipId Resources::LoadMusic(std::string_view path) { return RegisterSound(path, true); }

std::string Resources::FontPath(std::string_view path) const {
  constexpr std::string_view kMain = "fonts/main.ttf";
  // Scene content names the platform's "Arial.ttf" for the game's own font.
  fs::path file = path == "Arial.ttf" ? fs::path() : Resolve(path, {".ttf"});
  if (file.empty() && path != "Arial.ttf" && missingFonts_.insert(std::string(path)).second)
    log_.Warn("Resources: no font at \"" + std::string(path) + "\"; using " + std::string(kMain));
  if (file.empty()) file = Resolve(kMain, {});
  if (file.empty()) {
    if (missingFonts_.insert(std::string(kMain)).second)
      log_.Warn("Resources: no font at \"" + std::string(kMain) + "\"; using the system font");
    file = FontCache::kSystemFont;
  }
  return file.string();
}

Sprite Resources::PictureOfTexture(TextureId texture) const {
  auto it = texture ? wholeTextures_.find(texture) : wholeTextures_.end();
  if (it == wholeTextures_.end()) return {};
  const Picture& p = pictures_[it->second - 1];
  Sprite s;
  s.texture = texture;
  s.picture = it->second;
  s.size = {float(p.width), float(p.height)};
  s.path = p.path;
  return s;
}

std::string Resources::PathOfTexture(TextureId texture) const {
  if (texture == 0) return "";
  for (const Picture& p : pictures_)
    if ((p.texture == texture || p.wholeTexture == texture) && !p.make) return p.path;
  return "";
}

Sprite Resources::MakeSprite(const std::string& key, int width, int height, std::function<Image()> make) {
  std::string name = "made:" + key;
  if (auto it = sprites_.find(name); it != sprites_.end()) {
    pictures_[it->second.picture - 1].scene = scene_;
    return it->second;
  }
  Sprite sprite;
  sprite.path = key;
  if (width <= 0 || height <= 0 || !make) return sprite;
  Picture p;
  p.path = key;
  p.make = std::move(make);
  p.width = width;
  p.height = height;
  p.scene = scene_;
  pictures_.push_back(std::move(p));
  sprite.picture = std::uint32_t(pictures_.size());
  sprite.size = {float(width), float(height)};
  sprites_.emplace(std::move(name), sprite);
  return sprite;
}

std::optional<std::vector<std::uint8_t>> Resources::ReadBytes(std::string_view path, std::size_t maxBytes) {
  fs::path file = Resolve(path, {});
  std::error_code ec;
  const auto size = file.empty() ? 0 : fs::file_size(file, ec);
  if (file.empty() || ec || size > maxBytes) {
    log_.Line("Resources: " + std::string(path) + (file.empty() || ec ? " is missing" : " is too large"));
    return std::nullopt;
  }
  auto bytes = ReadFile(file, maxBytes + 1);
  if (!bytes) log_.Line("Resources: " + std::string(path) + " cannot be read");
  return bytes;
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

int Resources::PictureTextures() const {
  int n = 0;
  for (const Picture& p : pictures_) n += (p.texture != 0) + (p.wholeTexture != 0 && p.wholeTexture != p.texture);
  for (const auto& [path, pre] : prefetched_) n += pre.texture != 0;
  return n;
}

}  // namespace eng

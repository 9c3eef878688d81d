#pragma once
// Game content by resource path, relative to the assets folder, with or without
// the file ending: "ui/icons/home" finds ui/icons/home.png, "sounds/fx/click" finds
// .ogg or .wav. A path that leaves the assets folder is refused; a missing file
// logs one line and gives an empty result.
//
// How content lives and dies:
//  - A picture is only named when a scene loads it (its size comes from the file's
//    header). It is decoded when it is first drawn, shrunk once to the size it is
//    drawn at, and drawn from that texture from then on; drawn larger later in the
//    same scene, it is decoded again at full size (in a later scene: at the size
//    that scene draws it).
//  - A sound is decoded on its first play; music streams from its file.
//  - When a scene has been built, the pictures and sounds no scene asked for since
//    the last scene change are released (a sound only once it has finished).
//  - Decoded pictures stay within a memory budget: past it, the pictures drawn
//    longest ago (never one drawn in this frame) are released. Anything released
//    is decoded again when it is next drawn or played.
//  - A scene about to open may have its largest pictures decoded ahead (Prefetch):
//    the result is taken where the picture is first drawn, or dropped at the next
//    scene change if no scene asked for it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <set>
#include <optional>
#include <memory>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/JobQueue.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace eng {

class Resources {
 public:
  static constexpr std::size_t kDefaultBudget = std::size_t(48) << 20;  // bytes of decoded pictures

  // Decoding ahead goes through `jobs`, which outlives this.
  Resources(std::filesystem::path root, Renderer& renderer, AudioDevice& audio, Log& log, JobQueue& jobs);
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  static bool IsSafePath(std::string_view path);
  const std::filesystem::path& root() const { return root_; }
  bool Exists(std::string_view path) const;

  Sprite LoadSprite(std::string_view path);
  // The resource path a texture was loaded from; empty for one made at run time.
  std::string PathOfTexture(TextureId texture) const;
  // The bytes of a data file of the assets (a picture's region map), whole; nullopt,
  // with one log line, for a missing file, an unsafe path or one over maxBytes.
  std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view path, std::size_t maxBytes);
  // The picture whose whole texture `texture` is (a raw image showing a loaded
  // picture), as a sprite that draws through TextureFor at the size it is drawn;
  // an empty sprite for a texture made at run time.
  Sprite PictureOfTexture(TextureId texture) const;
  // In a language other than English a clip under "sounds/" is taken from
  // "lang/<code>/sounds/" when that language has it, and the English one otherwise.
  ClipId LoadClip(std::string_view path);   // decoded on its first play
  ClipId LoadMusic(std::string_view path);  // streamed from its file while it plays
  // Absolute path of a font file; "Arial.ttf" and unknown fonts fall back to the
  // game's own font (an unknown one with one log line), and that to the system font.
  std::string FontPath(std::string_view path) const;

  // The language whose clips LoadClip takes ("en" at first); clips loaded earlier
  // keep their language.
  void SetLanguage(std::string code) { language_ = std::move(code); }
  const std::string& language() const { return language_; }
  // Whether the language has a clip of its own at `path` (English: the clip
  // itself; another language: its "lang/<code>/" one), without a log line.
  bool HasClip(std::string_view path) const;
  // The resource path (with its ending) of the file a loaded clip plays; empty for
  // none.
  std::string PathOfClip(ClipId clip) const;

  // A picture made by code (a rounded box, a glow) of `width` x `height`. It is
  // made when first drawn, possibly on a worker thread (so `make` must touch
  // nothing shared), and lives like a loaded picture, found again by `key`, which
  // must tell everything that makes it differ from another.
  Sprite MakeSprite(const std::string& key, int width, int height, std::function<Image()> make);

  // A sprite made at run time (a snapshot read from the data folder). It lives
  // until the scene ends.
  Sprite SpriteFromImage(const Image& image, std::string name);
  void ReleaseSceneTextures();

  // The texture that draws `sprite` over `drawn` screen pixels, decoding its
  // picture if it has to; `source` gets the part of the texture to draw. 0 when
  // there is nothing to draw.
  TextureId TextureFor(const Sprite& sprite, Vec2 drawn, RectF* source);

  // Pictures about to be drawn in this frame: DecodeWanted decodes the ones not
  // ready yet all at once, on a few worker threads, largest first.
  void Want(const Sprite& sprite, Vec2 drawn);
  void DecodeWanted();

  // Starts decoding, on a worker thread, the picture at `path` that a scene about
  // to open will draw over `drawn` screen pixels (its scale is the larger of the two
  // ratios, as for a drawn sprite; the screen's size for a picture that covers it).
  // Nothing changes on screen: the result is taken only where the picture is first
  // drawn at exactly that size (decoded there and then if its job has not finished:
  // nothing waits for a worker);
  // drawn at another size it is dropped. From a fixed number of frames after the
  // prefetch (the same frame in every run where the jobs run between frames) the
  // pixels of a finished job are made a texture, one
  // prefetch per frame, so the scene's first frame has nothing left to make. It counts against the budget (a prefetch
  // that does not fit is not started) and lives until the next scene change unless
  // that scene asks for the picture. A path that names no picture does nothing and
  // logs nothing: loading it logs as ever.
  // `forThisScene`: a picture of the scene on screen, scrolled out of sight.
  void Prefetch(std::string_view path, Vec2 drawn, bool forThisScene = false);

  // Called by the engine: each frame, and around the building of each scene.
  void BeginFrame();
  // Counts the pictures let go of after being made (a larger copy replacing a
  // smaller one, the budget): whatever drew them may now draw other pixels.
  std::uint64_t texturesReleased() const { return texturesReleased_; }
  void BeginScene() { ++scene_; }
  void ReleaseUnusedByScene();

  void SetBudget(std::size_t bytes);
  std::size_t budget() const { return budget_; }
  std::size_t ResidentBytes() const { return residentBytes_; }  // prefetched pixels included
  // Textures of decoded pictures (prefetched ones included): how many there are
  // follows what the scenes draw, within the budget, not the screen's size.
  int PictureTextures() const;
  bool IsResident(std::string_view path) const;  // decoded and ready to draw
  // The size `path` is decoded at, or is being decoded at ahead of its scene;
  // {0, 0} for neither.
  std::pair<int, int> DecodedSize(std::string_view path) const;

 private:
  struct Picture {
    std::filesystem::path file;
    std::function<Image()> make;  // a picture made by code instead of read from a file
    std::string path;
    int width = 0, height = 0;  // as stored
    TextureId texture = 0;      // decoded pixels, 0 while not
    TextureId wholeTexture = 0; // the whole picture as a texture of its own, made when first drawn
    int residentWidth = 0, residentHeight = 0;
    std::uint64_t lastDrawn = 0;
    std::uint64_t scene = 0;    // the last scene that asked for it
    std::uint64_t decodedInScene = 0;  // the scene its texture was made for
    // Set once its pixels were found damaged: the line about it is logged once,
    // whatever sizes it is asked for at.
    std::shared_ptr<bool> toldDamaged = std::make_shared<bool>(false);
  };
  struct SoundEntry {
    ClipId clip = 0;
    std::uint64_t scene = 0;
  };

  struct Wanted {
    std::uint32_t picture = 0;
    std::pair<int, int> size;
  };

  std::filesystem::path Resolve(std::string_view path, std::initializer_list<const char*> endings) const;
  Picture* PictureOf(const Sprite& sprite);
  // `laterScene`: for a scene still to come, which draws it at `drawn` whatever
  // this one decoded.
  std::optional<std::pair<int, int>> SizeToDecode(const Picture& p, const Sprite& sprite, Vec2 drawn,
                                                  bool laterScene = false) const;
  // Reads and decodes a picture, shrunk to `size`; touches nothing shared.
  static std::optional<Image> Decode(std::filesystem::path file, std::function<Image()> make, int width, int height,
                                     std::pair<int, int> size);
  using Pixels = std::shared_future<std::optional<Image>>;
  struct Prefetched {
    std::pair<int, int> size;
    JobQueue::Ticket job;    // decoding in the background
    std::uint64_t scene = 0; // the last scene that asked for it
    std::uint64_t handOver = 0;  // the frame from which it is made a texture
    std::uint64_t order = 0;     // prefetches are made textures in the order they were started
    TextureId texture = 0;       // made from the pixels, which are then let go
  };
  // Frames from a prefetch to the making of its texture: most of a loading
  // overlay's time, so the worker is done by then on any machine.
  static constexpr std::uint64_t kHandOverFrames = 20;
  void MakePrefetchedTexture();
  bool AdoptPrefetchedTexture(Picture& p, std::pair<int, int> size);
  void Keep(Picture& p, TextureId texture, std::pair<int, int> size);
  Pixels StartDecode(const Picture& p, std::pair<int, int> size);
  // The prefetched pixels of `p` at `size`, taken out of the prefetches; a
  // prefetch of it at another size is dropped.
  std::optional<Pixels> TakePrefetched(const Picture& p, std::pair<int, int> size);
  Pixels PixelsFor(const Picture& p, std::pair<int, int> size);
  void DropPrefetch(std::map<std::string, Prefetched, std::less<>>::iterator it);
  bool ReleaseOldest();
  void Adopt(Picture& p, Pixels pixels, std::pair<int, int> size);
  ClipId RegisterSound(std::string_view path, bool stream);
  void Release(Picture& p);
  void KeepWithinBudget();

  std::filesystem::path root_;
  Renderer& renderer_;
  AudioDevice& audio_;
  Log& log_;
  std::vector<Picture> pictures_;  // Sprite::picture is the index + 1
  std::map<std::string, Sprite, std::less<>> sprites_;
  std::map<std::string, SoundEntry, std::less<>> sounds_;
  std::vector<TextureId> sceneTextures_;
  std::vector<Wanted> wanted_;
  std::map<std::string, Prefetched, std::less<>> prefetched_;  // by path
  std::map<TextureId, std::uint32_t> wholeTextures_;  // a picture's whole texture: its Sprite::picture
  std::uint64_t prefetches_ = 0;
  std::size_t budget_ = kDefaultBudget;
  std::size_t residentBytes_ = 0;
  std::uint64_t texturesReleased_ = 0;
  std::uint64_t frame_ = 1;
  std::uint64_t scene_ = 1;
  std::string language_ = "en";
  mutable std::set<std::string, std::less<>> missingFonts_;  // logged once each
  JobQueue& jobs_;  // its jobs hold copies only, never this object
};

}  // namespace eng

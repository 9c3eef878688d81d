// Headless drawing that costs nothing until someone looks: draws aimed at the
// screen are kept as a list and only rasterised when the frame is read back.
// Draws into target textures (the cached stroke layers) run at once, because they
// last beyond the frame. Before anything changes a texture that a kept screen draw
// samples (an update, a destroy, a draw into that target), the kept draws run, so
// a read-back always shows exactly what drawing every frame would have shown.
#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/SdlRenderer.h"

namespace eng {
namespace {

struct ClearCmd { Color color; };
struct TextureCmd { TextureId id; RectF dst, src; Color tint; };
struct FillCmd { RectF rect; Color color; };
struct TrianglesCmd { std::vector<Vertex> vertices; TextureId texture; };

struct ScreenDraw {
  std::optional<RectF> clip;  // the screen's clip when the draw was asked for
  std::variant<ClearCmd, TextureCmd, FillCmd, TrianglesCmd> what;
};

class DeferredRenderer final : public Renderer {
 public:
  explicit DeferredRenderer(std::unique_ptr<Renderer> inner) : inner_(std::move(inner)) {}

  int Width() const override { return inner_->Width(); }
  int Height() const override { return inner_->Height(); }
  bool Headless() const override { return inner_->Headless(); }
  bool DrawsEveryFrame() const override { return false; }
  bool KeepsScreen() const override { return inner_->KeepsScreen(); }
  // The screen's kept draws were for the old size; the next frame draws anew.
  bool Resize(int width, int height) override {
    if (!inner_->Resize(width, height)) return false;
    pending_.clear();
    sampled_.clear();
    keptVertices_ = 0;
    return true;
  }

  TextureId CreateTexture(const Image& image) override { return inner_->CreateTexture(image); }
  TextureId CreateTextureLater(int width, int height, std::function<Image()> pixels) override {
    if (width <= 0 || height <= 0) return 0;
    TextureId id = kLater | nextLater_++;
    later_[id] = {width, height, std::move(pixels), 0};
    return id;
  }
  void UpdateTexture(TextureId id, const Image& image) override {
    FlushIfSampled(id);
    inner_->UpdateTexture(Real(id), image);
  }
  void DestroyTexture(TextureId id) override {
    FlushIfSampled(id);
    if (id == target_) SetTarget(0);
    if (id == innerTarget_) innerTarget_ = 0, innerClip_.reset();  // the real one goes back to the screen
    if (auto it = later_.find(id); it != later_.end()) {
      inner_->DestroyTexture(it->second.made);
      later_.erase(it);
      return;
    }
    inner_->DestroyTexture(id);
  }
  Vec2 TextureSize(TextureId id) const override {
    if (auto it = later_.find(id); it != later_.end()) return {float(it->second.width), float(it->second.height)};
    return inner_->TextureSize(id);
  }
  TextureId CreateTarget(int width, int height) override { return inner_->CreateTarget(width, height); }
  // Later textures not made yet are the caller's all the same.
  RendererCounts Counts() const override {
    RendererCounts counts = inner_->Counts();
    for (const auto& [id, later] : later_) counts.textures += later.made == 0;
    return counts;
  }

  void BeginFrame(Color clear) override {
    SetTarget(0);
    ClearTarget(clear);
  }
  void SetTarget(TextureId target) override {
    if (target != 0 && TextureSize(target).x <= 0) return;
    target_ = target;
    clip_.reset();
    if (target != 0) Sync();
  }
  void ClearTarget(Color clear) override {
    if (target_ != 0) return Immediate([&] { inner_->ClearTarget(clear); });
    // A clear replaces every pixel of the screen, so nothing kept before it matters.
    pending_.clear();
    sampled_.clear();
    keptVertices_ = 0;
    pending_.push_back({std::nullopt, ClearCmd{clear}});
  }
  void SetClip(RectF rect) override {
    if (rect.w > 0 && rect.h > 0) clip_ = rect;
    else clip_.reset();
  }
  void ClearClip() override { SetClip({}); }

  void DrawTexture(TextureId id, RectF dst, RectF src, Color tint) override {
    if (target_ != 0) return Immediate([&] { inner_->DrawTexture(Real(id), dst, src, tint); });
    Keep(TextureCmd{id, dst, src, tint}, id);
  }
  void FillRect(RectF rect, Color color) override {
    if (target_ != 0) return Immediate([&] { inner_->FillRect(rect, color); });
    Keep(FillCmd{rect, color}, 0);
  }
  void DrawTriangles(std::span<const Vertex> vertices, TextureId texture) override {
    if (target_ != 0) return Immediate([&] { inner_->DrawTriangles(vertices, Real(texture)); });
    Keep(TrianglesCmd{{vertices.begin(), vertices.end()}, texture}, texture);
  }

  Image ReadPixels() override {
    Flush();
    return inner_->ReadPixels();
  }
  void Present() override {}  // nothing is shown anywhere; the kept draws wait for a read-back

 private:
  template <class Cmd>
  void Keep(Cmd cmd, TextureId sampled) {
    if constexpr (std::is_same_v<Cmd, TrianglesCmd>) keptVertices_ += cmd.vertices.size();
    if (sampled != 0) sampled_.push_back(sampled);
    pending_.push_back({clip_, std::move(cmd)});
    // Frames drawn in part add to the screen without clearing it: past a bound the
    // kept draws are rasterised, so an unread run never holds more than this.
    if (pending_.size() > kMostKept || keptVertices_ > kMostKeptVertices) Flush();
  }
  static constexpr std::size_t kMostKept = 4096, kMostKeptVertices = 1 << 20;
  std::size_t keptVertices_ = 0;

  // A draw into a target: what the screen drew from it so far must be drawn first.
  template <class Work>
  void Immediate(Work&& work) {
    FlushIfSampled(target_);
    Sync();
    work();
  }

  // Puts the real renderer on the target and clip asked for.
  void Sync() {
    if (innerTarget_ != target_ || innerClip_ != clip_) {
      if (innerTarget_ != target_) inner_->SetTarget(target_);
      if (clip_) inner_->SetClip(*clip_);
      else inner_->ClearClip();
      innerTarget_ = target_;
      innerClip_ = clip_;
    }
  }

  void FlushIfSampled(TextureId id) {
    if (id != 0 && std::find(sampled_.begin(), sampled_.end(), id) != sampled_.end()) Flush();
  }

  void Flush() {
    if (pending_.empty()) return;
    auto draws = std::move(pending_);
    pending_.clear();
    sampled_.clear();
    keptVertices_ = 0;
    inner_->SetTarget(0);
    innerTarget_ = 0;
    innerClip_.reset();
    for (const ScreenDraw& d : draws) Run(d);
  }

  void Run(const ScreenDraw& d) {
    if (d.clip != innerClip_) {
      if (d.clip) inner_->SetClip(*d.clip);
      else inner_->ClearClip();
      innerClip_ = d.clip;
    }
    std::visit(
        [&](const auto& c) {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, ClearCmd>) inner_->ClearTarget(c.color);
          else if constexpr (std::is_same_v<T, TextureCmd>) inner_->DrawTexture(Real(c.id), c.dst, c.src, c.tint);
          else if constexpr (std::is_same_v<T, FillCmd>) inner_->FillRect(c.rect, c.color);
          else inner_->DrawTriangles(c.vertices, Real(c.texture));
        },
        d.what);
  }

  // The real texture behind an id, making a later one's pixels now.
  TextureId Real(TextureId id) {
    auto it = later_.find(id);
    if (it == later_.end()) return id;
    Later& l = it->second;
    if (l.pixels) {
      Image image = l.pixels();
      l.pixels = nullptr;
      if (image.width == l.width && image.height == l.height) l.made = inner_->CreateTexture(image);
    }
    return l.made;
  }

  struct Later {
    int width = 0, height = 0;
    std::function<Image()> pixels;  // null once made
    TextureId made = 0;             // the real texture; 0 while not made or blank
  };
  static constexpr TextureId kLater = 0x80000000u;  // ids of later textures, apart from real ones

  std::unique_ptr<Renderer> inner_;
  std::unordered_map<TextureId, Later> later_;
  TextureId nextLater_ = 1;
  std::vector<ScreenDraw> pending_;
  std::vector<TextureId> sampled_;  // textures the kept draws read from
  TextureId target_ = 0;            // where the caller is drawing
  std::optional<RectF> clip_;       // the caller's clip on that target
  TextureId innerTarget_ = 0;       // where the real renderer is drawing
  std::optional<RectF> innerClip_;
};

}  // namespace

std::unique_ptr<Renderer> DrawOnlyWhenReadBack(std::unique_ptr<Renderer> inner) {
  if (!inner) return nullptr;
  return std::make_unique<DeferredRenderer>(std::move(inner));
}

}  // namespace eng

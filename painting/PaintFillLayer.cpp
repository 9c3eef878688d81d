/*
 * Keeps one colour per region and turns it into a texture drawn under the strokes. SetMap sizes
 * the buffers, ShowRegion and ShowAll work out the wanted colours from the fills, and Paint writes
 * the changed ones into a picture at map resolution. Each change raises version_, by which DrawUi
 * knows when to rescale and upload again. SetMap has to come first: without a map nothing is
 * painted.
 */
#include "painting/PaintFillLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace {

// Clamps before scaling, so out-of-range channels cannot wrap; 0.5 gives 127.5, which rounds to
// 128.
std::uint8_t Byte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

}  // namespace

// Alpha is fixed at 0xff, so even black is 0x000000ff and 0 stays free to mean no fill.
std::uint32_t PaintFillLayer::ColourOf(const painting::PaintFill& f) {
  return std::uint32_t(Byte(f.r)) << 24 | std::uint32_t(Byte(f.g)) << 16 | std::uint32_t(Byte(f.b)) << 8 | 0xffu;
}

void PaintFillLayer::SetMap(std::shared_ptr<const painting::RegionMap> map) {
  map_ = std::move(map);
  pixels_ = {};
  shown_.assign(map_ ? map_->regions + 1 : 0, 0);
  if (map_) pixels_ = {map_->width, map_->height, std::vector<std::uint8_t>(size_t(map_->width) * size_t(map_->height) * 4, 0)};
  any_ = false;
  ++version_;
}

void PaintFillLayer::Paint(std::uint32_t region, std::uint32_t rgba) {
  // Without a map shown_ is empty, so this range test also keeps map_ from being dereferenced when
  // null.
  if (region == 0 || region >= shown_.size() || shown_[region] == rgba) return;
  shown_[region] = rgba;
  const painting::RegionBox& b = map_->boxes[region];
  const std::uint8_t px[4] = {std::uint8_t(rgba >> 24), std::uint8_t(rgba >> 16), std::uint8_t(rgba >> 8), std::uint8_t(rgba)};
  for (int y = b.y0; y < b.y1; ++y) {
    const std::uint16_t* labels = &map_->paint[size_t(y) * size_t(map_->width)];
    std::uint8_t* row = &pixels_.rgba[size_t(y) * size_t(map_->width) * 4];
    // The box only narrows the search; the label decides, since a box can also cover pixels of
    // other regions.
    for (int x = b.x0; x < b.x1; ++x)
      if (labels[x] == region) std::copy_n(px, 4, row + size_t(x) * 4);
  }
  any_ |= rgba != 0;
  ++version_;
}

void PaintFillLayer::ShowRegion(std::uint32_t region, const painting::Fills& fills) {
  if (!map_) return;
  // Fills are stored oldest first, so the search from the back meets the latest one first.
  auto latest = std::find_if(fills.rbegin(), fills.rend(), [&](const painting::PaintFill& f) { return f.region == region; });
  Paint(region, latest == fills.rend() ? 0 : ColourOf(*latest));
}

void PaintFillLayer::ShowAll(const painting::Fills& fills) {
  if (!map_) return;
  std::vector<std::uint32_t> wanted(shown_.size(), 0);
  for (const painting::PaintFill& f : fills)
    if (f.region < wanted.size()) wanted[f.region] = ColourOf(f);
  // Regions without a fill are wanted as 0, which erases colours left from before; Paint skips
  // those already right.
  for (std::uint32_t r = 1; r < wanted.size(); ++r) Paint(r, wanted[r]);
}

std::uint32_t PaintFillLayer::Shown(std::uint32_t region) const {
  return region < shown_.size() ? shown_[region] : 0;
}

// Nearest map pixel for each screen pixel, sampled at the pixel's centre.
void PaintFillLayer::ScaleTo(int width, int height) {
  const bool resized = scaled_.width != width || scaled_.height != height;
  if (!resized && scaledVersion_ == version_) return;
  scaled_.width = width, scaled_.height = height;
  scaled_.rgba.resize(size_t(width) * size_t(height) * 4);
  std::vector<int> column(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x)
    column[size_t(x)] = std::min(pixels_.width - 1, int((double(x) + 0.5) * pixels_.width / width));
  for (int y = 0; y < height; ++y) {
    const int from = std::min(pixels_.height - 1, int((double(y) + 0.5) * pixels_.height / height));
    const std::uint8_t* src = &pixels_.rgba[size_t(from) * size_t(pixels_.width) * 4];
    std::uint8_t* dst = &scaled_.rgba[size_t(y) * size_t(width) * 4];
    for (int x = 0; x < width; ++x) std::copy_n(src + size_t(column[size_t(x)]) * 4, 4, dst + size_t(x) * 4);
  }
  scaledVersion_ = version_;
  // The old texture has the old size; zeroing the handle makes DrawUi create a new one.
  if (resized && texture_) engine().renderer().DestroyTexture(texture_), texture_ = 0;
}

void PaintFillLayer::DrawUi(eng::DrawContext& ctx, eng::RectF screen) {
  if (!any_ || pixels_.Empty()) return;
  // Drawn unscaled over the whole pixels whose centres lie inside the picture's
  // rectangle: a scaled blit can land a pixel beside it, leaving a column and a row
  // of paper white at the picture's edges.
  const float x0 = std::round(screen.x), y0 = std::round(screen.y);
  const float x1 = std::round(screen.Right()), y1 = std::round(screen.Top());
  // Also keeps zero sizes away from the divisions in ScaleTo.
  if (!(x1 > x0 && y1 > y0)) return;
  ScaleTo(int(x1 - x0), int(y1 - y0));
  if (!texture_) texture_ = ctx.renderer.CreateTexture(scaled_), uploaded_ = version_;
  if (uploaded_ != version_) ctx.renderer.UpdateTexture(texture_, scaled_), uploaded_ = version_;
  ctx.renderer.DrawTexture(texture_, {x0, y0, x1 - x0, y1 - y0}, {}, color);
}

void PaintFillLayer::HashDrawState(eng::DrawHash& h) const {
  HashColor(h);
  h.Add(version_), h.Add(any_);
}

// Hashes the colours rather than version_, so the same fills reached by different steps hash
// alike.
void PaintFillLayer::HashState(eng::StateHasher& h) const {
  eng::Graphic::HashState(h);
  for (std::uint32_t c : shown_) h.Add(int(c));
}

void PaintFillLayer::OnDestroy() {
  if (texture_) engine().renderer().DestroyTexture(texture_);
  texture_ = 0;
}

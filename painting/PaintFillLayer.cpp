/*
 * Keeps an image with one colour per region in step with a picture's fills and draws it as a
 * texture. SetMap sizes the image and shown_, and has to come first: without a map, ShowAll and
 * ShowRegion do nothing. Both find the latest colours and leave the pixels to Paint, which raises
 * version_ when it changes a region. DrawUi compares that with uploaded_, so several repaints
 * between two draws cost one upload.
 */
#include "painting/PaintFillLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace {

std::uint8_t Byte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

}  // namespace

std::uint32_t PaintFillLayer::ColourOf(const painting::PaintFill& f) {
  // Alpha is fixed at 0xff, so even black is 0x000000ff and 0 stays free to mean no fill.
  return std::uint32_t(Byte(f.r)) << 24 | std::uint32_t(Byte(f.g)) << 16 | std::uint32_t(Byte(f.b)) << 8 | 0xffu;
}

void PaintFillLayer::SetMap(std::shared_ptr<const painting::RegionMap> map) {
  map_ = std::move(map);
  pixels_ = {};
  // One slot more than there are regions, since ids start at 1 and 0 means no region.
  shown_.assign(map_ ? map_->regions + 1 : 0, 0);
  if (map_) pixels_ = {map_->width, map_->height, std::vector<std::uint8_t>(size_t(map_->width) * size_t(map_->height) * 4, 0)};
  any_ = false;
  ++version_;
}

void PaintFillLayer::Paint(std::uint32_t region, std::uint32_t rgba) {
  if (region == 0 || region >= shown_.size() || shown_[region] == rgba) return;
  shown_[region] = rgba;
  const painting::RegionBox& b = map_->boxes[region];
  const std::uint8_t px[4] = {std::uint8_t(rgba >> 24), std::uint8_t(rgba >> 16), std::uint8_t(rgba >> 8), std::uint8_t(rgba)};
  // The box only narrows the search, its far edges excluded; the label decides, as other regions
  // may reach into the same box.
  for (int y = b.y0; y < b.y1; ++y) {
    const std::uint16_t* labels = &map_->paint[size_t(y) * size_t(map_->width)];
    std::uint8_t* row = &pixels_.rgba[size_t(y) * size_t(map_->width) * 4];
    for (int x = b.x0; x < b.x1; ++x)
      if (labels[x] == region) std::copy_n(px, 4, row + size_t(x) * 4);
  }
  // Stays set when the last fill is taken back; only SetMap clears it.
  any_ |= rgba != 0;
  ++version_;
}

void PaintFillLayer::ShowRegion(std::uint32_t region, const painting::Fills& fills) {
  if (!map_) return;
  auto latest = std::find_if(fills.rbegin(), fills.rend(), [&](const painting::PaintFill& f) { return f.region == region; });
  Paint(region, latest == fills.rend() ? 0 : ColourOf(*latest));
}

void PaintFillLayer::ShowAll(const painting::Fills& fills) {
  if (!map_) return;
  std::vector<std::uint32_t> wanted(shown_.size(), 0);
  // Later fills overwrite earlier ones here, so each region is painted at most once.
  for (const painting::PaintFill& f : fills)
    if (f.region < wanted.size()) wanted[f.region] = ColourOf(f);
  for (std::uint32_t r = 1; r < wanted.size(); ++r) Paint(r, wanted[r]);
}

std::uint32_t PaintFillLayer::Shown(std::uint32_t region) const {
  return region < shown_.size() ? shown_[region] : 0;
}

void PaintFillLayer::DrawUi(eng::DrawContext& ctx, eng::RectF screen) {
  if (!any_ || pixels_.Empty()) return;
  if (!texture_) texture_ = ctx.renderer.CreateTexture(pixels_), uploaded_ = version_;
  if (uploaded_ != version_) ctx.renderer.UpdateTexture(texture_, pixels_), uploaded_ = version_;
  ctx.renderer.DrawTexture(texture_, screen, {}, color);
}

void PaintFillLayer::HashDrawState(eng::DrawHash& h) const {
  HashColor(h);
  h.Add(version_), h.Add(any_);
}

void PaintFillLayer::HashState(eng::StateHasher& h) const {
  eng::Graphic::HashState(h);
  for (std::uint32_t c : shown_) h.Add(int(c));
}

void PaintFillLayer::OnDestroy() {
  if (texture_) engine().renderer().DestroyTexture(texture_);
  texture_ = 0;
}

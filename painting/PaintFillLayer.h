#pragma once
// The fills of a picture, drawn on the paper under every stroke and under the line
// art: one picture at the region map's resolution, stretched over the picture's
// rectangle, in which each region shows the colour of its latest fill.
#include <cstdint>
#include <memory>

#include "engine/Graphic.h"
#include "engine/Image.h"
#include "painting/PaintFill.h"
#include "painting/RegionMap.h"

class PaintFillLayer : public eng::Graphic {
  CC_COMPONENT(PaintFillLayer)
 public:
  PaintFillLayer() { raycastTarget = false; }
  PaintFillLayer(const PaintFillLayer& o) : eng::Graphic(o), map_(o.map_), pixels_(o.pixels_), version_(o.version_) {}
  PaintFillLayer& operator=(const PaintFillLayer&) = delete;

  // The map the fills are made on; the layer is cleared.
  void SetMap(std::shared_ptr<const painting::RegionMap> map);
  const painting::RegionMap* map() const { return map_.get(); }
  // Paints every region again from the fills (a page opened or brought back).
  void ShowAll(const painting::Fills& fills);
  // Paints one region again: the colour of its latest fill, or none.
  void ShowRegion(std::uint32_t region, const painting::Fills& fills);
  // A fill's colour as the layer shows it, 0xRRGGBBAA.
  static std::uint32_t ColourOf(const painting::PaintFill& f);
  // The colour a region shows now, as 0xRRGGBBAA; 0 for none.
  std::uint32_t Shown(std::uint32_t region) const;

  void DrawUi(eng::DrawContext& ctx, eng::RectF screen) override;
  void HashDrawState(eng::DrawHash& h) const override;
  void OnDestroy() override;
  void HashState(eng::StateHasher& h) const override;

 private:
  void Paint(std::uint32_t region, std::uint32_t rgba);
  void ScaleTo(int width, int height);
  std::shared_ptr<const painting::RegionMap> map_;
  eng::Image pixels_;
  // The fills at the whole pixels they cover on screen, drawn without scaling, so
  // they meet the picture's edges exactly.
  eng::Image scaled_;
  std::uint64_t scaledVersion_ = 0;
  std::vector<std::uint32_t> shown_;  // per region, 0xRRGGBBAA
  eng::TextureId texture_ = 0;
  std::uint64_t version_ = 0, uploaded_ = 0;
  bool any_ = false;  // anything filled at all
};

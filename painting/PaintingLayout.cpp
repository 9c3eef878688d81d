#include "painting/PaintingLayout.h"

#include <algorithm>

namespace painting_layout {

namespace {

constexpr float kMarginDp = 8;
constexpr float kPaperRimDp = 10;
constexpr float kMaxButtonDp = 72;
constexpr float kMaxBrushShownDp = 56;

struct Band {
  float bottom, top;
  float Height() const { return top - bottom; }
};

eng::RectF Centred(eng::Vec2 c, float w, float h) { return {c.x - w / 2, c.y - h / 2, w, h}; }

// The buttons spread down one column at the left edge, or two where one would
// make them smaller than a finger.
float LayoutButtons(Layout& l, const ui::Units& u, Band band) {
  const float m = u.Px(kMarginDp);
  const int columns = band.Height() / float(kButtonCount) - m >= u.Px(ui::kMinTargetDp + 4) ? 1 : 2;
  const int rows = (kButtonCount + columns - 1) / columns;
  const float pitch = band.Height() / float(rows);
  const float side = std::min(pitch - m, u.Px(kMaxButtonDp));
  for (int i = 0; i < kButtonCount; ++i) {
    const float x = m + side / 2 + float(i / rows) * (side + m);
    l.buttons[size_t(i)] = Centred({x, band.top - pitch * (float(i % rows) + 0.5f)}, side, side);
  }
  const float width = float(columns) * (side + m) + m;
  l.buttonTray = {0, band.bottom, width, band.Height()};
  return width;
}

// Fourteen brushes and the badge in columns at the right edge, numbered down each
// column, so a raised brush's neighbours step aside along it. Rows are spaced so
// that neither the raised brush nor its moved neighbours touch another brush.
// `stepMax` and `stepMin` bound how far, in pixels, a neighbour steps aside.
float LayoutBrushes(Layout& l, const ui::Units& u, Band band, float stepMax, float stepMin) {
  const float m = u.Px(kMarginDp);
  const int rows = u.Dp(band.Height()) >= 8 * 52 ? 8 : 5;
  const int columns = (14 + 1 + rows - 1) / rows;
  const float pitch = band.Height() / float(rows);
  float side = std::min({(pitch - stepMax) / kLoweredScale,
                         (pitch + stepMin) / ((kRaisedScale + kLoweredScale) / 2),
                         u.Px(kMaxBrushShownDp) / kLoweredScale});
  l.brushSide = side;
  const float columnPitch = side * 1.4f;
  const float width = columnPitch * float(columns);
  const float left = float(u.width) - m - width;
  auto slot = [&](int k) {
    return eng::Vec2{left + columnPitch * (float(k / rows) + 0.5f), band.top - pitch * (float(k % rows) + 0.5f)};
  };
  for (int k = 0; k < 14; ++k) l.brushCentres[size_t(k)] = slot(k);
  const float badge = std::min(columnPitch, pitch) - m / 2;
  l.badge = Centred(slot(14), badge, badge);
  l.brushTray = {left - m / 2, band.bottom, width + m * 1.5f, band.Height()};
  return width + 2 * m;
}

}  // namespace

namespace {

// The picture as large as fits between the toolbars; its pixels per world unit.
float PlacePicture(Layout& l, const ui::Units& u, Band inner, float leftWidth, float rightWidth) {
  const float rim = u.Px(kPaperRimDp);
  const eng::RectF room{leftWidth + rim, inner.bottom + rim, float(u.width) - leftWidth - rightWidth - 2 * rim,
                        inner.Height() - 2 * rim};
  // The toolbars take a landscape screen's sides; a portrait one leaves a sliver, never less than a pixel.
  const float k = std::max(std::min(room.w / kPictureWorld.x, room.h / kPictureWorld.y), 1.f / kPictureWorld.x);
  const float w = kPictureWorld.x * k, h = kPictureWorld.y * k;
  l.picture = {room.x + (room.w - w) / 2, room.y + (room.h - h) / 2, w, h};
  l.paper = {l.picture.x - rim, l.picture.y - rim, w + 2 * rim, h + 2 * rim};
  return k;
}

}  // namespace

Layout Compute(const ui::Units& u) {
  Layout l;
  const float m = u.Px(kMarginDp), rim = u.Px(kPaperRimDp);
  const Band free{ui::BannerStripPx(u), float(u.height)};
  const Band inner{free.bottom + m, free.top - m};
  // The picture is at most as tall as the band; that bounds how far a brush steps aside.
  const float maxPixelsPerUnit = (inner.Height() - 2 * rim) / kPictureWorld.y;
  const float leftWidth = LayoutButtons(l, u, inner);
  float rightWidth = LayoutBrushes(l, u, inner, kBrushStepAside * maxPixelsPerUnit, kBrushStepAside * maxPixelsPerUnit);
  float k = PlacePicture(l, u, inner, leftWidth, rightWidth);
  if (k < maxPixelsPerUnit) {
    // A picture narrower than the band moves the brushes aside less: lay them out
    // for that (they get no larger, so the picture only grows and the step with it).
    rightWidth = LayoutBrushes(l, u, inner, kBrushStepAside * maxPixelsPerUnit, kBrushStepAside * k);
    k = PlacePicture(l, u, inner, leftWidth, rightWidth);
  }
  l.orthographicSize = float(u.height) / 2 / k;
  const float cx = l.picture.x + l.picture.w / 2, cy = l.picture.y + l.picture.h / 2;
  l.cameraPosition = {-(cx - float(u.width) / 2) / k, -(cy - float(u.height) / 2) / k, -10};
  return l;
}

eng::Camera CameraFor(const Layout& l, const ui::Units& u) {
  eng::Camera c;
  c.position = l.cameraPosition;
  c.orthographicSize = l.orthographicSize;
  c.screenWidth = u.width;
  c.screenHeight = u.height;
  return c;
}

}  // namespace painting_layout

#include "tracing/SceneLayout.h"

#include <algorithm>

#include "strokes/DrawLine.h"

namespace tracing_layout {

namespace {

using eng::RectF;

// In dp.
constexpr float kEdge = 6;        // from the screen's edges
constexpr float kGap = 6;         // between a side column and the middle
constexpr float kRowGap = 4;      // between the pencil rows, and above them
constexpr float kMinButton = 48;
constexpr float kMaxButton = 96;
// A raised pencil is 1.5 / 1.2 times its resting size; cells this much wider than
// a pencil leave it room to grow without touching its neighbours.
constexpr float kPitchPerWidth = 1.14f;
constexpr float kGrowth = 1.5f / 1.2f;
constexpr float kMaxPencilOneRow = 72;
constexpr float kMaxPencilTwoRows = 48;  // two rows take height from the board: keep them low

struct Frame {
  ui::Units u;
  float w, h, strip, shift;  // dp
  RectF Px(RectF r) const { return {u.Px(r.x), u.Px(r.y), u.Px(r.w), u.Px(r.h)}; }
};

RectF Centred(float cx, float cy, float w, float h) { return {cx - w / 2, cy - h / 2, w, h}; }

float ButtonSide(const Frame& f) {
  return std::clamp((f.h - f.strip - 2 * kEdge) / 5.5f, kMinButton, kMaxButton);
}

// Lays the pencils out from `bottom` up; returns the top of everything they can
// reach, a raised pencil and its moved neighbours included.
float PlacePencils(const Frame& f, float left, float width, float bottom, SceneLayout& out) {
  const float minPitch = ui::kMinTargetDp * kPitchPerWidth;
  out.pencilsPerRow = width >= 14 * minPitch ? 14 : 7;
  const int rows = 14 / out.pencilsPerRow;
  const float maxSide = rows == 1 ? kMaxPencilOneRow : kMaxPencilTwoRows;
  const float pitch = std::min(width / float(out.pencilsPerRow), maxSide * kPitchPerWidth);
  const float side = pitch / kPitchPerWidth;
  const float height = rows == 1 ? side * 1.5f : side;
  // A raised pencil grows upwards; its previous neighbour steps up, its next down.
  const float reach = std::max(height * kGrowth, height + f.shift);
  const float rowLeft = left + (width - pitch * float(out.pencilsPerRow)) / 2;
  float rowBottom = bottom + f.shift;  // room for a next neighbour stepping down
  for (int row = rows - 1; row >= 0; --row) {
    for (int i = 0; i < out.pencilsPerRow; ++i) {
      float x = rowLeft + pitch * (float(i) + 0.5f);
      out.pencils[size_t(row * out.pencilsPerRow + i)] = {x - side / 2, rowBottom, side, height};
    }
    if (row > 0) rowBottom += reach + kRowGap;  // a dropped neighbour above, or a raised pencil below, fits in `reach`
  }
  float top = rowBottom + reach;
  out.tray = {rowLeft - kRowGap, bottom, pitch * float(out.pencilsPerRow) + 2 * kRowGap, top - bottom + kRowGap};
  return top;
}

// Four slots down each side: home, reset, previous and the main pencil on the
// left; the label card, case, next and sound on the right. Reset stays two slots
// away from the pencils, so a child reaching for pencil 1 does not wipe the letter.
void PlaceColumns(const Frame& f, float side, SceneLayout& out) {
  const float bottom = f.strip + kEdge, slot = (f.h - kEdge - bottom) / 4;
  auto at = [&](float cx, int i, float w, float h) { return Centred(cx, bottom + slot * (float(i) + 0.5f), w, h); };
  const float left = kEdge + side / 2, right = f.w - kEdge - side / 2;
  out.badge = at(left, 0, side, side);
  out.prev = at(left, 1, side, side);
  out.reset = at(left, 2, side, side);
  out.home = at(left, 3, side, side);
  out.sound = at(right, 0, side, side);
  out.next = at(right, 1, side, side);
  out.caseButton = at(right, 2, side, side);
  out.card = at(right, 3, side, side * 0.68f);
}

}  // namespace

RectF StrokeRegion(RectF a) {
  return {a.x + DrawLine::kSideMargin, a.y + DrawLine::kBottomMargin,
          std::max(0.f, a.w - 2 * DrawLine::kSideMargin),
          std::max(0.f, a.h - DrawLine::kBottomMargin - DrawLine::kTopMargin)};
}

RectF CentredSquare(RectF r) {
  float s = std::min(r.w, r.h);
  return {r.x + (r.w - s) / 2, r.y + (r.h - s) / 2, s, s};
}

SceneLayout LayOut(const ui::Units& u, float neighbourShiftPx) {
  Frame f{u, u.WidthDp(), u.HeightDp(), ui::BannerStripDp(u.HeightDp()), u.Dp(neighbourShiftPx)};
  SceneLayout dp;
  float side = ButtonSide(f);
  // Narrow screens give the columns up to the 44 dp floor before the pencils shrink.
  const float twoRowsWidth = 7 * ui::kMinTargetDp * kPitchPerWidth + 1;
  side = std::max(ui::kMinTargetDp, std::min(side, (f.w - twoRowsWidth) / 2 - kEdge - kGap));
  const float middleLeft = kEdge + side + kGap, middleWidth = f.w - 2 * middleLeft;
  float pencilsTop = PlacePencils(f, middleLeft, middleWidth, f.strip, dp);
  PlaceColumns(f, side, dp);
  const float frame = kFrameRimDp + kFrameShadowDp;
  const float boardBottom = pencilsTop + kRowGap + frame;
  dp.drawArea = {middleLeft + frame, boardBottom, middleWidth - 2 * frame, f.h - kEdge - frame - boardBottom};

  SceneLayout px = dp;
  for (RectF* r : {&px.drawArea, &px.card, &px.home, &px.reset, &px.prev, &px.next, &px.caseButton, &px.sound,
                   &px.badge, &px.tray})
    *r = f.Px(*r);
  for (RectF& r : px.pencils) r = f.Px(r);
  px.letter = CentredSquare(StrokeRegion(px.drawArea));
  return px;
}

}  // namespace tracing_layout

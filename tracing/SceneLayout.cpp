#include "tracing/SceneLayout.h"

#include <algorithm>
#include <cmath>

#include "strokes/DrawLine.h"

namespace tracing_layout {

namespace {

using eng::RectF;

// In dp.
// Between the board, the pencils and the columns, and from the screen's sides: the
// least where the letter needs the width, up to the most where it does not.
constexpr float kMinGap = 1, kGap = 6;
constexpr float kMinSideEdge = 1.5f;
constexpr float kCellGap = 0.5f;  // between pencil cells, beyond their room to move
constexpr float kSlotGap = 0.5f;  // at least this between two buttons of a column
constexpr float kMaxButton = 96;
constexpr float kMaxPencil = 72;  // a pencil cell's width
// A raised pencil's picture is 1.5 / 1.2 times its resting size, about its centre.
constexpr float kGrowthPerSide = (1.5f / 1.2f - 1) / 2;
constexpr float kCardAspect = 0.68f;
// A pencil's picture is at most this share of its cell's width.
constexpr float kWidestPencil = 0.7f;
constexpr float kPencilAspect = 4;  // the pencil pictures are four times as tall as wide

// The free band of the screen and the stroke margins, in dp.
struct Frame {
  ui::Units u;
  float w, bottom, top, edge;
  float mSide, mTop, mBottom;
  float Inner() const { return top - bottom - 2 * edge; }  // the height the board and the columns share
};

Frame FrameFor(const ui::Units& u) {
  Frame f{u, u.WidthDp(), ui::StripDp(u), u.HeightDp(), 0, u.Dp(DrawLine::kSideMargin), u.Dp(DrawLine::kTopMargin),
          u.Dp(DrawLine::kBottomMargin)};
  f.edge = std::clamp((f.top - f.bottom - 300) * 0.02f, 2.f, 8.f);
  return f;
}

// One way to arrange the controls: one or two button columns and a pencil block.
struct Plan {
  int columns = 2, perRow = 1, rows = 14;
  float button = 0, cellW = ui::kMinTargetDp, cellH = 0, step = 0;
  float letter = 0;  // the picture's side, dp
  float boardW = 0;
  float gap = kMinGap, sideEdge = kMinSideEdge;
  bool ok = false;
  int Slots() const { return columns == 2 ? 4 : 7; }
  int GridItems() const { return columns == 2 ? 14 : 15; }  // one column leaves the badge to the block
  int Groups() const { return columns + 2; }
  float Spacing() const { return float(Groups() - 1) * gap + 2 * sideEdge; }
  // A raised pencil's picture grows inside its own cell (it is narrower than the
  // cell), and its neighbours step up and down: the cells stand side by side.
  float ColumnPitch() const { return cellW + kCellGap; }
  float GridWidth() const { return ColumnPitch() * float(perRow); }
  // Between rows, and above and below them: room for the raised pencil's picture to
  // grow and for its neighbours' pictures to step up and down.
  float RowRoom() const { return std::max(step, kGrowthPerSide * cellH) + kCellGap; }
};

// The tallest cell for which rows and their room fill the height.
float CellHeightFor(const Frame& f, const Plan& p) {
  const float rows = float(p.rows), rooms = rows + 1;
  const float byStep = (f.Inner() - rooms * (p.step + kCellGap)) / rows;
  const float byGrowth = (f.Inner() - rooms * kCellGap) / (rows + rooms * kGrowthPerSide);
  return std::min(byStep, byGrowth);
}

float LetterByHeight(const Frame& f) { return (f.Inner() - f.mTop - f.mBottom) / kGlyphBox.h; }

Plan Try(const Frame& f, int columns, int perRow) {
  Plan p;
  p.columns = columns;
  p.perRow = perRow;
  p.rows = (p.GridItems() + perRow - 1) / perRow;
  const float controls = float(columns) * ui::kMinTargetDp + p.GridWidth();
  const float room = f.w - p.Spacing() - controls;
  p.letter = std::min(LetterByHeight(f), (room - 2 * f.mSide) / kGlyphBox.w);
  // The neighbours step a fixed distance in the letter's world, so the larger the
  // letter the further (with a little to spare for rounding); where that leaves the
  // rows too little height, the letter gives way.
  constexpr float kStepPerLetter = kPencilStepAside * 1.02f / kLetterWorld.w;
  const float rooms = float(p.rows + 1);
  const float stepRoom = (f.Inner() - float(p.rows) * ui::kMinTargetDp) / rooms - kCellGap;
  p.letter = std::min(p.letter, stepRoom / kStepPerLetter);
  p.step = kStepPerLetter * p.letter;
  p.cellH = CellHeightFor(f, p);
  p.button = std::min(kMaxButton, f.Inner() / float(p.Slots()) - kSlotGap);
  p.ok = p.letter > 0 && p.cellH >= ui::kMinTargetDp && p.button >= ui::kMinTargetDp;
  return p;
}

bool Better(const Plan& a, const Plan& b) {
  if (!b.ok) return a.ok;
  if (!a.ok) return false;
  if (std::abs(a.letter - b.letter) > 0.5f) return a.letter > b.letter;
  if (a.columns != b.columns) return a.columns > b.columns;
  // Then the larger of the smallest control.
  return std::min({a.button, a.cellW, a.cellH}) > std::min({b.button, b.cellW, b.cellH});
}

// What the letter leaves goes to the spacing, then to the pencils and the buttons
// alike, up to their largest sizes; the board keeps the rest.
void Grow(const Frame& f, Plan& p) {
  p.boardW = p.letter * kGlyphBox.w + 2 * f.mSide;
  auto spare = [&] { return f.w - p.Spacing() - p.boardW - p.GridWidth() - float(p.columns) * p.button; };
  p.button = ui::kMinTargetDp;
  const float roomier = std::clamp(spare() / float(p.Groups() + 1), 0.f, kGap - kMinGap);
  p.gap += roomier;
  p.sideEdge = std::min(f.edge, p.sideEdge + roomier);
  const float maxButton = std::min(kMaxButton, f.Inner() / float(p.Slots()) - kSlotGap);
  const float perWider = float(p.perRow);
  for (int pass = 0; pass < 2; ++pass) {  // the second pass hands on what one of them could not take
    const float each = std::max(0.f, spare()) / (perWider + float(p.columns));
    p.cellW = std::min(kMaxPencil, p.cellW + each);
    p.button = std::min(maxButton, p.button + each);
  }
  p.boardW += std::max(0.f, spare());
  p.cellH = std::min(p.cellH, kPencilAspect * kWidestPencil * p.cellW);
}

Plan Choose(const Frame& f) {
  Plan best;
  for (int columns : {2, 1})
    for (int perRow = 1; perRow <= 7; ++perRow) {
      Plan p = Try(f, columns, perRow);
      if (p.ok) Grow(f, p);
      if (Better(p, best)) best = p;
    }
  return best;
}

RectF Centred(float cx, float cy, float w, float h) { return {cx - w / 2, cy - h / 2, w, h}; }

struct Placer {
  const Frame& f;
  const Plan& p;
  SceneLayout& out;
  float Bottom() const { return f.bottom + f.edge; }

  // Slot i of n down a column centred at cx, counted from the top.
  RectF Slot(float cx, int i, int n, float w, float h) const {
    const float pitch = f.Inner() / float(n);
    return Centred(cx, f.top - f.edge - pitch * (float(i) + 0.5f), w, h);
  }
  RectF Card(float cx, int i, int n) const {
    const float b = p.button;
    return Slot(cx, i, n, b, std::max(ui::kMinTargetDp, b * kCardAspect));
  }
  void TwoColumns(float left, float right) {
    const float b = p.button;
    const float l = left + b / 2, r = right - b / 2;
    out.home = Slot(l, 0, 4, b, b);
    out.reset = Slot(l, 1, 4, b, b);
    out.prev = Slot(l, 2, 4, b, b);
    out.badge = Slot(l, 3, 4, b, b);
    out.card = Card(r, 0, 4);
    out.caseButton = Slot(r, 1, 4, b, b);
    out.next = Slot(r, 2, 4, b, b);
    out.sound = Slot(r, 3, 4, b, b);
  }
  // Reset at the far end from home, on the side away from the pencils.
  void OneColumn(float left) {
    const float b = p.button, c = left + b / 2;
    out.home = Slot(c, 0, 7, b, b);
    out.card = Card(c, 1, 7);
    out.caseButton = Slot(c, 2, 7, b, b);
    out.prev = Slot(c, 3, 7, b, b);
    out.next = Slot(c, 4, 7, b, b);
    out.sound = Slot(c, 5, 7, b, b);
    out.reset = Slot(c, 6, 7, b, b);
  }
  // The pencils in rows from the top left; a raised pencil's neighbours are the
  // ones beside it in its row.
  void Pencils(float left) {
    const float rowPitch = (f.Inner() - p.RowRoom()) / float(p.rows);  // the cells share what the room leaves
    const float x0 = left, y0 = f.top - f.edge - p.RowRoom() / 2;
    auto cell = [&](int k, float w, float h) {
      const float cx = x0 + p.ColumnPitch() * (float(k % p.perRow) + 0.5f);
      return Centred(cx, y0 - rowPitch * (float(k / p.perRow) + 0.5f), w, h);
    };
    for (int k = 0; k < 14; ++k) out.pencils[size_t(k)] = cell(k, p.cellW, p.cellH);
    if (p.columns == 1) out.badge = cell(14, std::min(p.cellW, p.cellH), std::min(p.cellW, p.cellH));
    out.tray = {left - kCellGap, Bottom(), p.GridWidth() + 2 * kCellGap, f.Inner()};
    out.pencilsPerRow = p.perRow;
  }
};

void Place(const Frame& f, const Plan& p, SceneLayout& out) {
  Placer at{f, p, out};
  const float x = p.sideEdge;
  out.drawArea = {x + p.button + p.gap, at.Bottom(), p.boardW, f.Inner()};
  at.Pencils(out.drawArea.Right() + p.gap);
  if (p.columns == 2)
    at.TwoColumns(x, f.w - p.sideEdge);
  else
    at.OneColumn(x);
  out.buttonColumns = p.columns;
}

RectF Px(const ui::Units& u, RectF r) { return {u.Px(r.x), u.Px(r.y), u.Px(r.w), u.Px(r.h)}; }

// The letter as large as the stroke region holds every glyph, the glyphs centred in it.
RectF LetterIn(RectF region) {
  const float side = std::min(region.w / kGlyphBox.w, region.h / kGlyphBox.h);
  const float cx = kGlyphBox.x + kGlyphBox.w / 2, cy = kGlyphBox.y + kGlyphBox.h / 2;
  return {region.x + region.w / 2 - cx * side, region.y + region.h / 2 - cy * side, side, side};
}

}  // namespace

RectF StrokeRegion(RectF a) {
  return {a.x + DrawLine::kSideMargin, a.y + DrawLine::kBottomMargin,
          std::max(0.f, a.w - 2 * DrawLine::kSideMargin),
          std::max(0.f, a.h - DrawLine::kBottomMargin - DrawLine::kTopMargin)};
}

SceneLayout LayOut(const ui::Units& u) {
  const Frame f = FrameFor(u);
  Plan plan = Choose(f);
  if (!plan.ok) {  // a screen too small for any: the layout still exists
    plan = Try(f, 2, 7);
    Grow(f, plan);
  }
  SceneLayout dp;
  Place(f, plan, dp);
  SceneLayout px = dp;
  for (RectF* r : {&px.drawArea, &px.card, &px.home, &px.reset, &px.prev, &px.next, &px.caseButton, &px.sound,
                   &px.badge, &px.tray})
    *r = Px(u, *r);
  for (RectF& r : px.pencils) r = Px(u, r);
  px.letter = LetterIn(StrokeRegion(px.drawArea));
  return px;
}

eng::Camera CameraFor(const SceneLayout& l, const ui::Units& u) {
  eng::Camera c;
  c.screenWidth = u.width;
  c.screenHeight = u.height;
  const float k = std::max(l.letter.w, 1.f) / kLetterWorld.w;  // pixels per world unit
  c.orthographicSize = float(u.height) / 2 / k;
  const float wx = kLetterWorld.x + kLetterWorld.w / 2, wy = kLetterWorld.y + kLetterWorld.h / 2;
  const float sx = l.letter.x + l.letter.w / 2, sy = l.letter.y + l.letter.h / 2;
  c.position = {wx - (sx - float(u.width) / 2) / k, wy - (sy - float(u.height) / 2) / k, -10};
  return c;
}

PencilPicture PencilPictureIn(eng::Vec2 cell, float aspect) {
  const float widest = cell.x * kWidestPencil, narrowest = cell.x * 0.56f;
  const float whole = std::min(widest, cell.y / aspect);  // the whole pencil's width in this cell
  if (whole >= narrowest)
    return {{(cell.x - whole) / 2, (cell.y - whole * aspect) / 2, whole, whole * aspect}, 1};
  return {{(cell.x - narrowest) / 2, 0, narrowest, cell.y}, cell.y / (narrowest * aspect)};
}

}  // namespace tracing_layout

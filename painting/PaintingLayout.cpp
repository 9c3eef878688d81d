#include "painting/PaintingLayout.h"

#include <algorithm>
#include <cmath>

namespace painting_layout {

namespace {

using eng::RectF;

// In dp.
constexpr float kMaxButtonDp = 72;
constexpr float kMaxBrushCellDp = 70;
constexpr float kGapDp = 2;
// A pot shown lowered is at most this share of its cell's width, so raised (1.5 /
// 1.2 of that) it is no wider than its cell; it is never under half the cell's width.
constexpr float kPotShare = kLoweredScale / kRaisedScale;
constexpr float kGrowth = kRaisedScale / kLoweredScale;
constexpr float kThinnestPot = 0.5f;
// A lowered pot a small child aims at easily: a big blob of colour, not a dot in an
// empty cell. Pots get this size wherever the picture still keeps kRoomyShare of the
// screen above the strip; elsewhere the picture takes what the pots would.
constexpr float kComfortablePotDp = 44;
constexpr float kComfortableCellDp = kComfortablePotDp / kPotShare;
constexpr float kRoomyShare = 0.55f;
// The buttons and the badge, down the columns or along the rows: redraw near the
// start and reset last, never side by side in any arrangement, so a child reaching
// for one does not wipe the picture with the other; undo and redo next to each
// other in every arrangement.
constexpr int kGroupItems = kButtonCount + 1;
constexpr int kBadge = kButtonCount;
constexpr int kGroupOrder[kGroupItems] = {kBack, kRedraw, kHome, kUndo, kRedo, kSound, kFill, kBadge, kReset};

struct Band {
  float bottom, top;
  float Height() const { return top - bottom; }
};

// The paper around the picture, dp: broad enough for the rim and its round corners
// to stay outside the picture.
constexpr float kLeastPaperBorderDp = 5;
float PaperBorder(Band band) { return std::clamp(band.Height() * 0.02f - 3.5f, kLeastPaperBorderDp, 10.f); }

// The picture in whole pixels, exactly 4:3 (a height of three times a whole number),
// centred where it was and no larger; the paper `border` dp around it, whole too.
void SnapPicture(const ui::Units& u, RectF px, float border, Layout& l) {
  const float h = std::max(3.f, std::floor(px.h / 3 + 1e-3f) * 3), w = h / 3 * 4;
  const float cx = px.x + px.w / 2, cy = px.y + px.h / 2;
  l.picture = {std::round(cx - w / 2), std::round(cy - h / 2), w, h};
  const float b = std::max(2.f, std::round(u.Px(border)));
  l.paper = {l.picture.x - b, l.picture.y - b, w + 2 * b, h + 2 * b};
}

RectF Centred(eng::Vec2 c, float w, float h) { return {c.x - w / 2, c.y - h / 2, w, h}; }

// A column of brush cells `w` wide with their centres `pitch` apart, whose pots'
// neighbours step `step` up and down. The pot is as large as its cell allows while
// a neighbour stepped towards it, or a raised pot and a neighbour stepped away from
// it, never touch; its cell is as tall as the pitch allows, square at most.
struct BrushColumn {
  float w = 0, pitch = 0, step = 0;
  float CellH() const { return std::min(pitch, w); }
  float Pot() const {  // as shown lowered
    return std::max(0.f, std::min({kPotShare * w, pitch - step, (pitch + step) / ((kGrowth + 1) / 2)}));
  }
  // From a cell's centre to the farthest its cell or its pot reaches, raised or stepped aside.
  float Reach() const { return std::max({CellH() / 2, Pot() * kGrowth / 2, step + Pot() / 2}); }
  float Height(int rows) const { return float(rows - 1) * pitch + 2 * Reach(); }
  bool Fits() const { return CellH() >= ui::kMinTargetDp - 1e-3f && Pot() >= kThinnestPot * w - 1e-3f; }
};

// The widest pitch at which `rows` cells `w` wide fill `height`.
BrushColumn ColumnFor(float w, float step, int rows, float height) {
  float lo = 0, hi = height;
  for (int i = 0; i < 32; ++i) {
    const float mid = (lo + hi) / 2;
    (BrushColumn{w, mid, step}.Height(rows) <= height ? lo : hi) = mid;
  }
  return {w, lo, step};
}

// The least pitch at which cells `w` wide are square and their pots as large as the cell allows.
BrushColumn TightColumn(float w, float step) {
  return {w, std::max({w, kPotShare * w + step, kPotShare * w * (kGrowth + 1) / 2 - step}), step};
}

// One way to arrange the controls, in dp: the buttons (and the badge) in columns at
// the left, or in rows along the bottom under the picture and the brushes; the
// brushes in columns at the right.
struct Plan {
  bool bottomRows = false;
  int brushColumns = 1, lines = 1;  // lines: the buttons' columns, or their rows along the bottom
  float margin = 0, rim = 0, step = 0;
  float brushCell = ui::kMinTargetDp, buttonSide = ui::kMinTargetDp;  // brushCell: a cell's width
  float pictureScale = 0;  // dp per world unit
  float pot = 0;           // a lowered pot's side
  bool ok = false, roomy = false;  // roomy: comfortable pots and still a large picture
  int BrushRows() const { return (14 + brushColumns - 1) / brushColumns; }
  int PerLine() const { return (kGroupItems + lines - 1) / lines; }
  // The cells stand side by side, touching; a raised pot stays inside its column.
  float BrushWidth() const { return brushCell * float(brushColumns); }
  float ButtonPitch() const { return buttonSide + kGapDp; }
  float ButtonWidth() const { return bottomRows ? 0 : ButtonPitch() * float(lines); }
  float ButtonHeight() const { return bottomRows ? ButtonPitch() * float(lines) : 0; }
  Band Upper(Band b) const { return {b.bottom + ButtonHeight(), b.top}; }  // where the picture and the brushes go
  BrushColumn Column(Band b, float cell) const { return ColumnFor(cell, step, BrushRows(), Upper(b).Height()); }
  float Area() const { return pictureScale * pictureScale * kPictureWorld.x * kPictureWorld.y; }
};

// The widest cell whose column still fits the rows in the band; 0 if none does.
float BrushMost(const Plan& p, Band band) {
  auto fits = [&](float w) { return p.Column(band, w).Fits(); };
  if (!fits(ui::kMinTargetDp)) return 0;
  if (fits(kMaxBrushCellDp)) return kMaxBrushCellDp;
  float lo = ui::kMinTargetDp, hi = kMaxBrushCellDp;
  for (int i = 0; i < 16; ++i) {
    const float mid = (lo + hi) / 2;
    (fits(mid) ? lo : hi) = mid;
  }
  return lo;
}

float ButtonMost(const ui::Units& u, const Plan& p, Band band) {
  const float room = p.bottomRows ? (u.WidthDp() - 2 * p.margin) / float(p.PerLine())
                                  : band.Height() / float(p.PerLine());
  return std::min(kMaxButtonDp, room - kGapDp);
}

float RoomWidth(const ui::Units& u, const Plan& p) {
  return u.WidthDp() - 2 * p.margin - 2 * kGapDp - p.BrushWidth() - p.ButtonWidth() - 2 * p.rim;
}

// Every control at its least, the brush cells at least `leastCell` wide; Grow hands
// out what the picture leaves.
Plan Try(const ui::Units& u, Band band, float margin, bool bottomRows, int brushColumns, int lines,
         float leastCell = ui::kMinTargetDp) {
  Plan p;
  p.brushCell = leastCell;
  p.margin = margin;
  p.bottomRows = bottomRows;
  p.brushColumns = brushColumns;
  p.lines = lines;
  p.rim = PaperBorder(band);
  // The picture is at most as tall as the band: that bounds how far a pot steps aside.
  p.step = kBrushStepAside * (band.Height() - 2 * p.rim) / kPictureWorld.y;
  if (BrushMost(p, band) < p.brushCell || ButtonMost(u, p, band) < p.buttonSide) return p;
  const float roomH = p.Upper(band).Height() - 2 * p.rim - (bottomRows ? kGapDp : 0);
  p.pictureScale = std::min(RoomWidth(u, p) / kPictureWorld.x, roomH / kPictureWorld.y);
  p.ok = p.pictureScale > 0;
  return p;
}

// The width the picture leaves goes to the brushes and the buttons alike, up to the
// most their rows allow.
void Grow(const ui::Units& u, Band band, Plan& p) {
  const float brushMost = BrushMost(p, band), buttonMost = ButtonMost(u, p, band);
  auto spare = [&] { return RoomWidth(u, p) - p.pictureScale * kPictureWorld.x; };
  for (int pass = 0; pass < 2; ++pass) {
    const float each = std::max(0.f, spare()) / float(p.brushColumns + (p.bottomRows ? 0 : p.lines));
    p.brushCell = std::min(brushMost, p.brushCell + each);
    if (!p.bottomRows) p.buttonSide = std::min(buttonMost, p.buttonSide + each);
  }
  p.pot = p.Column(band, p.brushCell).Pot();
}

// Pots a small child aims at easily, and still a large picture.
bool Roomy(const ui::Units& u, const Plan& p) {
  const float above = u.WidthDp() * (u.HeightDp() - ui::StripDp(u));
  return p.pot >= kComfortablePotDp - 1e-3f && p.Area() >= kRoomyShare * above;
}

bool Better(const Plan& a, const Plan& b) {
  if (!b.ok) return a.ok;
  if (!a.ok) return false;
  if (a.roomy != b.roomy) return a.roomy;
  if (std::abs(a.Area() - b.Area()) > 0.01f * b.Area()) return a.Area() > b.Area();
  return std::min(a.brushCell, a.buttonSide) > std::min(b.brushCell, b.buttonSide);
}

// Seven brushes a column at most, as the tracing scene's pencils stand seven a row
// at most: a column of fourteen is long for a child to look down, and leaves its
// pots little room to step aside. Each arrangement is tried with the least cells and
// with cells that hold comfortable pots; a roomy one wins over any that is not.
Plan Choose(const ui::Units& u, Band band, float margin) {
  Plan best;
  for (float leastCell : {ui::kMinTargetDp, kComfortableCellDp})
    for (bool bottomRows : {false, true})
      for (int brushColumns = 2; brushColumns <= 5; ++brushColumns)
        for (int lines = 1; lines <= 3; ++lines)
          if (Plan p = Try(u, band, margin, bottomRows, brushColumns, lines, leastCell); p.ok) {
            Grow(u, band, p);
            p.roomy = Roomy(u, p);
            if (Better(p, best)) best = p;
          }
  return best;
}

struct Placer {
  const ui::Units& u;
  const Plan& p;
  Band band;  // dp
  Layout& l;
  RectF Px(RectF r) const { return {u.Px(r.x), u.Px(r.y), u.Px(r.w), u.Px(r.h)}; }

  // Fourteen brush cells in columns at the right edge, numbered down each column,
  // the rows spread over the height.
  void Brushes() {
    const Band upper = p.Upper(band);
    const BrushColumn col = p.Column(band, p.brushCell);
    const float left = u.WidthDp() - p.margin - p.BrushWidth();
    for (int k = 0; k < 14; ++k)
      l.brushCells[size_t(k)] = Px(Centred({left + col.w * (float(k / p.BrushRows()) + 0.5f),
                                            upper.top - col.Reach() - col.pitch * float(k % p.BrushRows())},
                                           col.w, col.CellH()));
    l.brushTray = Px(RectF{left - 1, upper.bottom, p.BrushWidth() + 1 + p.margin, upper.Height()});
    l.brushSide = u.Px(col.Pot() / kLoweredScale);
  }
  // The buttons and the badge down columns at the left edge, or in rows along the bottom.
  void Buttons() {
    const float b = p.buttonSide;
    const int per = p.PerLine();
    for (int i = 0; i < kGroupItems; ++i) {
      const float along = float(i % per) + 0.5f, across = float(i / per) + 0.5f;
      eng::Vec2 c;
      if (p.bottomRows) {
        const float pitch = (u.WidthDp() - 2 * p.margin) / float(per);
        c = {p.margin + pitch * along, band.bottom + p.ButtonHeight() - p.ButtonPitch() * across};
      } else {
        c = {p.margin + p.ButtonPitch() * across, band.top - band.Height() / float(per) * along};
      }
      const RectF r = Px(Centred(c, b, b));
      if (kGroupOrder[i] == kBadge) l.badge = r;
      else l.buttons[size_t(kGroupOrder[i])] = r;
    }
    const RectF tray = p.bottomRows ? RectF{0, band.bottom, u.WidthDp(), p.ButtonHeight()}
                                    : RectF{0, band.bottom, p.ButtonWidth() + p.margin, band.Height()};
    l.buttonTray = Px(tray);
  }
};

void Place(const ui::Units& u, const Plan& p, Band band, Layout& l) {
  Placer at{u, p, band, l};
  at.Brushes();
  at.Buttons();
  // The picture centred in the room the controls leave.
  const Band upper = p.Upper(band);
  const float left = p.margin + p.ButtonWidth() + kGapDp + p.rim;
  const float right = u.WidthDp() - p.margin - p.BrushWidth() - kGapDp - p.rim;
  const float bottom = upper.bottom + p.rim + (p.bottomRows ? kGapDp : 0), top = upper.top - p.rim;
  const float w = p.pictureScale * kPictureWorld.x, h = p.pictureScale * kPictureWorld.y;
  const RectF picture{left + (right - left - w) / 2, bottom + (top - bottom - h) / 2, w, h};
  SnapPicture(u, at.Px(picture), p.rim, l);
  l.buttonsUnderPicture = p.bottomRows;
}

// A short, wide screen: the buttons in one row along the bottom, under the picture
// and as far under the brushes as they must reach; the brush columns they reach
// stop above them, the others take the whole height, and the badge sits in a short
// column under its brushes. Everything at its least size; nothing when it does not fit.
struct RowUnder {
  ui::Units u;
  Band band;
  float margin;
  int columns;
  float rim = 0;
  BrushColumn col;
  float rowTop = 0, rowRight = 0, blockLeft = 0;
  std::array<int, 5> rows{};

  static constexpr float kLeastBadge = ui::kMinTargetDp * 0.6f;
  float CentreX(int c) const { return blockLeft + col.w * (float(c) + 0.5f); }
  bool Short(int c) const { return blockLeft + col.w * float(c) < rowRight; }
  int RowsIn(float height) const {
    return height < 2 * col.Reach() ? 0 : int((height - 2 * col.Reach()) / col.pitch) + 1;
  }
  // Above the row: the first column leaves room for the badge under its brushes.
  float ShortHeight() const { return band.top - rowTop - kGapDp; }

  bool Fit() {
    rim = PaperBorder(band);
    col = TightColumn(ui::kMinTargetDp, kBrushStepAside * (band.Height() - 2 * rim) / kPictureWorld.y);
    const float buttonPitch = ui::kMinTargetDp + kGapDp;
    rowTop = band.bottom + buttonPitch;
    rowRight = margin + buttonPitch * float(kButtonCount);
    blockLeft = u.WidthDp() - margin - col.w * float(columns);
    int held = 0;
    for (int c = 0; c < columns; ++c) {
      const float height = !Short(c) ? band.Height() : ShortHeight() - (c == 0 ? kLeastBadge + 3 * kGapDp : 0);
      held += rows[size_t(c)] = RowsIn(height);
    }
    return rowRight <= u.WidthDp() - margin && held >= 14 && Short(0) && BadgeSide() >= kLeastBadge && col.Fits();
  }
  // Under the lowest pot of the first column, raised or stepped aside.
  float BadgeTop() const { return band.top - 2 * col.Reach() - col.pitch * float(std::max(0, rows[0] - 1)); }
  // The room under the first column's brushes, above the row.
  float BadgeSide() const { return std::min(BadgeTop() - (rowTop + kGapDp) - 2 * kGapDp, col.w); }
  eng::RectF PictureRoom() const {
    const float l = margin + rim, r = blockLeft - kGapDp - rim, b = rowTop + kGapDp + rim, t = band.top - rim;
    return {l, b, r - l, t - b};
  }
  float Scale() const {
    const eng::RectF room = PictureRoom();
    return std::min(room.w / kPictureWorld.x, room.h / kPictureWorld.y);
  }
};

RectF Px(const ui::Units& u, RectF r) { return {u.Px(r.x), u.Px(r.y), u.Px(r.w), u.Px(r.h)}; }

void PlaceRowUnder(const RowUnder& g, Layout& l) {
  const ui::Units& u = g.u;
  int k = 0;
  for (int c = 0; c < g.columns && k < 14; ++c)
    for (int r = 0; r < g.rows[size_t(c)] && k < 14; ++r, ++k)
      l.brushCells[size_t(k)] = Px(u, Centred({g.CentreX(c), g.band.top - g.col.Reach() - g.col.pitch * float(r)},
                                              g.col.w, g.col.CellH()));
  l.brushSide = u.Px(g.col.Pot() / kLoweredScale);
  // The brush tray stands on the buttons' tray, which runs the whole width under both.
  l.brushTray = Px(u, RectF{g.blockLeft - 1, g.rowTop, u.WidthDp() - g.blockLeft + 1, g.band.top - g.rowTop});
  const float b = ui::kMinTargetDp, pitch = b + kGapDp;
  int along = 0;
  for (int item : kGroupOrder)
    if (item != kBadge) l.buttons[size_t(item)] = Px(u, Centred({g.margin + pitch * (float(along++) + 0.5f), g.band.bottom + pitch / 2}, b, b));
  l.buttonTray = Px(u, RectF{0, g.band.bottom, u.WidthDp(), pitch});
  const float badge = g.BadgeSide();
  l.badge = Px(u, Centred({g.CentreX(0), (g.BadgeTop() + g.rowTop + kGapDp) / 2}, badge, badge));
  const eng::RectF room = g.PictureRoom();
  const float w = g.Scale() * kPictureWorld.x, h = g.Scale() * kPictureWorld.y;
  const RectF picture{room.x + (room.w - w) / 2, room.y + (room.h - h) / 2, w, h};
  SnapPicture(u, Px(u, picture), g.rim, l);
  l.buttonsUnderPicture = true;
}

}  // namespace

Layout Compute(const ui::Units& u) {
  Layout l;
  const float margin = std::clamp((u.HeightDp() - 300) * 0.02f, 1.5f, 8.f);
  const Band band{ui::StripDp(u) + margin, u.HeightDp() - margin};
  Plan plan = Choose(u, band, margin);
  if (!plan.ok) {  // a screen too small for any: still a layout
    plan = Try(u, band, margin, false, 3, 2);
    plan.pictureScale = std::max(plan.pictureScale, 1.f / kPictureWorld.x);
  }
  RowUnder best{u, band, margin, 0};
  for (int columns = 2; columns <= 5; ++columns)
    if (RowUnder g{u, band, margin, columns}; g.Fit() && g.Scale() > (best.columns ? best.Scale() : 0)) best = g;
  // The row under the picture has the least cells: it only wins where no arrangement is roomy.
  const float planArea = plan.ok ? plan.Area() : 0;
  if (best.columns && !plan.roomy && best.Scale() * best.Scale() * kPictureWorld.x * kPictureWorld.y > planArea * 1.01f)
    PlaceRowUnder(best, l);
  else
    Place(u, plan, band, l);
  const float k = l.picture.h / kPictureWorld.y;  // pixels per world unit
  l.orthographicSize = float(u.height) / 2 / k;
  const float cx = l.picture.x + l.picture.w / 2, cy = l.picture.y + l.picture.h / 2;
  l.cameraPosition = {-(cx - float(u.width) / 2) / k, -(cy - float(u.height) / 2) / k, -10};
  return l;
}

PaperEdge PaperEdgeFor(const Layout& l, const ui::Units& u) {
  const float b = l.picture.x - l.paper.x;
  PaperEdge e;
  e.rim = std::max(0.f, std::min(u.Px(4), b - 1));
  // The picture's corner lies a pixel inside the rim's inner curve: (r - b) * sqrt 2 <= r - rim - 1.
  const float root2 = std::sqrt(2.f);
  e.radius = std::min(u.Px(14), std::max(b, (b * root2 - e.rim - 1) / (root2 - 1)));
  return e;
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

#include "painting/PaintingLayout.h"

#include <algorithm>
#include <cmath>

namespace painting_layout {

namespace {

using eng::RectF;

// In dp.
constexpr float kMaxButtonDp = 72;
constexpr float kMaxBrushShownDp = 56;
constexpr float kGapDp = 2;
constexpr float kMinBrushShownDp = 44;
// A raised brush grows by (1.5 - 1.2) / 2 of its side each way: the columns leave that.
constexpr float kBrushColumnPitch = kRaisedScale / 2 + kLoweredScale / 2 + 0.01f;
// The buttons and the badge, down the columns or along the rows: redraw near the
// start and reset last, never side by side in any arrangement, so a child reaching
// for one does not wipe the picture with the other.
constexpr int kGroupItems = kButtonCount + 1;
constexpr int kBadge = kButtonCount;
constexpr int kGroupOrder[kGroupItems] = {kBack, kRedraw, kHome, kSound, kUndo, kRedo, kFill, kBadge, kReset};

struct Band {
  float bottom, top;
  float Height() const { return top - bottom; }
};

RectF Centred(eng::Vec2 c, float w, float h) { return {c.x - w / 2, c.y - h / 2, w, h}; }

// One way to arrange the controls, in dp: the buttons (and the badge) in columns at
// the left, or in rows along the bottom under the picture and the brushes; the
// brushes in columns at the right.
struct Plan {
  bool bottomRows = false;
  int brushColumns = 1, lines = 1;  // lines: the buttons' columns, or their rows along the bottom
  float margin = 0, rim = 0, step = 0;
  float brushSide = kMinBrushShownDp / kLoweredScale, buttonSide = ui::kMinTargetDp;
  float pictureScale = 0;  // dp per world unit
  bool ok = false;
  int BrushRows() const { return (14 + brushColumns - 1) / brushColumns; }
  int PerLine() const { return (kGroupItems + lines - 1) / lines; }
  float BrushPitchX() const { return brushSide * kBrushColumnPitch; }
  // A raised brush grows past its column's edge by this much; the width leaves it.
  float BrushOverhang() const { return brushSide * (kRaisedScale - kLoweredScale) / 2; }
  float BrushWidth() const { return BrushPitchX() * float(brushColumns) + 2 * BrushOverhang(); }
  // Above the first row and below the last: room for a raised brush and a stepped neighbour.
  float BrushInset() const { return std::max(step, kMaxBrushShownDp / kLoweredScale * (kRaisedScale - kLoweredScale) / 2); }
  float ButtonPitch() const { return buttonSide + kGapDp; }
  float ButtonWidth() const { return bottomRows ? 0 : ButtonPitch() * float(lines); }
  float ButtonHeight() const { return bottomRows ? ButtonPitch() * float(lines) : 0; }
  Band Upper(Band b) const { return {b.bottom + ButtonHeight(), b.top}; }  // where the picture and the brushes go
  float Area() const { return pictureScale * pictureScale * kPictureWorld.x * kPictureWorld.y; }
};

// The most a brush can be for rows of `pitch`, room left for a raised brush and for
// its neighbours stepping `step` along the column: so no brush ever touches another.
float BrushSideFor(float pitch, float step) {
  return std::min({(pitch - step) / kLoweredScale, (pitch + step) / ((kRaisedScale + kLoweredScale) / 2),
                   kMaxBrushShownDp / kLoweredScale});
}

float BrushMost(const Plan& p, Band band) {
  return BrushSideFor((p.Upper(band).Height() - 2 * p.BrushInset()) / float(p.BrushRows()), p.step);
}

float ButtonMost(const ui::Units& u, const Plan& p, Band band) {
  const float room = p.bottomRows ? (u.WidthDp() - 2 * p.margin) / float(p.PerLine())
                                  : band.Height() / float(p.PerLine());
  return std::min(kMaxButtonDp, room - kGapDp);
}

float RoomWidth(const ui::Units& u, const Plan& p) {
  return u.WidthDp() - 2 * p.margin - 2 * kGapDp - p.BrushWidth() - p.ButtonWidth() - 2 * p.rim;
}

// Every control at its least; Grow hands out what the picture leaves.
Plan Try(const ui::Units& u, Band band, float margin, bool bottomRows, int brushColumns, int lines) {
  Plan p;
  p.margin = margin;
  p.bottomRows = bottomRows;
  p.brushColumns = brushColumns;
  p.lines = lines;
  p.rim = std::clamp(band.Height() * 0.02f - 3.5f, 2.5f, 10.f);
  // The picture is at most as tall as the band: that bounds how far a brush steps aside.
  p.step = kBrushStepAside * (band.Height() - 2 * p.rim) / kPictureWorld.y;
  if (BrushMost(p, band) < p.brushSide || ButtonMost(u, p, band) < p.buttonSide) return p;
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
    const float each = std::max(0.f, spare()) / ((kBrushColumnPitch + kRaisedScale - kLoweredScale) * float(p.brushColumns) +
                                                 (p.bottomRows ? 0.f : float(p.lines)));
    p.brushSide = std::min(brushMost, p.brushSide + each);
    if (!p.bottomRows) p.buttonSide = std::min(buttonMost, p.buttonSide + each);
  }
}

bool Better(const Plan& a, const Plan& b) {
  if (!b.ok) return a.ok;
  if (!a.ok) return false;
  if (std::abs(a.Area() - b.Area()) > 0.01f * b.Area()) return a.Area() > b.Area();
  return std::min(a.brushSide * kLoweredScale, a.buttonSide) > std::min(b.brushSide * kLoweredScale, b.buttonSide);
}

Plan Choose(const ui::Units& u, Band band, float margin) {
  Plan best;
  for (bool bottomRows : {false, true})
    for (int brushColumns = 1; brushColumns <= 5; ++brushColumns)
      for (int lines = 1; lines <= 3; ++lines)
        if (Plan p = Try(u, band, margin, bottomRows, brushColumns, lines); p.ok) {
          Grow(u, band, p);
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
  eng::Vec2 Px(eng::Vec2 v) const { return {u.Px(v.x), u.Px(v.y)}; }

  // Fourteen brushes in columns at the right edge, numbered down each column, so a
  // raised brush's neighbours step aside along it.
  void Brushes() {
    const Band upper = p.Upper(band);
    const float left = u.WidthDp() - p.margin - p.BrushWidth(), inset = p.BrushInset();
    const float pitch = (upper.Height() - 2 * inset) / float(p.BrushRows());
    for (int k = 0; k < 14; ++k)
      l.brushCentres[size_t(k)] = Px(eng::Vec2{left + p.BrushOverhang() + p.BrushPitchX() * (float(k / p.BrushRows()) + 0.5f),
                                               upper.top - inset - pitch * (float(k % p.BrushRows()) + 0.5f)});
    l.brushTray = Px(RectF{left - 1, upper.bottom, p.BrushWidth() + 1 + p.margin, upper.Height()});
    l.brushSide = u.Px(p.brushSide);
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
  l.picture = at.Px(picture);
  l.paper = at.Px(RectF{picture.x - p.rim, picture.y - p.rim, w + 2 * p.rim, h + 2 * p.rim});
  l.buttonsUnderPicture = p.bottomRows;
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
  Place(u, plan, band, l);
  const float k = l.picture.h / kPictureWorld.y;  // pixels per world unit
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

#pragma once
// Traces for the tracing check's tables, made from the game's own stroke models in
// the letter picture's frame: a child's trace of a character (with its wobble, its
// offset, its short ends, in any order and direction), and the kinds of drawing
// that are not tracing (dabs, taps, colouring, scribbles). A path is dense; the
// finger turns it into the points the scene records, one a frame at a given speed
// in screen pixels, held inside the stroke region as the scene holds them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <span>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "tracing/SceneLayout.h"
#include "tracing/StrokeGuide.h"
#include "tracing/StrokeModels.h"
#include "ui/Units.h"

namespace tables {

using guide::CharacterModel;
using guide::ModelPoint;
using Path = std::vector<ModelPoint>;
using Drawing = std::vector<Path>;

constexpr float kPi = 3.14159265f;

// A small seeded generator: the same run every time, printed on failure.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : s_(seed * 2654435761u + 1) {}
  static Rng For(const std::string& name) { return Rng(std::hash<std::string>{}(name)); }
  float Next() {  // 0 to 1
    s_ = s_ * 6364136223846793005ull + 1442695040888963407ull;
    return float(s_ >> 40) / float(1u << 24);
  }
  float In(float a, float b) { return a + (b - a) * Next(); }

 private:
  std::uint64_t s_;
};

// A screen as the tracing scene lays it out: the letter picture's square and the
// region a stroke's points are held in, in screen pixels.
struct Board {
  std::string name;
  eng::RectF square, region;
};

inline Board BoardFor(int w, int h, float dpi, bool phone) {
  const ui::Units u{dpi, w, h, phone};
  const tracing_layout::SceneLayout l = tracing_layout::LayOut(u);
  return {std::to_string(w) + "x" + std::to_string(h) + (phone ? "" : "-desktop") + "@" + std::to_string(int(dpi)),
          guide::PictureSquare(l.letter), tracing_layout::StrokeRegion(l.drawArea)};
}

// The six screens of the reference pictures, phones at their usual density, and two
// at another density.
inline std::vector<Board> Boards() {
  return {BoardFor(480, 320, 160, true),   BoardFor(854, 480, 240, true),   BoardFor(1280, 720, 320, true),
          BoardFor(1920, 1080, 480, true), BoardFor(2560, 1600, 320, true), BoardFor(1024, 768, 160, true),
          BoardFor(1280, 720, 160, false), BoardFor(1920, 1080, 320, true)};
}

// The stroke region in the picture's frame (y downwards).
inline eng::RectF RegionInPicture(const Board& b) {
  const ModelPoint lo = guide::ToPicture(b.square, {b.region.x, b.region.Top()});
  const ModelPoint hi = guide::ToPicture(b.square, {b.region.Right(), b.region.y});
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The points the scene records for a finger moving along `path` at `speedPx` pixels
// a frame: the first where it goes down, then one a frame, the last where it lifts;
// each held inside the stroke region, as the scene does, and read back in the
// picture's frame.
inline Path Finger(const Board& b, const Path& path, float speedPx) {
  auto record = [&](ModelPoint p) {
    eng::Vec2 s = guide::FromPicture(b.square, p);
    s.x = std::clamp(s.x, b.region.x, b.region.Right());
    s.y = std::clamp(s.y, b.region.y, b.region.Top());
    return guide::ToPicture(b.square, s);
  };
  Path out;
  if (path.empty()) return out;
  out.push_back(record(path[0]));
  const float step = speedPx / b.square.w;
  float left = step;
  for (size_t i = 1; i < path.size(); ++i) {
    ModelPoint a = path[i - 1];
    const ModelPoint c = path[i];
    float len = std::hypot(c.x - a.x, c.y - a.y);
    while (len >= left) {
      a = {a.x + (c.x - a.x) * left / len, a.y + (c.y - a.y) * left / len};
      out.push_back(record(a));
      len -= left;
      left = step;
    }
    left -= len;
  }
  if (path.size() > 1) out.push_back(record(path.back()));
  // A finger held still adds nothing: no point twice in a row.
  out.erase(std::unique(out.begin(), out.end(), [](ModelPoint p, ModelPoint q) { return p.x == q.x && p.y == q.y; }),
            out.end());
  return out;
}

inline Drawing Fingers(const Board& b, const Drawing& d, float speedPx) {
  Drawing out;
  for (const Path& p : d) out.push_back(Finger(b, p, speedPx));
  return out;
}

// ---- tracing ----

// How a child's trace strays from the model, in glyph stroke widths.
struct Deviation {
  float offset = 0;     // the whole trace moved to one side by this much
  float wobble = 0;     // and wandering across the stroke by up to this much
  float shortEnds = 0;  // each stroke stopping this short at both ends
  bool backwards = false;
  enum Order { Written, Reversed, Shuffled } order = Written;
};

// A stroke shorter than a stroke width is a dot: the child dabs it.
inline bool IsDot(const CharacterModel& m, std::span<const ModelPoint> stroke) {
  return guide::StrokeLength(stroke) < m.strokeWidth;
}

inline Drawing ChildTrace(const CharacterModel& m, const Deviation& d, Rng& rng) {
  const float w = m.strokeWidth;
  const float angle = rng.In(0, 2 * kPi);
  const ModelPoint shift{d.offset * w * std::cos(angle), d.offset * w * std::sin(angle)};
  std::vector<size_t> order(m.strokes.size());
  std::iota(order.begin(), order.end(), 0);
  if (d.order == Deviation::Reversed) std::reverse(order.begin(), order.end());
  if (d.order == Deviation::Shuffled)
    for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[size_t(rng.Next() * float(i)) % i]);
  Drawing out;
  for (size_t s : order) {
    std::span<const ModelPoint> stroke = m.strokes[s];
    const float length = guide::StrokeLength(stroke);
    if (IsDot(m, stroke)) {
      const ModelPoint c = guide::PointAlong(stroke, length / 2);
      out.push_back({{c.x + shift.x, c.y + shift.y}});
      continue;
    }
    // A slow wander across the stroke, a wavelength of about three stroke widths.
    const float phase = rng.In(0, 2 * kPi), wavelength = rng.In(0.3f, 0.4f);
    const float trim = std::min(d.shortEnds * w, 0.25f * length);
    Path path;
    for (float t = trim;; t += 0.002f) {
      const float at = std::min(t, length - trim);
      const ModelPoint p = guide::PointAlong(stroke, at);
      // The hand wanders across the stroke's general direction here, so the line
      // stays whole where the stroke turns a corner.
      const ModelPoint a = guide::PointAlong(stroke, at - 0.03f), b = guide::PointAlong(stroke, at + 0.03f);
      const float span = std::max(1e-6f, std::hypot(b.x - a.x, b.y - a.y));
      const ModelPoint dir{(b.x - a.x) / span, (b.y - a.y) / span};
      const float across = d.wobble * w * std::sin(2 * kPi * at / wavelength + phase);
      path.push_back({p.x - dir.y * across + shift.x, p.y + dir.x * across + shift.y});
      if (at >= length - trim) break;
    }
    const bool backwards = d.backwards != (d.order == Deviation::Shuffled && rng.Next() < 0.5f);
    if (backwards) std::reverse(path.begin(), path.end());
    out.push_back(std::move(path));
  }
  return out;
}

// ---- not tracing ----

inline eng::RectF GlyphBox(const CharacterModel& m) {
  float x0 = 1, y0 = 1, x1 = 0, y1 = 0;
  for (auto stroke : m.strokes)
    for (ModelPoint p : stroke)
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  const float g = m.strokeWidth / 2;
  return {x0 - g, y0 - g, x1 - x0 + 2 * g, y1 - y0 + 2 * g};
}

inline Drawing DabGrid(eng::RectF r, float spacing) {
  Drawing out;
  for (float y = r.y + spacing / 2; y < r.y + r.h; y += spacing)
    for (float x = r.x + spacing / 2; x < r.x + r.w; x += spacing) out.push_back({{x, y}});
  return out;
}

inline Drawing Taps(eng::RectF r, int n, Rng& rng) {
  Drawing out;
  for (int i = 0; i < n; ++i) out.push_back({{rng.In(r.x, r.x + r.w), rng.In(r.y, r.y + r.h)}});
  return out;
}

// Back and forth across a rectangle, rows `spacing` apart, in one stroke: colouring.
inline Path ZigZag(eng::RectF r, float spacing, bool vertical) {
  Path out;
  const float across = vertical ? r.w : r.h;
  int row = 0;
  for (float t = 0; t <= across + 1e-4f; t += spacing, ++row) {
    const bool flip = row % 2;
    if (vertical) {
      out.push_back({r.x + t, flip ? r.y + r.h : r.y});
      out.push_back({r.x + t, flip ? r.y : r.y + r.h});
    } else {
      out.push_back({flip ? r.x + r.w : r.x, r.y + t});
      out.push_back({flip ? r.x : r.x + r.w, r.y + t});
    }
  }
  return out;
}

// A wandering scribble inside a rectangle: `strokes` strokes of `length` each. A
// scribble goes on and on: each stroke is a few times the letter's length.
inline Drawing Scribble(eng::RectF r, int strokes, float length, Rng& rng) {
  Drawing out;
  for (int s = 0; s < strokes; ++s) {
    Path p{{rng.In(r.x, r.x + r.w), rng.In(r.y, r.y + r.h)}};
    float heading = rng.In(0, 2 * kPi);
    for (float d = 0; d < length; d += 0.01f) {
      heading += rng.In(-0.5f, 0.5f);
      ModelPoint n{p.back().x + 0.01f * std::cos(heading), p.back().y + 0.01f * std::sin(heading)};
      if (n.x < r.x || n.x > r.x + r.w) heading = kPi - heading, n.x = p.back().x;
      if (n.y < r.y || n.y > r.y + r.h) heading = -heading, n.y = p.back().y;
      p.push_back(n);
    }
    out.push_back(std::move(p));
  }
  return out;
}

// Along every model stroke: dabs, loops, or a zig-zag across the stroke.
enum class Along { Dabs, Loops, Across };
inline Drawing AlongTheLetter(const CharacterModel& m, Along how) {
  Drawing out;
  const float w = m.strokeWidth;
  for (auto stroke : m.strokes) {
    const float length = guide::StrokeLength(stroke);
    Path path;
    for (float t = 0; t <= length; t += how == Along::Dabs ? 0.03f : 0.003f) {
      ModelPoint dir;
      const ModelPoint p = guide::PointAlong(stroke, t, &dir);
      if (how == Along::Dabs) {
        out.push_back({p});
        continue;
      }
      ModelPoint q = p;
      if (how == Along::Loops) {  // loops of a stroke width, one every stroke width along
        const float a = 2 * kPi * t / w;
        q = {p.x + 0.5f * w * std::cos(a), p.y + 0.5f * w * std::sin(a)};
      } else {  // across the stroke and back, every half stroke width along
        const float across = 0.6f * w * std::sin(2 * kPi * t / (0.5f * w));
        q = {p.x - dir.y * across, p.y + dir.x * across};
      }
      path.push_back(q);
    }
    if (!path.empty()) out.push_back(std::move(path));
  }
  return out;
}

}  // namespace tables

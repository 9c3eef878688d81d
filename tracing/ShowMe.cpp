/*
 * Plays a timed demonstration of a character's strokes from a single clock. Update advances that
 * clock, and At turns it into a stroke and a distance along it; both the star's position and the
 * drawn trail come from At, so they agree within a frame. No trail is stored: DrawUi rebuilds it
 * each time.
 */
#include "tracing/ShowMe.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/LineMesh.h"
#include "tracing/GuideMarks.h"
#include "tracing/StrokeGuide.h"
#include "ui/UiKit.h"

namespace guide {

float ShowMe::StrokeSeconds(float length) { return std::clamp(0.45f + length * 1.2f, 0.7f, 1.4f); }

// Must add up the same spans At walks through. The gap also follows the last stroke, so the star
// rests there for kGap + kLinger, 0.8 s.
float ShowMe::TotalSeconds(const CharacterModel& model) {
  float total = kLeadIn + kLinger;
  for (auto stroke : model.strokes) total += StrokeSeconds(StrokeLength(stroke)) + kGap;
  return total;
}

ShowMe::Where ShowMe::At(float t) const {
  Where w;
  if (!model_) return w;
  t -= kLeadIn;
  // Takes each stroke's time and gap off t until the remainder falls inside one. With two strokes
  // of length 0.5 (1.05 s each), t = 2 leaves 0.25 s into the second, so along is about 0.12.
  for (size_t i = 0; i < model_->strokes.size(); ++i) {
    const float length = StrokeLength(model_->strokes[i]), seconds = StrokeSeconds(length);
    w = {i, 0, t >= 0};
    if (t < seconds) {
      w.along = length * std::clamp(t / seconds, 0.f, 1.f);
      return w;
    }
    t -= seconds;
    w.along = length;
    if (t < kGap) return w;
    t -= kGap;
  }
  return w;
}

void ShowMe::Update() {
  if (!model_) model_ = ModelFor(character);
  if (!model_) {
    engine().world().Destroy(objectId());
    return;
  }
  time_ += engine().deltaTime();
  if (time_ >= TotalSeconds(*model_)) {
    engine().log().Line("ShowMe: demonstration over");  // the board is still from here on
    engine().world().Destroy(objectId());
    return;
  }
  const Where w = At(time_);
  // The last test keeps a chime from sounding late, in the gap, if a long frame skipped the whole
  // stroke.
  if (w.started && w.stroke >= chimed_ && w.along < StrokeLength(model_->strokes[w.stroke])) {
    chimed_ = w.stroke + 1;
    if (auto* audio = gameObject().Get<eng::AudioSource>()) audio->Play();
  }
  if (eng::GameObject* s = engine().world().Get(star)) {
    const ModelPoint p = PointAlong(model_->strokes[w.stroke], w.along);
    // The frame is the letter's rectangle; the picture is the square inside it.
    const eng::Vec2 size = gameObject().RectSize();
    const float side = std::min(size.x, size.y);
    // Anchors are fractions of the whole rectangle with y upwards, hence the flipped y. In a 400 x
    // 200 rectangle, p.x = 0 gives 0.25.
    const eng::Vec2 anchor{0.5f + (p.x - 0.5f) * side / std::max(1.f, size.x),
                           0.5f + (0.5f - p.y) * side / std::max(1.f, size.y)};
    ui::ApplyPlace(*s, ui::At(anchor, {0, 0}, {side * 0.16f, side * 0.16f}));
  }
}

void ShowMe::DrawUi(eng::DrawContext& ctx, eng::RectF screen) {
  if (!model_) return;
  const eng::RectF square = PictureSquare(screen);
  const Where w = At(time_);
  std::vector<eng::Vertex> mesh;
  const float width = std::max(4.f, square.w * 0.045f);
  for (size_t i = 0; i <= w.stroke && i < model_->strokes.size(); ++i) {
    std::span<const ModelPoint> stroke = model_->strokes[i];
    const float upTo = i < w.stroke ? StrokeLength(stroke) : (w.started ? w.along : 0);
    std::vector<eng::Vec2> trail;
    for (float d = 0; d < upTo; d += 0.01f) trail.push_back(FromPicture(square, PointAlong(stroke, d)));
    // The exact end, which the 0.01 steps stop short of; before a stroke starts it is the only
    // point, so no line is built.
    trail.push_back(FromPicture(square, PointAlong(stroke, upTo)));
    eng::Color c = StrokeColour(i);
    c.a = 0.55f;
    if (trail.size() > 1) eng::BuildThickPolyline(trail, width, c, c, mesh);
  }
  if (!mesh.empty()) ctx.renderer.DrawTriangles(mesh, 0);
}

}  // namespace guide

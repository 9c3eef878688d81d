#pragma once
// The demonstration: a star draws each stroke of the character in writing order,
// about one a second, leaving a soft trail in the stroke's colour, with a chime as
// each stroke starts. It lives on its own object ("ShowMe", over the letter
// picture), with its own sound source, and leaves no stroke behind: when it has
// drawn the last stroke, or when it is stopped, its object goes.
#include "engine/Graphic.h"
#include "engine/Handle.h"
#include "tracing/StrokeModels.h"

namespace guide {

class ShowMe : public eng::Graphic {
  CC_COMPONENT(ShowMe)
 public:
  static constexpr float kLeadIn = 0.4f;   // the star waits on the first dot
  static constexpr float kGap = 0.3f;      // between strokes
  static constexpr float kLinger = 0.5f;   // after the last stroke

  ShowMe() { raycastTarget = false; }
  char16_t character = 0;
  eng::ObjectId star;  // the star picture it moves

  // How long one stroke takes: about a second, a little longer for long ones.
  static float StrokeSeconds(float length);
  // The whole demonstration of `model`, in seconds.
  static float TotalSeconds(const CharacterModel& model);

  void Update() override;
  void DrawUi(eng::DrawContext& ctx, eng::RectF screen) override;
  void HashDrawState(eng::DrawHash& h) const override { h.always = true; }
  CC_HANDLES(star)

 private:
  // Where the star is now: the stroke it draws and how far along it is.
  struct Where {
    size_t stroke = 0;
    float along = 0;
    bool started = false;  // the current stroke has begun
  };
  Where At(float t) const;
  const CharacterModel* model_ = nullptr;
  float time_ = 0;
  size_t chimed_ = 0;  // strokes whose chime has played
};

}  // namespace guide

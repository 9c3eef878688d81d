/*
 * Runs a ring cue off a single clock, age_, which is negative while nothing shows. ShowAt places
 * the ring and sets the clock to zero; Update then advances it by frame time, derives size and
 * opacity from it, and hides the object at the end of life. MakeFullPageCue builds the hidden
 * object with the bottom-left anchor that ShowAt's positions rely on.
 */
#include "ui/FullPageCue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/Canvas.h"
#include "engine/UiImage.h"
#include "ui/UiKit.h"

namespace {

constexpr eng::Color kCueColour = eng::Rgb255(255, 120, 40);

// Screen pixels per unit of the canvas the object stands in.
float PixelsPerUnit(eng::Engine& e, const eng::GameObject& o) {
  const auto* canvas = e.world().GetComponent<eng::Canvas>(o.parent());
  const float k = canvas ? canvas->ScaleFactor() : 1.f;
  // Callers divide by this factor, so a zero or negative scale counts as 1.
  return k > 0 ? k : 1.f;
}

std::uint8_t Byte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

}  // namespace

void FullPageCue::ShowAt(eng::Vec2 screen) {
  eng::GameObject& o = gameObject();
  // On a canvas scaled by 2, a press at pixel (300, 200) lands at (150, 100) units.
  o.SetAnchoredPosition(screen * (1 / PixelsPerUnit(engine(), o)));
  o.SetLocalScale({0.6f, 0.6f, 1});
  if (auto* ring = o.Get<eng::UiImage>()) ring->color.a = 1;
  o.SetActive(true);
  age_ = 0;
}

void FullPageCue::Answer(eng::Vec2 screen, const std::string& page, const std::string& line) {
  ShowAt(screen);
  // The insert succeeds just once per page name, so repeated presses replay the ring without
  // repeating the line.
  if (said_.insert(page).second) engine().log().Line(line);
}

void FullPageCue::Update() {
  if (age_ < 0) return;
  age_ += engine().deltaTime();
  const float k = std::min(1.f, age_ / life);
  eng::GameObject& o = gameObject();
  if (k >= 1) {
    age_ = -1;
    o.SetActive(false);
    return;
  }
  // Halfway through, k = 0.5 gives scale 0.9 and opacity 0.75; squaring k keeps the ring strong
  // early and fades it faster late.
  const float scale = 0.6f + 0.6f * k;
  o.SetLocalScale({scale, scale, 1});
  if (auto* ring = o.Get<eng::UiImage>()) ring->color.a = 1 - k * k;
}

namespace ui {

eng::Sprite Ring(eng::Engine& e, int side, eng::Color color) {
  side = std::clamp(side, 8, 512);
  const std::string key = "ChosenRing/" + std::to_string(side) + "/" + std::to_string(Byte(color.r)) + "," +
                          std::to_string(Byte(color.g)) + "," + std::to_string(Byte(color.b));
  return e.resources().MakeSprite(key, side, side, [=] {
    eng::Image img{side, side, std::vector<std::uint8_t>(size_t(side) * size_t(side) * 4, 0)};
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        // 4 x 4 samples of the pixel, in the square's -1 to 1 coordinates.
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx) {
            const float u = (float(x) + (float(sx) + 0.5f) / 4) / float(side) * 2 - 1;
            const float v = 1 - (float(y) + (float(sy) + 0.5f) / 4) / float(side) * 2;
            const float r = std::sqrt(u * u + v * v);
            hits += r < 0.98f && r > 0.80f;
          }
        // The share of samples inside the band becomes the opacity: 4 of 16 give 0.25.
        const float a = float(hits) / 16;
        std::uint8_t* p = &img.rgba[(size_t(y) * size_t(side) + size_t(x)) * 4];
        p[0] = Byte(color.r), p[1] = Byte(color.g), p[2] = Byte(color.b), p[3] = Byte(a * color.a);
      }
    return img;
  });
}

eng::GameObject& MakeFullPageCue(eng::Engine& e, eng::ObjectId canvas, float sidePx) {
  auto& cue = e.world().CreateUI("FullPageCue", canvas);
  const float k = PixelsPerUnit(e, cue);
  ApplyPlace(cue, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {sidePx / k, sidePx / k}});
  auto& ring = cue.Add<eng::UiImage>();
  ring.sprite = Ring(e, int(sidePx), kCueColour);
  // The ring must not take touches meant for what lies under it.
  ring.raycastTarget = false;
  cue.Add<FullPageCue>();
  cue.SetActive(false);
  return cue;
}

}  // namespace ui

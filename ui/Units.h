#pragma once
// Layout units: sizes of controls come from the screen's density, not its pixels,
// so a button is as large under a child's finger on a phone as on a tablet.
#include "engine/Engine.h"
#include "engine/Math.h"

namespace ui {

// The smallest side of anything a child taps.
inline constexpr float kMinTargetDp = 44;

struct Units {
  float dpi = 160;
  int width = 0;   // screen, in pixels
  int height = 0;
  // Phones keep a strip at the bottom for the ad banner; the desktop shows no ads
  // and keeps none.
  bool bannerStrip = false;
  float Px(float dp) const { return dp * dpi / 160.0f; }
  float Dp(float px) const { return px * 160.0f / dpi; }
  float HeightDp() const { return Dp(float(height)); }
  float WidthDp() const { return Dp(float(width)); }
};

// The smallest screen the scenes are laid out for, in dp (the smallest phone, held
// sideways).
inline constexpr eng::Vec2 kSmallestScreenDp{480, 320};

// The density the layout uses: the screen's own, except on a screen smaller than
// the smallest phone (a tiny window on a dense display, or a dense phone's screen
// shrunk), where controls at their full size in dp would leave no room for the
// child's letter or picture. There the screen counts as that smallest phone, so
// every scene keeps its drawing area and controls shrink with the screen.
float LayoutDpi(float dpi, int width, int height);

// The engine's screen at its layout density; the strip is kept on the phone
// platforms only.
Units UnitsOf(const eng::Engine& e);
bool KeepsBannerStrip(eng::Platform p);

// A mobile smart banner's height by the screen's height in dp: 32 dp on screens up
// to 400 dp high, 50 dp up to 720 dp, 90 dp above.
float BannerStripDp(float screenHeightDp);
// The strip kept for the banner at the bottom of `u`: the smart banner's height on
// a phone, nothing on the desktop.
float StripDp(const Units& u);
float BannerStripPx(const Units& u);
// The screen less the banner strip, in screen pixels (bottom-left origin, y up).
eng::RectF AboveBanner(const Units& u);

}  // namespace ui

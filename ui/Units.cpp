/*
 * Turns screen size and density into layout units; UnitsOf gathers them, and the banner strip and
 * the area above it are worked out from the result.
 */
#include "ui/Units.h"

#include <algorithm>
#include <cmath>

namespace ui {

bool KeepsBannerStrip(eng::Platform p) { return p == eng::Platform::Android || p == eng::Platform::IPhonePlayer; }

float LayoutDpi(float dpi, int width, int height) {
  const float longSide = float(std::max(width, height)), shortSide = float(std::min(width, height));
  // Sorting the sides makes orientation irrelevant: 480 by 960 pixels gives 160 * min(2, 1.5) =
  // 240.
  const float densest = 160.0f * std::min(longSide / kSmallestScreenDp.x, shortSide / kSmallestScreenDp.y);
  // A zero side gives 0, which Dp would divide by, so dpi stands.
  return densest > 0 ? std::min(dpi, densest) : dpi;
}

Units UnitsOf(const eng::Engine& e) {
  return Units{LayoutDpi(e.dpi(), e.screenWidth(), e.screenHeight()), e.screenWidth(), e.screenHeight(),
               KeepsBannerStrip(e.platform())};
}

float BannerStripDp(float screenHeightDp) {
  if (screenHeightDp <= 400) return 32;
  if (screenHeightDp <= 720) return 50;
  return 90;
}

float StripDp(const Units& u) { return u.bannerStrip ? BannerStripDp(u.HeightDp()) : 0; }

// Rounds up to whole pixels: 50 dp at 161 dpi is 50.3, so 51.
float BannerStripPx(const Units& u) { return std::ceil(u.Px(StripDp(u))); }

eng::RectF AboveBanner(const Units& u) {
  float strip = BannerStripPx(u);
  return eng::RectF{0, strip, float(u.width), float(u.height) - strip};
}

}  // namespace ui

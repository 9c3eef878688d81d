#include "engine/WindowMemory.h"

#include <algorithm>
#include <utility>

namespace eng {
namespace {

constexpr const char* kWidthKey = "WindowWidth";
constexpr const char* kHeightKey = "WindowHeight";
constexpr const char* kFullscreenKey = "WindowFullscreen";
// Smaller than this a child cannot play; larger is no screen there is.
constexpr int kLeastWidth = 320, kLeastHeight = 240, kMostSide = 16384;
// What a desktop's window frame usually takes: the borders and the title bar.
constexpr int kFrameWidth = 16, kFrameHeight = 48;

bool Playable(int w, int h) { return w >= kLeastWidth && h >= kLeastHeight && w <= kMostSide && h <= kMostSide; }

}  // namespace

std::optional<WindowPlacement> RecallWindow(const SettingsStore& settings) {
  const int w = settings.GetInt(kWidthKey, 0), h = settings.GetInt(kHeightKey, 0);
  if (!Playable(w, h)) return std::nullopt;
  return WindowPlacement{w, h, settings.GetInt(kFullscreenKey, 0) == 1};
}

bool KeepWindow(SettingsStore& settings, const WindowPlacement& p) {
  if (!Playable(p.width, p.height)) return false;  // a window squeezed to nothing is not worth coming back to
  bool changed = false;
  for (auto [key, value] : {std::pair{kWidthKey, p.width}, {kHeightKey, p.height}, {kFullscreenKey, int(p.fullscreen)}}) {
    if (settings.HasKey(key) && settings.GetInt(key, value + 1) == value) continue;
    settings.SetInt(key, value);
    changed = true;
  }
  return changed;
}

WindowSize FitWindowSize(WindowSize wanted, WindowSize usable) {
  const int roomW = std::max(kLeastWidth, usable.width - kFrameWidth);
  const int roomH = std::max(kLeastHeight, usable.height - kFrameHeight);
  if (wanted.width <= roomW && wanted.height <= roomH) return wanted;
  const double scale = std::min(double(roomW) / wanted.width, double(roomH) / wanted.height);
  return {std::max(1, int(wanted.width * scale)), std::max(1, int(wanted.height * scale))};
}

}  // namespace eng

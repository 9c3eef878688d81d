#pragma once
// The window as the family left it. Its size (in the desktop's units) and whether it
// was fullscreen are kept in the settings store under "WindowWidth", "WindowHeight"
// and "WindowFullscreen", so the next start opens it the same way, shrunk to the
// screen it then opens on.
#include <optional>

#include "engine/Renderer.h"
#include "engine/SettingsStore.h"

namespace eng {

struct WindowSize {
  int width = 0;
  int height = 0;
};

// The window kept by an earlier run; nothing when none was, or when the kept size
// is too small to play in or not a size at all.
std::optional<WindowPlacement> RecallWindow(const SettingsStore& settings);
// Keeps the window's placement; true when the store changed (only when it differs).
bool KeepWindow(SettingsStore& settings, const WindowPlacement& placement);

// `wanted` shrunk, keeping its shape, to fit a usable area of `usable`, with room
// left for the window's frame and title bar; a size that fits stays as it is.
WindowSize FitWindowSize(WindowSize wanted, WindowSize usable);

}  // namespace eng

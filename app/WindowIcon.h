#pragma once
// The window's icon (the desktop entry's icon), as PNG bytes built into the game.
#include <cstdint>
#include <span>

std::span<const std::uint8_t> WindowIconPng();

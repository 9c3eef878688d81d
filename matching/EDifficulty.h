#pragma once
#include <cstdint>

// How large the board is: 2 x 3, 3 x 4 or 4 x 5 cards.
enum EDifficulty : std::int32_t { ED_EASY = 0, ED_MEDIUM = 1, ED_HARD = 2 };

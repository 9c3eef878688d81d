#pragma once
#include <cstdint>

// A card's place in play: face down, face up waiting for its partner, found.
enum ECardState : std::int32_t { ECS_CLOSED = 0, ECS_OPEN = 1, ECS_MATCHED = 2 };

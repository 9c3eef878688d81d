#pragma once
#include "matching/ECardState.h"
#include "matching/ECardType.h"

// One cell of the board model.
struct SCard {
  ECardType eType = ECT_INVALID;
  ECardState eState = ECS_CLOSED;
};

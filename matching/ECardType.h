#pragma once
#include <cstdint>

// The picture on a card; ECT_INVALID is no picture and shows the card back.
enum ECardType : std::int32_t {
  ECT_INVALID = 0,
  ECT_ONE = 1,
  ECT_TWO = 2,
  ECT_THREE = 3,
  ECT_FOUR = 4,
  ECT_FIVE = 5,
  ECT_SIX = 6,
  ECT_SEVEN = 7,
  ECT_EIGHT = 8,
  ECT_NINE = 9,
  ECT_TEN = 10,
  ECT_ELEVEN = 11,
  ECT_TWELVE = 12,
};

inline constexpr int kCardTypeCount = 12;  // ECT_ONE .. ECT_TWELVE

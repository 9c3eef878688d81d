#pragma once
// The results screen's texts, from the game's totals. Pure functions, so a
// table of games tests them.
#include <string>

namespace matching {

// "{0}": the integer in decimal.
std::string FormatCount(int value);
// "{0:00.00}%" of pairs / attempts x 100 in 32-bit floats: at least two integer
// digits, two decimals, half away from zero ("15.63%" for 10 of 64). No attempts
// gives "00.00%", never a division by zero. `decimal` separates the decimals
// (a comma in most languages but English).
std::string FormatAccuracy(int pairs, int attempts, char decimal = '.');
// "{0:00}:{1:00}" of whole minutes and seconds; minutes grow past two digits.
std::string FormatTotalTime(double seconds);

}  // namespace matching

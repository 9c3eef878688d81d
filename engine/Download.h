#pragma once
// Hands a file to the person using the game the way the platform does it: in a
// browser page, as a download. False where there is no such way (a window, which
// writes into a folder instead) or when the page refuses it.
#include <cstdint>
#include <span>
#include <string>

namespace eng {

bool OfferDownload(const std::string& name, std::span<const std::uint8_t> bytes);

}  // namespace eng

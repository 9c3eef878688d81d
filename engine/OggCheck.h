#pragma once
// Whether an Ogg file ends as a finished stream: its last page is whole and marks
// the end of the stream. A file cut short (a failed copy or download) still
// decodes up to the cut, so without this check it would play short in silence.
#include <cstdint>
#include <span>

namespace eng {

// `tail` is the end of the file (the last 64 KiB are enough: a page is smaller).
bool OggEndsComplete(std::span<const std::uint8_t> tail);

}  // namespace eng

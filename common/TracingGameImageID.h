#pragma once
// The tracing items and what each stands for. Every scene that keys data by a
// tracing item (the menu, the tracing scene, its stroke files) reads this table.
#include <cstdint>
#include <string>

// The tracing items: letters A to Z, then the digits 1 to 10.
enum TracingGameImageID : std::int32_t {
  TGID_A = 0, TGID_B, TGID_C, TGID_D, TGID_E, TGID_F, TGID_G, TGID_H, TGID_I, TGID_J, TGID_K, TGID_L, TGID_M,
  TGID_N, TGID_O, TGID_P, TGID_Q, TGID_R, TGID_S, TGID_T, TGID_U, TGID_V, TGID_W, TGID_X, TGID_Y, TGID_Z,
  TGID_1, TGID_2, TGID_3, TGID_4, TGID_5, TGID_6, TGID_7, TGID_8, TGID_9, TGID_10,
};

namespace tracing_items {
// The character of an item: 'A'..'Z', '1'..'9', and '0' standing for 10; a space
// for anything outside 0 to 35.
char16_t CharFor(std::int32_t imageID);
// "carousel_001".."carousel_026" for the letters, "carousel_101".."carousel_110"
// for the digits; empty outside 0 to 35.
std::string ImageNameFor(std::int32_t imageID);
}  // namespace tracing_items

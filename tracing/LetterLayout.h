#pragma once
// How the traced character is shown: the text of its label, the label's font
// size per screen, whether the label is (re)placed, and which picture belongs to
// a label text. Plain functions of their inputs, so tables of cases test them.
#include <optional>
#include <string>
#include <string_view>

namespace letters {

// The label sizes were tuned on three kinds of screen.
enum class ScreenCase { Small480x320, Wide854x480, Other };
ScreenCase ScreenCaseFor(int width, int height);

// "A A", "a a", "WW", "ww", "7 7", and "10" for the character 0.
std::string LabelTextFor(char16_t c);
// The label's font size in points for a letter or digit on a kind of screen;
// nothing for other characters, which keep the base size of their case.
std::optional<int> TunedFontSizeFor(char16_t c, ScreenCase screen);
// Whether the label is moved to its common place for this character.
bool PlacesLabelFor(char16_t c, ScreenCase screen);

enum class PictureSet { Upper, Lower, Digits };
struct PictureRef {
  PictureSet set;
  int index;  // 0..25 for letters, 0..9 for the digits 1 to 10
  friend bool operator==(const PictureRef&, const PictureRef&) = default;
};
// The picture a label text stands for; nothing for a text that matches none.
std::optional<PictureRef> PictureForLabel(std::string_view label);

// The same character in the other case: code + 32 below code 91, else code - 32.
char16_t OtherCase(char16_t c);
// A UTF-16 code unit of the traced range as text (these are all ASCII).
std::string ToText(char16_t c);

}  // namespace letters

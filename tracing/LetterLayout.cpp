/*
 * Turns a character code and a screen size into what the label needs: its text, its font size and
 * whether it is moved. PictureForLabel works the other way, finding the picture from the text by
 * building each character's label with LabelTextFor and comparing. A change to the label format
 * therefore carries over to the lookup, except for "10", which is written out in both. Nothing
 * here keeps state.
 */
#include "tracing/LetterLayout.h"

#include <array>

namespace letters {

namespace {

bool IsUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool IsLower(char16_t c) { return c >= u'a' && c <= u'z'; }
bool IsDigit1To9(char16_t c) { return c >= u'1' && c <= u'9'; }

// Upper-case sizes: {small screen, other screens}, A to Z.
constexpr std::array<std::array<int, 2>, 26> kUpperSizes = {{
    {920, 920}, {920, 920}, {900, 900}, {920, 920}, {920, 920}, {920, 925}, {900, 900},  // A-G
    {940, 940}, {940, 940}, {920, 920}, {940, 940}, {930, 935}, {940, 940}, {940, 940},  // H-N
    {910, 900}, {930, 930}, {910, 900}, {940, 940}, {910, 900}, {950, 950}, {930, 920},  // O-U
    {930, 920}, {870, 915}, {945, 945}, {945, 945}, {945, 945},                          // V-Z
}};

// Lower-case sizes, a to z, the same on every screen.
constexpr std::array<int, 26> kLowerSizes = {
    830, 830, 830, 830, 830, 830, 830,  // a-g
    860, 900, 830, 850, 830, 860, 860,  // h-n
    830, 830, 830, 870, 830, 900, 860,  // o-u
    860, 870, 880, 830, 920,            // v-z
};

}  // namespace

// Only exact sizes match; 320 by 480, for instance, counts as Other.
ScreenCase ScreenCaseFor(int width, int height) {
  if (width == 480 && height == 320) return ScreenCase::Small480x320;
  if (width == 854 && height == 480) return ScreenCase::Wide854x480;
  return ScreenCase::Other;
}

// The limit keeps the cast to a single ASCII byte; any other code becomes "?".
std::string ToText(char16_t c) { return c < 0x80 ? std::string(1, char(c)) : std::string("?"); }

std::string LabelTextFor(char16_t c) {
  if (c == u'0') return "10";
  std::string s = ToText(c);
  if (c == u'W' || c == u'w') return s + s;  // the two wide letters would not fit with a space
  return s + " " + s;
}

std::optional<int> TunedFontSizeFor(char16_t c, ScreenCase screen) {
  if (c == u'0') return 820;
  if (IsDigit1To9(c)) return 830;
  // The letter's distance from 'A' picks the row: 'W' is 22, giving 870 on the small screen and
  // 915 elsewhere.
  if (IsUpper(c)) return kUpperSizes[c - u'A'][screen == ScreenCase::Small480x320 ? 0 : 1];
  if (IsLower(c)) return kLowerSizes[c - u'a'];
  return std::nullopt;
}

// Only lower case depends on the screen: a to e and z are left alone on the small one, and just z
// on Other.
bool PlacesLabelFor(char16_t c, ScreenCase screen) {
  if (IsUpper(c) || IsDigit1To9(c) || c == u'0') return true;
  if (!IsLower(c)) return false;
  switch (screen) {
    case ScreenCase::Small480x320: return c >= u'f' && c <= u'y';
    case ScreenCase::Wide854x480: return true;
    case ScreenCase::Other: return c <= u'y';
  }
  return false;
}

// For example, "b b" gives Lower with index 1 and "7 7" gives Digits with index 6.
std::optional<PictureRef> PictureForLabel(std::string_view label) {
  for (char16_t c = u'A'; c <= u'Z'; ++c)
    if (label == LabelTextFor(c)) return PictureRef{PictureSet::Upper, c - u'A'};
  for (char16_t c = u'a'; c <= u'z'; ++c)
    if (label == LabelTextFor(c)) return PictureRef{PictureSet::Lower, c - u'a'};
  for (char16_t c = u'1'; c <= u'9'; ++c)
    if (label == LabelTextFor(c)) return PictureRef{PictureSet::Digits, c - u'1'};
  if (label == "10") return PictureRef{PictureSet::Digits, 9};
  return std::nullopt;
}

// Meant for letters only; a digit would come out as an unrelated character, '1' (49) as 'Q' (81).
char16_t OtherCase(char16_t c) { return c < 91 ? char16_t(c + 32) : char16_t(c - 32); }

}  // namespace letters

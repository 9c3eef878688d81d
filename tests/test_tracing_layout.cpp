// The tables behind the tracing label and picture, and the stroke-file keys.
#include <gtest/gtest.h>

#include <string>

#include "tracing/DrawManager.h"
#include "tracing/LetterLayout.h"

namespace {

using letters::PictureRef;
using letters::PictureSet;
using letters::ScreenCase;

// A label is the character twice with a space between, except that W and w stand without the space
// and the character '0' reads "10". The picture lookup works from this text, so a change of form
// here has to be made there too.
TEST(TracingLayout, LabelTextForms) {
  struct Case {
    char16_t c;
    const char* text;
  } cases[] = {{u'A', "A A"}, {u'a', "a a"}, {u'W', "WW"}, {u'w', "ww"}, {u'Z', "Z Z"},
               {u'z', "z z"}, {u'1', "1 1"}, {u'7', "7 7"}, {u'9', "9 9"}, {u'0', "10"}};
  for (const Case& k : cases) EXPECT_EQ(letters::LabelTextFor(k.c), k.text) << char(k.c);
}

// Only the 480x320 screen has sizes of its own, and only for some characters: W is 870 there and
// 915 elsewhere, while A is 920 on each. The wide screen is expected to share the general column.
TEST(TracingLayout, FontSizesPerScreen) {
  struct Case {
    char16_t c;
    int small, other;
  } cases[] = {
      {u'A', 920, 920}, {u'F', 920, 925}, {u'C', 900, 900}, {u'G', 900, 900}, {u'H', 940, 940},
      {u'L', 930, 935}, {u'O', 910, 900}, {u'Q', 910, 900}, {u'S', 910, 900}, {u'P', 930, 930},
      {u'T', 950, 950}, {u'U', 930, 920}, {u'V', 930, 920}, {u'W', 870, 915}, {u'X', 945, 945},
      {u'Z', 945, 945}, {u'a', 830, 830}, {u'g', 830, 830}, {u'h', 860, 860}, {u'i', 900, 900},
      {u'k', 850, 850}, {u'r', 870, 870}, {u'w', 870, 870}, {u'x', 880, 880}, {u'y', 830, 830},
      {u'z', 920, 920}, {u'1', 830, 830}, {u'9', 830, 830}, {u'0', 820, 820},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(letters::TunedFontSizeFor(k.c, ScreenCase::Small480x320), k.small) << char(k.c);
    EXPECT_EQ(letters::TunedFontSizeFor(k.c, ScreenCase::Other), k.other) << char(k.c);
    EXPECT_EQ(letters::TunedFontSizeFor(k.c, ScreenCase::Wide854x480), k.other) << char(k.c);
  }
  // A character without a tuned size gives an empty optional, not a zero that might be used as a
  // size.
  EXPECT_FALSE(letters::TunedFontSizeFor(u' ', ScreenCase::Other));
}

// Neither a near match nor a turned screen counts: 481x320 is one pixel off and 320x480 has its
// sides swapped, so both fall to Other.
TEST(TracingLayout, ScreenCasesAreExactSizes) {
  EXPECT_EQ(letters::ScreenCaseFor(480, 320), ScreenCase::Small480x320);
  EXPECT_EQ(letters::ScreenCaseFor(854, 480), ScreenCase::Wide854x480);
  EXPECT_EQ(letters::ScreenCaseFor(320, 480), ScreenCase::Other);
  EXPECT_EQ(letters::ScreenCaseFor(481, 320), ScreenCase::Other);
  EXPECT_EQ(letters::ScreenCaseFor(1280, 720), ScreenCase::Other);
}

TEST(TracingLayout, WhichCharactersPlaceTheLabel) {
  // Every character on every screen, against the three rows of the rule.
  for (char16_t c : std::u16string(u"ABCXYZ123456789" u"0")) {
    for (ScreenCase s : {ScreenCase::Small480x320, ScreenCase::Wide854x480, ScreenCase::Other})
      EXPECT_TRUE(letters::PlacesLabelFor(c, s)) << char(c);
  }
  // On the small screen only f to y place the label, on the wide one every letter does, and
  // elsewhere all but z. So 'c' places it on two of the three screens, and 'z' on the wide one
  // alone.
  for (char16_t c = u'a'; c <= u'z'; ++c) {
    EXPECT_EQ(letters::PlacesLabelFor(c, ScreenCase::Small480x320), c >= u'f' && c <= u'y') << char(c);
    EXPECT_TRUE(letters::PlacesLabelFor(c, ScreenCase::Wide854x480)) << char(c);
    EXPECT_EQ(letters::PlacesLabelFor(c, ScreenCase::Other), c != u'z') << char(c);
  }
}

TEST(TracingLayout, PictureForEveryLabelText) {
  for (char16_t c = u'A'; c <= u'Z'; ++c)
    EXPECT_EQ(letters::PictureForLabel(letters::LabelTextFor(c)), (PictureRef{PictureSet::Upper, c - u'A'}));
  for (char16_t c = u'a'; c <= u'z'; ++c)
    EXPECT_EQ(letters::PictureForLabel(letters::LabelTextFor(c)), (PictureRef{PictureSet::Lower, c - u'a'}));
  // Indexes count from zero within each set, so '1' is picture 0 and '9' is picture 8. The
  // character '0' stays out of this loop because its label "10" takes the last place, 9.
  for (char16_t c = u'1'; c <= u'9'; ++c)
    EXPECT_EQ(letters::PictureForLabel(letters::LabelTextFor(c)), (PictureRef{PictureSet::Digits, c - u'1'}));
  EXPECT_EQ(letters::PictureForLabel("10"), (PictureRef{PictureSet::Digits, 9}));
  // The text has to match exactly, spaces included: "W W" fails because W's label has no space,
  // and "AA" because A's has one.
  for (const char* none : {"", "W W", "AA", "0 0", "  ", "A A "}) EXPECT_FALSE(letters::PictureForLabel(none)) << none;
}

TEST(TracingLayout, StrokeFileKeys) {
  struct Case {
    char16_t c;
    const char* key;
  } cases[] = {{u'A', "AA"}, {u'Z', "ZZ"}, {u'a', "a"}, {u'z', "z"}, {u'1', "1"}, {u'7', "7"}, {u'0', "0"}};
  for (const Case& k : cases) EXPECT_EQ(DrawManager::StrokeFileKey(k.c), k.key) << char(k.c);
  // Upper and lower case never share a name, even on a disk that ignores case.
  for (char16_t c = u'A'; c <= u'Z'; ++c) {
    // Adding 32 turns a capital into its small letter, as in 65 to 97 for A. Comparing lengths is
    // stricter than comparing text: "AA" and "a" stay apart even when case is ignored.
    std::string upper = DrawManager::StrokeFileKey(c), lower = DrawManager::StrokeFileKey(char16_t(c + 32));
    EXPECT_NE(upper.size(), lower.size());
  }
}

// The change works in both directions and is tried at both ends of the alphabet.
TEST(TracingLayout, OtherCase) {
  EXPECT_EQ(letters::OtherCase(u'D'), u'd');
  EXPECT_EQ(letters::OtherCase(u'd'), u'D');
  EXPECT_EQ(letters::OtherCase(u'Z'), u'z');
  EXPECT_EQ(letters::OtherCase(u'a'), u'A');
}

}  // namespace

// The tracing items' identifiers, characters and picture names, which the menu
// stores and the tracing scene reads back.
#include <gtest/gtest.h>

#include "menus/TracingGameMenuScript.h"

namespace {

// One expected line of the table: the identifier, the character it stands for, and the picture
// name, which is also the name of the item's object in the menu.
struct Row {
  std::int32_t id;
  char16_t character;
  const char* picture;
};

// Every item, plus the values on either side of the table.
const Row kRows[] = {
    {TGID_A, u'A', "carousel_001"}, {TGID_B, u'B', "carousel_002"}, {TGID_C, u'C', "carousel_003"},
    {TGID_D, u'D', "carousel_004"}, {TGID_E, u'E', "carousel_005"}, {TGID_F, u'F', "carousel_006"},
    {TGID_G, u'G', "carousel_007"}, {TGID_H, u'H', "carousel_008"}, {TGID_I, u'I', "carousel_009"},
    {TGID_J, u'J', "carousel_010"}, {TGID_K, u'K', "carousel_011"}, {TGID_L, u'L', "carousel_012"},
    {TGID_M, u'M', "carousel_013"}, {TGID_N, u'N', "carousel_014"}, {TGID_O, u'O', "carousel_015"},
    {TGID_P, u'P', "carousel_016"}, {TGID_Q, u'Q', "carousel_017"}, {TGID_R, u'R', "carousel_018"},
    {TGID_S, u'S', "carousel_019"}, {TGID_T, u'T', "carousel_020"}, {TGID_U, u'U', "carousel_021"},
    {TGID_V, u'V', "carousel_022"}, {TGID_W, u'W', "carousel_023"}, {TGID_X, u'X', "carousel_024"},
    {TGID_Y, u'Y', "carousel_025"}, {TGID_Z, u'Z', "carousel_026"}, {TGID_1, u'1', "carousel_101"},
    {TGID_2, u'2', "carousel_102"}, {TGID_3, u'3', "carousel_103"}, {TGID_4, u'4', "carousel_104"},
    {TGID_5, u'5', "carousel_105"}, {TGID_6, u'6', "carousel_106"}, {TGID_7, u'7', "carousel_107"},
    {TGID_8, u'8', "carousel_108"}, {TGID_9, u'9', "carousel_109"}, {TGID_10, u'0', "carousel_110"},
    {36, u' ', ""},  {-1, u' ', ""}, {1000, u' ', ""}, {INT32_MIN, u' ', ""},
};

// Picture numbers do not simply follow the identifiers: letters run from 001, while digits start
// again at 101. So 26 gives '1' and carousel_101, and 35 gives '0' and carousel_110. Anything
// outside 0 to 35, negative values included, has to give a space and an empty name; 36 is the
// first value past the end.
TEST(TracingItemTable, EachIdentifierHasItsCharacterAndPictureAndOthersNone) {
  for (const Row& r : kRows) {
    EXPECT_EQ(TracingGameMenuScript::GetCharForImageID(r.id), r.character) << "id " << r.id;
    EXPECT_EQ(TracingGameMenuScript::GetImageNameForImageID(r.id), r.picture) << "id " << r.id;
  }
}

// The menu saves these numbers in the settings, so they must keep their values: after a
// renumbering, a choice already stored would open another character. The four bytes match the
// 32-bit integer the lookups take.
TEST(TracingItemTable, IdentifiersRunFromZeroToThirtyFive) {
  EXPECT_EQ(TGID_A, 0);
  EXPECT_EQ(TGID_C, 2);
  EXPECT_EQ(TGID_Z, 25);
  EXPECT_EQ(TGID_1, 26);
  EXPECT_EQ(TGID_10, 35);
  EXPECT_EQ(sizeof(TracingGameImageID), 4u);
}

}  // namespace

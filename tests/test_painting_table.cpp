// The painting pictures' names and identifiers, looked up without a menu object.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "menus/PaintingGameMenuScript.h"

namespace {

TEST(PaintingPictureTable, NamesAreThePicturesOwnSpellings) {
  // The odd spellings are expected exactly as they stand, because the name becomes part of saved
  // file names: identifier 2 gives "apple", as in LineDataXapple.
  const std::pair<int, const char*> cases[] = {
      {0, "None"},       {1, "airplane"},   {2, "apple"},    {4, "clock"},       {10, "flaf"},
      {12, "gift_box"},  {18, "jackolantern_0033"},         {30, "paint_brush"}, {39, "thermometre"},
      {42, "unicucle"},  {47, "xray"},      {48, "xylophone_"}, {52, "zipper"}, {53, "MoreToCome"},
  };
  for (auto [id, name] : cases) EXPECT_EQ(PaintingGameMenuScript::GetImageNameForImageID(id), name) << id;
}

TEST(PaintingPictureTable, AnIdentifierOutsideTheTableLogsAndGivesTheEmptyName) {
  eng::Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  // 54 is one past the last entry, -1 lies below the first, and 1000 is far outside. Clearing the
  // log on each pass lets the comparison prove that one lookup adds exactly one line.
  for (int id : {54, -1, 1000}) {
    log.Clear();
    EXPECT_EQ(PaintingGameMenuScript::GetImageNameForImageID(id, &log), "") << id;
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Image ID not found"}) << id;
  }
  EXPECT_EQ(PaintingGameMenuScript::GetImageNameForImageID(53, &log), "MoreToCome");
}

TEST(PaintingPictureTable, EnumeratorNames) {
  EXPECT_EQ(painting_items::EnumNameFor(PGID_EMPTY), "PGID_EMPTY");
  EXPECT_EQ(painting_items::EnumNameFor(PGID_7), "PGID_7");
  EXPECT_EQ(painting_items::EnumNameFor(PGID_52), "PGID_52");
  EXPECT_EQ(painting_items::EnumNameFor(PGID_MORE_TO_COME), "PGID_MORE_TO_COME");
  // Pins the number itself, since the lookups above take plain integers and 53 must stay the last
  // valid one.
  EXPECT_EQ(int(PGID_MORE_TO_COME), 53);
}

}  // namespace

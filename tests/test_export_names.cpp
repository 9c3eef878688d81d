// The names of exported pictures and the list of what the game wrote: a version
// already there is known again, a later one takes the next free name of its day,
// and the list, a file anyone can edit, never names anything but a plain picture.
#include <gtest/gtest.h>

#include <set>

#include "app/ExportNames.h"

namespace {

using export_names::Written;

// std::tm counts years from 1900 and months from 0, so Day(2027, 1, 3) holds 127, 0 and 3. The
// weekday and day of the year stay zero, since nothing here normalises the value.
std::tm Day(int year, int month, int day) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  return t;
}

}  // namespace

TEST(ExportNames, AVersionIsKnownAgainAndALaterOneTakesTheNextFreeNameOfItsDay) {
  // Both entries share one key and one day, so a change number of 300 matches neither and has to
  // go past the plain name and the -2 name.
  const std::vector<Written> list = {
      {"apple-2027-01-03.png", "painting:apple", 100},
      {"apple-2027-01-03-2.png", "painting:apple", 200},
  };
  struct Case {
    const char* what;
    std::int64_t changed;
    std::tm day;
    // Stands for the folder: the lambda below looks names up here, so no row touches the real
    // disk.
    std::set<std::string> onDisk;
    std::string file;
    bool upToDate;
  };
  const Case cases[] = {
      {"the first version, there", 100, Day(2027, 1, 3), {"apple-2027-01-03.png"}, "apple-2027-01-03.png", true},
      {"the first version, deleted since: written again", 100, Day(2027, 1, 3), {}, "apple-2027-01-03.png", false},
      {"a third change that day", 300, Day(2027, 1, 3), {"apple-2027-01-03.png", "apple-2027-01-03-2.png"},
       "apple-2027-01-03-3.png", false},
      {"a name on the list, its file gone, is not used again", 300, Day(2027, 1, 3), {}, "apple-2027-01-03-3.png", false},
      {"another program's file with the next name", 300, Day(2027, 1, 3), {"apple-2027-01-03-3.png"},
       "apple-2027-01-03-4.png", false},
      {"a new day", 400, Day(2027, 1, 4), {}, "apple-2027-01-04.png", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const export_names::Choice choice = export_names::ChooseFileName(
        "painting:apple", "apple", c.changed, c.day, list, [&](const std::string& n) { return c.onDisk.count(n) > 0; });
    EXPECT_EQ(choice.file, c.file);
    // True needs both a listed change number and its file in onDisk: 100 with an empty set gives
    // the same name as the first row, but false.
    EXPECT_EQ(choice.upToDate, c.upToDate);
  }
}

TEST(ExportNames, TheListReadsBackWhatWasWrittenAndNothingElse) {
  // The negative change number checks that the sign survives the text form.
  const std::vector<Written> list = {{"apple-2027-01-03.png", "painting:apple", -5}, {"tracing-upper-A-2027-01-03.png", "tracing:AA", 9}};
  EXPECT_EQ(export_names::DecodeList(export_names::EncodeList(list)), list);
  struct Case {
    const char* what;
    std::string text;
    size_t kept;
  };
  // A line holds change number, key and file name, split by tabs, while Written puts the file name
  // first. Every row but the first has the header, so there a dropped line is dropped for its own
  // content.
  const Case cases[] = {
      {"no header", "1\tpainting:apple\tapple-2027-01-03.png\n", 0},
      {"a path", "crayon-corner exports 1\n1\tpainting:apple\t../../.bashrc.png\n", 0},
      {"a hidden file", "crayon-corner exports 1\n1\tpainting:apple\t.x.png\n", 0},
      {"not a picture", "crayon-corner exports 1\n1\tpainting:apple\tnotes.txt\n", 0},
      {"no number", "crayon-corner exports 1\nsoon\tpainting:apple\tapple.png\n", 0},
      {"a good line among bad ones", "crayon-corner exports 1\n\n\t\t\n1\tpainting:apple\tapple.png\ngarbage", 1},
      {"the last line without its end", "crayon-corner exports 1\n1\tpainting:apple\tapple.png", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(export_names::DecodeList(c.text).size(), c.kept) << c.what;
}

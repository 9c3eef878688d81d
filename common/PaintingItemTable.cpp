/*
 * Maps picture identifiers to names and back, and gives the sizes of a picture in its grid cell.
 * The name table is indexed directly by identifier, so its order must match the enum. Sizes come
 * from a sparse list searched by row and column, with defaults for cells not listed.
 */
#include <array>

#include "common/PaintingGameImageID.h"

namespace painting_items {

namespace {
// Misspellings and the trailing underscore are the pictures' real names.
constexpr std::array<const char*, 54> kNames = {
    "None",        "airplane",  "apple",     "bumblebee",         "clock",     "crown",      "diamond",
    "donut",       "egg",       "eye",       "flaf",              "folder",    "gift_box",   "glasses",
    "heart",       "house",     "ice_cream", "igloo",             "jackolantern_0033", "jellyfish", "key",
    "king",        "lighthouse", "lock",     "magnet",            "mail",      "nest",       "newspaper",
    "octopus",     "owl",       "paint_brush", "pencil",          "pig",       "queen",      "quill",
    "robot",       "rocket",    "scissors",  "shield",            "thermometre", "tooth",    "umbrella",
    "unicucle",    "van",       "violin",    "wallet",            "watermelon", "xray",      "xylophone_",
    "yarn",        "yoyo",      "zebra",     "zipper",            "MoreToCome",
};
}  // namespace

std::string ImageNameFor(std::int32_t id, eng::Log* log) {
  // Guards the array index below: 0 gives "None" and 53 "MoreToCome", while -1 and 54 give the
  // empty name.
  if (id < PGID_EMPTY || id > PGID_MORE_TO_COME) {
    if (log) log->Line("Image ID not found");
    return "";
  }
  return kNames[size_t(id)];
}

// The match is exact, misspellings included: "apple" gives 2. "None" gives 0, so only a negative
// result means not found.
std::int32_t IdForName(const std::string& name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) return std::int32_t(i);
  return -1;
}

std::string EnumNameFor(std::int32_t id) {
  if (id == PGID_EMPTY) return "PGID_EMPTY";
  if (id == PGID_MORE_TO_COME) return "PGID_MORE_TO_COME";
  // The number in an enumerator's name equals its value, so 7 gives "PGID_7", while 60 falls
  // through to plain "60".
  if (id > PGID_EMPTY && id < PGID_MORE_TO_COME) return "PGID_" + std::to_string(id);
  return std::to_string(id);
}

namespace {

struct CellSize {
  int row, column;
  eng::Vec2 unpainted, painted;
};

// The pictures whose shapes need other proportions than 300 x 300 (400 x 300 painted).
constexpr CellSize kCellSizes[] = {
    {0, 1, {300, 300}, {400, 250}},  {0, 2, {300, 300}, {400, 250}},  {0, 3, {370, 350}, {0, 0}},
    {0, 4, {300, 270}, {450, 300}},  {0, 5, {300, 270}, {450, 310}},  {0, 6, {300, 300}, {450, 350}},
    {0, 7, {300, 280}, {400, 250}},  {0, 8, {250, 300}, {400, 250}},  {0, 9, {350, 200}, {350, 200}},
    {0, 14, {400, 300}, {400, 300}}, {0, 17, {350, 250}, {400, 250}}, {0, 20, {350, 350}, {0, 0}},
    {0, 22, {300, 350}, {0, 0}},     {1, 12, {200, 300}, {450, 350}}, {1, 15, {250, 300}, {0, 0}},
    {1, 16, {400, 250}, {400, 250}}, {1, 20, {350, 250}, {400, 250}}, {1, 22, {350, 400}, {0, 0}},
    {1, 23, {400, 300}, {400, 300}}, {1, 24, {300, 350}, {0, 0}},     {1, 25, {160, 350}, {470, 350}},
};

// Null means the cell has no entry and the caller applies its default; otherwise the pointer is
// into the constant table.
const CellSize* Find(int row, int column) {
  for (const CellSize& c : kCellSizes)
    if (c.row == row && c.column == column) return &c;
  return nullptr;
}

}  // namespace

eng::Vec2 UnpaintedCellSize(int row, int column) {
  const CellSize* c = Find(row, column);
  return c ? c->unpainted : eng::Vec2{300, 300};
}

eng::Vec2 PaintedCellSize(int row, int column) {
  const CellSize* c = Find(row, column);
  return c ? c->painted : eng::Vec2{0, 0};
}

eng::Vec2 ShownSnapshotSize(std::int32_t id) {
  // With 27 columns to a row, id 39 is row 1, column 12, and shows at its painted 450 x 350. Id 3
  // has no painted size, so its 370 x 350 becomes 470 x 350; an unlisted cell gets 400 x 300.
  const int row = id / 27, column = id % 27;
  const eng::Vec2 painted = PaintedCellSize(row, column);
  if (painted.x != 0 || painted.y != 0) return painted;
  return UnpaintedCellSize(row, column) + eng::Vec2{100, 0};
}

}  // namespace painting_items

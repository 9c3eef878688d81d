#pragma once
// The painting pictures and their names. The name keys everything that belongs
// to a picture: its stroke files, its snapshot and its pictures and sounds.
#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "engine/Math.h"

// Cell k of the picture grid (counted row by row) carries identifier k.
enum PaintingGameImageID : std::int32_t {
  PGID_EMPTY = 0,
  PGID_1, PGID_2, PGID_3, PGID_4, PGID_5, PGID_6, PGID_7, PGID_8, PGID_9, PGID_10,
  PGID_11, PGID_12, PGID_13, PGID_14, PGID_15, PGID_16, PGID_17, PGID_18, PGID_19, PGID_20,
  PGID_21, PGID_22, PGID_23, PGID_24, PGID_25, PGID_26, PGID_27, PGID_28, PGID_29, PGID_30,
  PGID_31, PGID_32, PGID_33, PGID_34, PGID_35, PGID_36, PGID_37, PGID_38, PGID_39, PGID_40,
  PGID_41, PGID_42, PGID_43, PGID_44, PGID_45, PGID_46, PGID_47, PGID_48, PGID_49, PGID_50,
  PGID_51, PGID_52,
  PGID_MORE_TO_COME = 53,
};

namespace painting_items {
// "None", "airplane" ... "zipper", "MoreToCome", spelled as the pictures are
// named on disk. Outside 0 to 53: the empty name, and "Image ID not found" in
// `log` when one is given.
std::string ImageNameFor(std::int32_t imageID, eng::Log* log = nullptr);
// The enumerator's own name ("PGID_EMPTY", "PGID_7", "PGID_MORE_TO_COME"); the
// number as text outside the table.
std::string EnumNameFor(std::int32_t imageID);
// The identifier of a picture name; -1 for a name not in the table.
std::int32_t IdForName(const std::string& name);

// A picture's size in its grid cell, in the cell's units on the 1920 x 1080
// reference (row r and column c hold picture c + 27 r): unpainted, and painted
// (0 x 0: no size of its own; the grid then shows it 100 wider than unpainted).
eng::Vec2 UnpaintedCellSize(int row, int column);
eng::Vec2 PaintedCellSize(int row, int column);
// The size a picture's snapshot is shown at in the grid, on the reference screen.
eng::Vec2 ShownSnapshotSize(std::int32_t imageID);
}  // namespace painting_items

#pragma once
// A rows x columns table stored row by row; reading outside it is refused by the
// callers' bounds checks, never by undefined behaviour here.
#include <cstddef>
#include <vector>

template <class T>
struct Grid {
  int rows = 0;
  int columns = 0;
  std::vector<T> cells;

  Grid() = default;
  Grid(int r, int c, T fill = T{}) : rows(r), columns(c), cells(std::size_t(r) * std::size_t(c), fill) {}
  bool Contains(int r, int c) const { return r >= 0 && c >= 0 && r < rows && c < columns; }
  T& at(int r, int c) { return cells[std::size_t(r) * std::size_t(columns) + std::size_t(c)]; }
  const T& at(int r, int c) const { return cells[std::size_t(r) * std::size_t(columns) + std::size_t(c)]; }
};

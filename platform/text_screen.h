#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/check.h"

namespace kalmiro {

// One cell of the text screen: a code page 437 byte and an attribute byte
// (foreground + 16 * background; bit 7 is the blink bit).
struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 7;
  bool operator==(const Cell&) const = default;
};

// A saved rectangle of the text screen; opaque to its owner.
struct TextImage {
  int width = 0;
  int height = 0;
  std::vector<Cell> cells;  // row-major
};

// The 80 x 25 text screen. Rows and columns count from 1. Writes beyond the
// grid are clipped, never wrapped; every access is bounds-checked.
class TextScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  TextScreen() : cells_(kRows * kColumns) {}

  // Writes the bytes of `text` from (row, column) rightwards with `attr`.
  void write(int row, int column, std::string_view text, uint8_t attr);
  void put(int row, int column, Cell cell);
  Cell at(int row, int column) const;

  void clear(uint8_t attr = 7);
  // Saves the rectangle of columns c1..c2 and rows r1..r2 (clipped to the grid).
  TextImage save(int c1, int c2, int r1, int r2) const;
  // Writes a saved rectangle back with its top-left corner at (column, row).
  void restore(const TextImage& image, int column, int row);
  // Scrolls rows r1..r2 of columns c1..c2 up by `lines` (down when negative),
  // filling the freed rows with blanks in `attr`.
  void scroll(int c1, int c2, int r1, int r2, int lines, uint8_t attr);

  void setCursor(int row, int column) {
    cursorRow_ = row;
    cursorColumn_ = column;
  }
  void showCursor(bool on) { cursorOn_ = on; }
  bool cursorVisible() const { return cursorOn_; }
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }

  // Counts every change, so frontends present only changed screens.
  uint64_t version() const { return version_; }
  const std::vector<Cell>& cells() const { return cells_; }

 private:
  static bool inside(int row, int column) {
    return row >= 1 && row <= kRows && column >= 1 && column <= kColumns;
  }
  Cell& cell(int row, int column) {
    KALMIRO_CHECK(inside(row, column));
    return cells_[(row - 1) * kColumns + (column - 1)];
  }

  std::vector<Cell> cells_;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool cursorOn_ = false;
  uint64_t version_ = 0;
};

}  // namespace kalmiro

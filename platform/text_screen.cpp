/*
 * Keeps the 80 x 25 grid as one row-major vector of cells, at index (row - 1) * 80 + (column - 1).
 * Each writing call clips to the grid and then increments the version, even when nothing fell
 * inside it. save copies a clipped rectangle into a TextImage, and restore writes one back at any
 * corner. scroll shifts a clipped rectangle in place.
 */
#include "platform/text_screen.h"

#include <algorithm>

namespace kalmiro {

void TextScreen::write(int row, int column, std::string_view text, uint8_t attr) {
  if (row < 1 || row > kRows) return;
  for (size_t i = 0; i < text.size(); ++i) {
    int c = column + static_cast<int>(i);
    if (c > kColumns) break;
    // Columns left of 1 skip their characters rather than shift the text: "abcd" at column -1 puts
    // "c" at column 1 and "d" at column 2.
    if (c < 1) continue;
    cell(row, c) = Cell{static_cast<uint8_t>(text[i]), attr};
  }
  ++version_;
}

void TextScreen::put(int row, int column, Cell value) {
  if (!inside(row, column)) return;
  cell(row, column) = value;
  ++version_;
}

Cell TextScreen::at(int row, int column) const {
  if (!inside(row, column)) return Cell{};
  return cells_[(row - 1) * kColumns + (column - 1)];
}

void TextScreen::clear(uint8_t attr) {
  std::fill(cells_.begin(), cells_.end(), Cell{' ', attr});
  ++version_;
}

TextImage TextScreen::save(int c1, int c2, int r1, int r2) const {
  c1 = std::max(c1, 1);
  r1 = std::max(r1, 1);
  c2 = std::min(c2, kColumns);
  r2 = std::min(r2, kRows);
  TextImage image;
  // A rectangle that clips to nothing gives a 0 x 0 image, from which restore writes no cell.
  if (c2 < c1 || r2 < r1) return image;
  image.width = c2 - c1 + 1;
  image.height = r2 - r1 + 1;
  image.cells.reserve(image.width * image.height);
  for (int r = r1; r <= r2; ++r)
    for (int c = c1; c <= c2; ++c) image.cells.push_back(at(r, c));
  return image;
}

void TextScreen::restore(const TextImage& image, int column, int row) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (inside(row + y, column + x)) cell(row + y, column + x) = image.cells[y * image.width + x];
  ++version_;
}

void TextScreen::scroll(int c1, int c2, int r1, int r2, int lines, uint8_t attr) {
  c1 = std::max(c1, 1);
  r1 = std::max(r1, 1);
  c2 = std::min(c2, kColumns);
  r2 = std::min(r2, kRows);
  if (c2 < c1 || r2 < r1 || lines == 0) return;
  int height = r2 - r1 + 1;
  auto source = [lines](int r) { return r + lines; };
  if (lines > 0) {
    for (int r = r1; r <= r2; ++r)
      for (int c = c1; c <= c2; ++c)
        cell(r, c) = (lines < height && source(r) <= r2) ? cell(source(r), c) : Cell{' ', attr};
  } else {
    for (int r = r2; r >= r1; --r)
      for (int c = c1; c <= c2; ++c)
        cell(r, c) = (-lines < height && source(r) >= r1) ? cell(source(r), c) : Cell{' ', attr};
  }
  ++version_;
}

}  // namespace kalmiro

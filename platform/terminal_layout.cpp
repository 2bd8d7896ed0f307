#include "platform/terminal_layout.h"

#include <algorithm>
#include <cstdlib>

namespace kalmiro::terminal_layout {

namespace {

constexpr int kColumns = TextScreen::kColumns;
constexpr int kRows = TextScreen::kRows;

bool blank(uint8_t ch) {
  return ch == ' ' || ch == 0;
}

int distance(Rgb a, Rgb b) {
  const int red = a.red - b.red, green = a.green - b.green, blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

}  // namespace

bool fits(int columns, int rows) {
  return columns >= kColumns && rows >= kRows;
}

CellArea textArea(int columns, int rows) {
  return {std::max(0, (columns - kColumns) / 2), std::max(0, (rows - kRows) / 2), kColumns, kRows};
}

CellArea pictureArea(int columns, int rows) {
  // The scale is the smaller of the two ratios, compared without rounding.
  int width = columns, height = rows;
  if (columns * kRows > rows * kColumns)
    width = rows * kColumns / kRows;
  else
    height = columns * kRows / kColumns;
  width = std::max(width, 1);
  height = std::max(height, 1);
  return {(columns - width) / 2, (rows - height) / 2, width, height};
}

std::vector<TextRun> textRuns(const TextScreen& grid, const CellArea& area) {
  std::vector<TextRun> runs;
  for (int row = 1; row <= kRows; ++row) {
    int column = 1;
    while (column <= kColumns) {
      Cell first = grid.at(row, column);
      if (blank(first.ch)) {
        ++column;
        continue;
      }
      TextRun run;
      run.row = area.top + (row - 1) * area.rows / kRows;
      run.column = area.left + (column - 1) * area.columns / kColumns;
      run.attr = first.attr;
      run.gridRow = row;
      run.gridColumn = column;
      int end = column;  // one past the run's last non-blank cell
      int next = column;
      while (next <= kColumns) {
        Cell cell = grid.at(row, next);
        if (!blank(cell.ch)) {
          if (cell.attr != run.attr) break;
          end = next + 1;
        } else if (next + 1 > kColumns || blank(grid.at(row, next + 1).ch)) {
          break;
        }
        ++next;
      }
      for (int c = column; c < end; ++c) run.text += static_cast<char>(grid.at(row, c).ch);
      for (char& ch : run.text)
        if (ch == 0) ch = ' ';
      const int room = area.left + area.columns - run.column;
      if (room < static_cast<int>(run.text.size())) run.text.resize(std::max(room, 0));
      if (!run.text.empty()) runs.push_back(std::move(run));
      column = end;
    }
  }
  return runs;
}

namespace {

// Counts colours of a picture with only a few of them (a graphics screen
// has at most 16); a colour beyond the table's room is not counted.
class ColourCount {
 public:
  void add(uint32_t colour) {
    for (int i = 0; i < used_; ++i)
      if (colours_[i] == colour) {
        ++counts_[i];
        return;
      }
    if (used_ < kRoom) {
      colours_[used_] = colour;
      counts_[used_++] = 1;
    }
  }
  // The most frequent colour other than `excluded`, or `fallback`.
  uint32_t most(uint32_t excluded, uint32_t fallback) const {
    int best = -1;
    for (int i = 0; i < used_; ++i)
      if (colours_[i] != excluded && (best < 0 || counts_[i] > counts_[best])) best = i;
    return best < 0 ? fallback : colours_[best];
  }

 private:
  static constexpr int kRoom = 32;
  uint32_t colours_[kRoom] = {};
  int counts_[kRoom] = {};
  int used_ = 0;
};

}  // namespace

uint32_t dominantColour(const RgbImage& picture) {
  ColourCount count;
  // Every third pixel is enough to tell the background.
  for (size_t i = 0; i < picture.pixels.size(); i += 3) count.add(picture.pixels[i]);
  // No pixel is transparent, so nothing is excluded.
  return count.most(0x00000000u, 0xFF000000u);
}

std::vector<uint32_t> clearTextBoxes(const TextScreen& grid, const Palette& palette,
                                     uint32_t background, RgbImage& picture) {
  std::vector<uint32_t> fills(static_cast<size_t>(kRows) * kColumns, background);
  for (int row = 1; row <= kRows; ++row) {
    const int top = (row - 1) * picture.height / kRows;
    const int bottom = row * picture.height / kRows;
    for (int column = 1; column <= kColumns; ++column) {
      const Cell cell = grid.at(row, column);
      if (blank(cell.ch)) continue;
      const int left = (column - 1) * picture.width / kColumns;
      const int right = column * picture.width / kColumns;
      ColourCount count;
      for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
          count.add(picture.pixels[static_cast<size_t>(y) * picture.width + x]);
      const uint32_t fill = count.most(palette.argb(cell.attr & 15), background);
      fills[static_cast<size_t>(row - 1) * kColumns + (column - 1)] = fill;
      for (int y = top; y < bottom; ++y)
        std::fill(picture.pixels.begin() + static_cast<size_t>(y) * picture.width + left,
                  picture.pixels.begin() + static_cast<size_t>(y) * picture.width + right, fill);
    }
  }
  return fills;
}

int nearestAnsi16(Rgb colour) {
  // The VGA shades in ANSI order: black, red, green, brown, blue, magenta,
  // cyan, light grey, then the bright ones.
  static constexpr Rgb kShades[16] = {
      {0, 0, 0},     {170, 0, 0},     {0, 170, 0},    {170, 85, 0},   {0, 0, 170},   {170, 0, 170},
      {0, 170, 170}, {170, 170, 170}, {85, 85, 85},   {255, 85, 85},  {85, 255, 85}, {255, 255, 85},
      {85, 85, 255}, {255, 85, 255},  {85, 255, 255}, {255, 255, 255}};
  int best = 0;
  for (int i = 1; i < 16; ++i)
    if (distance(colour, kShades[i]) < distance(colour, kShades[best])) best = i;
  return best;
}

int nearestXterm256(Rgb colour) {
  static constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
  auto level = [](int value) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
      if (std::abs(value - kLevels[i]) < std::abs(value - kLevels[best])) best = i;
    return best;
  };
  const int r = level(colour.red), g = level(colour.green), b = level(colour.blue);
  const Rgb cube{static_cast<uint8_t>(kLevels[r]), static_cast<uint8_t>(kLevels[g]),
                 static_cast<uint8_t>(kLevels[b])};
  const int mean = (colour.red + colour.green + colour.blue) / 3;
  const int step = std::clamp((mean - 8 + 5) / 10, 0, 23);
  const uint8_t greyValue = static_cast<uint8_t>(8 + 10 * step);
  const Rgb grey{greyValue, greyValue, greyValue};
  if (distance(colour, grey) < distance(colour, cube)) return 232 + step;
  return 16 + 36 * r + 6 * g + b;
}

}  // namespace kalmiro::terminal_layout

/*
 * Places the 80 x 25 screen and its scaled picture in a terminal of any size, and maps colours and
 * drawn texts to terminal cells and colour numbers. One small fixed-size colour counter serves
 * both the guess at the picture's background and each character cell's fill. liftTexts changes
 * `picture` in place, painting over the glyphs it lifts. It scales text positions into the area by
 * that same picture's width and height.
 */
#include "platform/terminal_layout.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/text_screen.h"

namespace kalmiro::terminal_layout {

namespace {

constexpr int kColumns = TextScreen::kColumns;
constexpr int kRows = TextScreen::kRows;

// Squared RGB distance; it is only ever compared, so no root is taken.
int distance(Rgb a, Rgb b) {
  const int red = a.red - b.red, green = a.green - b.green, blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

}  // namespace

bool fits(int columns, int rows) {
  return columns >= kColumns && rows >= kRows;
}

CellArea textArea(int columns, int rows) {
  // A terminal smaller than 80 x 25 gets offset 0 rather than a negative one; 100 x 30 gives left
  // 10, top 2.
  return {std::max(0, (columns - kColumns) / 2), std::max(0, (rows - kRows) / 2), kColumns, kRows};
}

CellArea pictureArea(int columns, int rows) {
  // The scale is the smaller of the two ratios, compared without rounding.
  int width = columns, height = rows;
  // Compares columns/rows with 80/25 by cross-multiplying. For 200 x 50, 5000 > 4000, so width =
  // 50*80/25 = 160, height 50, left 20, top 0.
  if (columns * kRows > rows * kColumns)
    width = rows * kColumns / kRows;
  else
    height = columns * kRows / kColumns;
  // Keeps at least one cell each way for tiny terminals.
  width = std::max(width, 1);
  height = std::max(height, 1);
  return {(columns - width) / 2, (rows - height) / 2, width, height};
}

namespace {

// Counts colours of a picture with only a few of them (a graphics screen
// has at most 16); a colour beyond the table's room is not counted.
class ColourCount {
 public:
  // Linear search over at most 32 entries; once the table is full, new colours are ignored while
  // known ones still count.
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
  // The most frequent colour other than `excluded` (if any), or `fallback`.
  uint32_t most(std::optional<uint32_t> excluded, uint32_t fallback) const {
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
  // For an empty picture nothing is counted, so the fallback, opaque black, is returned.
  return count.most(std::nullopt, 0xFF000000u);
}

namespace {

// The colour that fills most of the cell of character `index` of `drawn`
// besides `textColour`; the cell is painted with it.
uint32_t clearCharacterCell(const DrawnText& drawn, size_t index, uint32_t textColour,
                            uint32_t background, RgbImage& picture) {
  const int cellLeft = drawn.left + static_cast<int>(index) * drawn.advance;
  const int x0 = std::max({cellLeft, drawn.clipLeft, 0});
  const int x1 = std::min({cellLeft + drawn.advance, drawn.clipRight, picture.width});
  const int y0 = std::max({drawn.top, drawn.clipTop, 0});
  const int y1 = std::min({drawn.top + drawn.height, drawn.clipBottom, picture.height});
  // A cell clipped away entirely is left unpainted and reports `background`.
  if (x0 >= x1 || y0 >= y1) return background;
  ColourCount count;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      count.add(picture.pixels[static_cast<size_t>(y) * picture.width + x]);
  // The text colour is excluded so the glyph's own pixels never become the fill; a cell holding
  // only the text colour takes `background`.
  const uint32_t fill = count.most(textColour, background);
  for (int y = y0; y < y1; ++y)
    std::fill(picture.pixels.begin() + static_cast<size_t>(y) * picture.width + x0,
              picture.pixels.begin() + static_cast<size_t>(y) * picture.width + x1, fill);
  return fill;
}

}  // namespace

std::vector<TextRun> liftTexts(const std::vector<DrawnText>& texts, const Palette& palette,
                               uint32_t background, const CellArea& area, RgbImage& picture) {
  std::vector<TextRun> runs;
  if (picture.width <= 0 || picture.height <= 0) return runs;
  for (const DrawnText& drawn : texts) {
    const std::string& text = drawn.text;
    const uint32_t textColour = palette.argb(drawn.colour);
    size_t start = text.find_first_not_of(' ');
    while (start != std::string::npos) {
      // A run ends before two blanks (or the text's end).
      size_t end = text.find("  ", start);
      // Trailing single blanks are trimmed, so "A B  C" gives the runs "A B" and "C".
      if (end == std::string::npos) end = text.size();
      while (end > start && text[end - 1] == ' ') --end;
      const int middleX = drawn.left + static_cast<int>(start) * drawn.advance + drawn.advance / 2;
      const int middleY = drawn.top + drawn.height / 2;
      // A run whose first character's middle lies outside the picture is skipped whole.
      if (middleX >= 0 && middleY >= 0 && middleX < picture.width && middleY < picture.height) {
        TextRun run;
        // Scales the pixel middle into the area, rounding down: in a 640 x 400 picture on 80 x 25
        // cells, y 204 gives row 12.
        run.row = area.top + middleY * area.rows / picture.height;
        run.column = area.left + middleX * area.columns / picture.width;
        run.colour = drawn.colour;
        // Characters past the area's right edge are cut; a run with no room at all stays empty and
        // is dropped.
        const int room = area.left + area.columns - run.column;
        uint32_t fill = background;
        for (size_t i = start; i < end && static_cast<int>(i - start) < room; ++i) {
          // A blank inside a run keeps the previous character's fill, or background at the start.
          // A NUL is printed as a blank but still clears its cell.
          if (text[i] != ' ') fill = clearCharacterCell(drawn, i, textColour, background, picture);
          run.text += text[i] == 0 ? ' ' : text[i];
          run.fills.push_back(fill);
        }
        if (!run.text.empty()) runs.push_back(std::move(run));
      }
      start = text.find_first_not_of(' ', end);
    }
  }
  return runs;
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
  // The grey ramp runs 8, 18, ... 238 at indices 232..255, and adding 5 rounds to the nearest
  // step. Mean 128 gives step 12, grey 128, index 244, which is closer than cube level 135.
  const int step = std::clamp((mean - 8 + 5) / 10, 0, 23);
  const uint8_t greyValue = static_cast<uint8_t>(8 + 10 * step);
  const Rgb grey{greyValue, greyValue, greyValue};
  if (distance(colour, grey) < distance(colour, cube)) return 232 + step;
  // Cube index from the three levels; (255, 0, 0) gives 16 + 36 * 5 = 196.
  return 16 + 36 * r + 6 * g + b;
}

}  // namespace kalmiro::terminal_layout

#include "platform/terminal_layout.h"

#include <gtest/gtest.h>

namespace kalmiro::terminal_layout {
namespace {

TEST(TerminalLayout, AreasAreCentredAndKeepTheGridsProportions) {
  EXPECT_FALSE(fits(79, 25));
  EXPECT_FALSE(fits(80, 24));
  EXPECT_TRUE(fits(80, 25));
  EXPECT_EQ(textArea(80, 25), (CellArea{0, 0, 80, 25}));
  EXPECT_EQ(textArea(121, 40), (CellArea{20, 7, 80, 25}));
  const struct {
    int columns, rows;
    CellArea picture;
  } cases[] = {
      {80, 25, {0, 0, 80, 25}},
      {120, 40, {0, 1, 120, 37}},   // limited by the width
      {200, 40, {36, 0, 128, 40}},  // limited by the height
      {200, 60, {4, 0, 192, 60}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pictureArea(c.columns, c.rows), c.picture) << c.columns << " x " << c.rows;
}

TEST(TerminalLayout, TextRunsKeepWordsTogetherAtAnyScale) {
  TextScreen grid;
  grid.clear(0);
  grid.write(1, 6, "KALMIRO :  Plotter 1", 14);
  grid.write(3, 70, "Help", 14);
  grid.write(3, 74, "=", 15);  // another colour starts another run
  grid.write(25, 78, "ESC", 14);

  const std::vector<TextRun> same = textRuns(grid, {0, 0, 80, 25});
  ASSERT_EQ(same.size(), 5u);
  EXPECT_EQ(same[0], (TextRun{0, 5, 1, 6, "KALMIRO :", 14}));
  EXPECT_EQ(same[1], (TextRun{0, 16, 1, 17, "Plotter 1", 14}));
  EXPECT_EQ(same[2], (TextRun{2, 69, 3, 70, "Help", 14}));
  EXPECT_EQ(same[3], (TextRun{2, 73, 3, 74, "=", 15}));
  EXPECT_EQ(same[4], (TextRun{24, 77, 25, 78, "ESC", 14}));

  // At 1.5 times the runs start at scaled places with their letters side by
  // side; at the right edge of a smaller area a run is cut.
  const std::vector<TextRun> larger = textRuns(grid, {4, 1, 120, 37});
  EXPECT_EQ(larger[1], (TextRun{1, 4 + 24, 1, 17, "Plotter 1", 14}));
  EXPECT_EQ(larger[4].row, 1 + 24 * 37 / 25);
  grid.write(2, 71, "0123456789", 14);
  const std::vector<TextRun> cut = textRuns(grid, {0, 0, 40, 12});
  ASSERT_EQ(cut.size(), 6u);
  EXPECT_EQ(cut[2], (TextRun{0, 35, 2, 71, "01234", 14}));
}

TEST(TerminalLayout, TextBoxesTakeTheColourAroundTheText) {
  const Palette palette = Palette::standard();
  RgbImage picture{160, 50, std::vector<uint32_t>(160 * 50, palette.argb(7))};
  // Cell (1, 1) is 2 x 2 pixels: a blue box with one yellow text pixel.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) picture.pixels[y * 160 + x] = palette.argb(1);
  picture.pixels[0] = palette.argb(14);
  TextScreen grid;
  grid.clear(0);
  grid.write(1, 1, "K", 14);
  const std::vector<uint32_t> fills = clearTextBoxes(grid, palette, palette.argb(7), picture);
  EXPECT_EQ(fills[0], palette.argb(1));
  EXPECT_EQ(fills[1], palette.argb(7));  // a blank cell keeps the background
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(picture.pixels[y * 160 + x], palette.argb(1));
  EXPECT_EQ(dominantColour(picture), palette.argb(7));
}

TEST(TerminalLayout, ColoursMapToTheNearestTerminalColour) {
  const Palette palette = Palette::standard();
  // The program's 16 colours in the order of the ANSI colours.
  const int ansiOrder[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(nearestAnsi16(palette.at(i)), ansiOrder[i]) << i;
  EXPECT_EQ(nearestXterm256({0, 0, 0}), 16);
  EXPECT_EQ(nearestXterm256({255, 255, 255}), 231);
  EXPECT_EQ(nearestXterm256({255, 0, 0}), 196);
  EXPECT_EQ(nearestXterm256({0xAA, 0xAA, 0xAA}), 248);  // the grey ramp is nearer
  EXPECT_EQ(nearestXterm256({0x55, 0x55, 0xFF}), 63);
}

}  // namespace
}  // namespace kalmiro::terminal_layout

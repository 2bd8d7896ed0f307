#include "platform/terminal_layout.h"

#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/render.h"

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

// Texts drawn on a VGA picture through Graphics, as the topics draw them.
class LiftedTexts : public ::testing::Test {
 protected:
  LiftedTexts() {
    graphics.setBackground(1);
    graphics.clearRect(0, 0, 639, 479);  // blue everywhere
    graphics.setColour(14);
  }
  // The picture rendered and its texts lifted into `area`.
  std::vector<TextRun> lift(const CellArea& area) {
    renderFramebuffer(graphics.framebuffer(), palette, picture);
    return liftTexts(graphics.shownTexts(), palette, palette.argb(1), area, picture);
  }
  Graphics graphics;
  Palette palette = Palette::standard();
  RgbImage picture;
};

TEST_F(LiftedTexts, RunsKeepWordsTogetherAtAnyScale) {
  // World coordinates are pixels from the bottom left: the top-left cell of
  // the 80 x 25 grid is x 0..7, y 479 down to 460.8.
  graphics.text(40, 479 - 19.2 + 1, "  KALMIRO :  Plotter 1 ");
  graphics.text(552, 479 - 2 * 19.2, "0123456789");
  const std::vector<TextRun> same = lift({0, 0, 80, 25});
  ASSERT_EQ(same.size(), 3u);
  EXPECT_EQ(same[0].row, 0);
  EXPECT_EQ(same[0].column, 7);  // the blanks before the text are left out
  EXPECT_EQ(same[0].text, "KALMIRO :");
  EXPECT_EQ(same[0].colour, 14);
  EXPECT_EQ(same[0].fills, std::vector<uint32_t>(9, palette.argb(1)));
  EXPECT_EQ(same[1].column, 18);  // two blanks part the runs
  EXPECT_EQ(same[1].text, "Plotter 1");
  EXPECT_EQ(same[2].row, 1);
  EXPECT_EQ(same[2].column, 69);

  // At 1.5 times the runs start at scaled places with their letters side by
  // side; in a smaller area a run is cut at the right edge.
  const std::vector<TextRun> larger = lift({4, 1, 120, 37});
  EXPECT_EQ(larger[0].column, 4 + (56 + 4) * 120 / 640);  // the middle of the K
  EXPECT_EQ(larger[1].column, 4 + (144 + 4) * 120 / 640);
  const std::vector<TextRun> cut = lift({0, 0, 40, 12});
  EXPECT_EQ(cut[2].column, 34);
  EXPECT_EQ(cut[2].text, "012345");
}

TEST_F(LiftedTexts, GlyphsGiveWayToTheColourAroundThem) {
  graphics.text(0, 470, "A b");
  graphics.setBackground(4);
  graphics.clearRect(16, 440, 40, 480);  // red over the "b" only: it is gone
  graphics.text(100, 300, "x");
  const std::vector<TextRun> runs = lift({0, 0, 80, 25});
  ASSERT_EQ(runs.size(), 2u) << runs[0].text;
  EXPECT_EQ(runs[0].text, "A");
  EXPECT_EQ(runs[1].text, "x");
  // No pixel of the text's colour is left where the letters were.
  for (size_t i = 0; i < picture.pixels.size(); ++i)
    ASSERT_NE(picture.pixels[i], palette.argb(14)) << i % 640 << "," << i / 640;
  EXPECT_EQ(dominantColour(picture), palette.argb(1));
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

// The text grid, bars, palette routines and helpers of the screen module.
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/keys.h"
#include "tests/support/screen_rows.h"
#include "ui/keyboard.h"

namespace kalmiro {
namespace {

using testing_support::textRow;

struct ScreenFixture : ::testing::Test {
  Display display;
  FrameState state;
  // The screen holds references to display and state, which are declared above it and so are built
  // first.
  Screen screen{display, state};

  void SetUp() override {
    state.programName = "KALMIRO";
    state.curSection = 2;
    state.curItem = 1;
    state.menu.menuText[2][2] = " Prime Numbers             ";
    display.setMode("VGA");
    state.graphicsMode = "VGA";
    screen.openFixedWindows();
    screen.textMode();
  }
};

TEST_F(ScreenFixture, AttributeLetters) {
  // Letters without their own colour, such as ' ', 'x' and '?', get the 'n' colour 13.
  const std::pair<char, int> ega[] = {{'n', 13}, {'m', 97}, {'h', 97}, {'i', 78}, {'R', 9},
                                      {'G', 11}, {'B', 13}, {'S', 15}, {'r', 2},  {'f', 4},
                                      {'W', 0},  {' ', 13}, {'x', 13}, {'?', 13}};
  for (auto [letter, colour] : ega) EXPECT_EQ(screen.farbe(letter), colour) << letter;
  EXPECT_EQ(screen.barAttribute(), 30);
  // Changing adapterType alone changes nothing; loadColourRow must run before farbe and
  // barAttribute return the HGC values.
  state.adapterType = "HGC";
  screen.loadColourRow();
  EXPECT_EQ(screen.farbe('i'), 112);
  EXPECT_EQ(screen.farbe('n'), 7);
  EXPECT_EQ(screen.barAttribute(), 112);
}

TEST_F(ScreenFixture, BarsByScreenKind) {
  screen.setr(0);
  std::string top = textRow(display.text(), 1);
  std::string bottom = textRow(display.text(), 25);
  // Both bars are 80 columns: 5 + 24 + 31 + 20 on top and 65 + 10 + 5 below.
  EXPECT_EQ(top, "     KALMIRO :  Prime Numbers" + std::string(31, ' ') + "   F1/F2 = Help     ");
  EXPECT_EQ(bottom, std::string(5 + 54 + 1 + 5, ' ') + "ESC = Menu" + std::string(5, ' '));
  EXPECT_EQ(display.text().at(1, 1).attr, 30);

  // Kind 2 puts the paging keys in the bottom bar, kind 5 shows the help bars, and kind -1 gives
  // the same bottom bar as kind 0.
  screen.setr(2);
  EXPECT_EQ(textRow(display.text(), 25).substr(0, 39), "     PgDn = Move on ,  PgUp = Move back");
  screen.setr(5);
  EXPECT_EQ(textRow(display.text(), 1).substr(60, 20), "        H E L P     ");
  EXPECT_EQ(textRow(display.text(), 25),
            std::string(32, ' ') + "ESC = Quit HELP" + std::string(33, ' '));
  screen.setr(-1);
  EXPECT_EQ(textRow(display.text(), 25).substr(5, 10), "ESC = Menu");
}

TEST_F(ScreenFixture, DispOnTextScreenAndGraphics) {
  // The row 3.7 is cut to 3, not rounded to 4.
  screen.disp(3.7, 5, "abc", 'R');
  EXPECT_EQ(display.text().at(3, 5).ch, 'a');
  EXPECT_EQ(display.text().at(3, 5).attr, 9);
  screen.disp(-4, 5, "neg", 'n');  // the sign is lost on the text screen
  EXPECT_EQ(display.text().at(4, 5).ch, 'n');
  // Starting at column 79, 'w' lands in 79, 'x' in 80 and the rest of the text is dropped.
  screen.disp(5, 79, "wxyz", 'n');  // neither wraps nor reaches row 6
  EXPECT_EQ(display.text().at(5, 80).ch, 'x');
  EXPECT_EQ(display.text().at(6, 1).ch, ' ');

  // In graphics mode the text grid is kept beside the framebuffer, and disp draws pixels in the
  // letter's colour, 9 for 'R', while also writing the grid.
  screen.graphik();
  EXPECT_TRUE(display.graphicsShown());
  EXPECT_EQ(textRow(display.gridText(), 1).substr(5, 9), "KALMIRO :");
  int before = std::count(display.graphics().framebuffer().pixels().begin(),
                          display.graphics().framebuffer().pixels().end(), 9);
  screen.disp(12, 10, "Hello", 'R');
  int after = std::count(display.graphics().framebuffer().pixels().begin(),
                         display.graphics().framebuffer().pixels().end(), 9);
  EXPECT_GT(after, before);
  EXPECT_EQ(textRow(display.gridText(), 12).substr(9, 5), "Hello");
  // The window and its world survive a disp.
  screen.opencanvas(0.1, 0.9, 0.1, 0.9);
  display.graphics().setWorld(-5, 5, -1, 1);
  screen.disp(2, 2, "x", 'n');
  EXPECT_EQ(display.graphics().currentWindow(), 5);
  EXPECT_EQ(display.graphics().world(), (WorldWindow{-5, 5, -1, 1}));
}

TEST_F(ScreenFixture, PaletteRoutines) {
  // egamix replaces palette entries, and resetmix writes back the standard colours such as white
  // at 15 and blue at 9.
  screen.egamix();
  EXPECT_EQ(display.palette().at(0), (Rgb{170, 170, 170}));
  EXPECT_EQ(display.palette().at(2), (Rgb{0, 0, 85}));
  EXPECT_EQ(display.palette().at(15), (Rgb{0, 0, 0}));
  screen.resetmix();
  EXPECT_EQ(display.palette().at(15), (Rgb{255, 255, 255}));
  EXPECT_EQ(display.palette().at(9), (Rgb{0, 0, 255}));

  // With the MONO colour row loaded, egamix leaves the standard palette as it is, but resetmix
  // still writes it.
  state.adapterType = "MONO";
  screen.loadColourRow();
  display.setMode("MONO");
  screen.egamix();  // skipped for the monochrome row
  EXPECT_EQ(display.palette(), Palette::standard());
  screen.resetmix();  // but the end-of-program reset still runs
  EXPECT_EQ(display.palette().at(13), (Rgb{255, 0, 255}));
}

TEST_F(ScreenFixture, KeepAndShowTextRectangles) {
  screen.disp(10, 10, "saved", 'i');
  TextImage image = screen.textkeep(10, 14, 10, 10);
  screen.clr(10, 10, 1, 80);
  EXPECT_EQ(display.text().at(10, 10).ch, ' ');
  // textshow takes the column first and then the row: 's' lands at row 20, column 30, and keeps
  // its 'i' attribute 78.
  screen.textshow(image, 30, 20);
  EXPECT_EQ(display.text().at(20, 30).ch, 's');
  EXPECT_EQ(display.text().at(20, 30).attr, 78);

  BarImage top, bottom;
  screen.setr(1);
  // bakr copies both bars so that rstr can write them back after row 1 has been cleared.
  screen.bakr(top, bottom);
  screen.clr(1, 1, 1, 80);
  screen.rstr(top, bottom);
  EXPECT_EQ(textRow(display.text(), 1).substr(5, 9), "KALMIRO :");
}

TEST_F(ScreenFixture, WindowsAndCharSize) {
  EXPECT_EQ(state.hPixels, 640);
  EXPECT_EQ(state.vPixels, 480);
  // 480 / 25 is 19.2, plus 0.9 is 20.1, truncated to 20, plus 1 gives 21.
  EXPECT_EQ(state.lineHeight, 21);  // INT(480 / 25 + 0.9) + 1
  screen.setscr(2);
  EXPECT_EQ(screen.askscr(), 2);
  Screen::CharSize size = screen.charsize();
  EXPECT_EQ(size.pixelWidth, display.graphics().pixelSize().width);
  EXPECT_GT(size.columns, 0);
  EXPECT_EQ(size.cellWidth, size.pixelWidth / size.columns);
  // The number 9 is not taken, and askscr then reports 0.
  screen.setscr(9);
  EXPECT_EQ(screen.askscr(), 0);
}

TEST(ScreenHelpers, WeiterQuadrant) {
  // PgUp from 1 wraps to the last of 4, PgDn from 4 wraps to 1, and any other key steps forward by
  // one.
  EXPECT_EQ(weiter(1, 4, keys::kPgUp), 4);
  EXPECT_EQ(weiter(4, 4, keys::kPgDn), 1);
  EXPECT_EQ(weiter(2, 4, 'x'), 3);
  // Each layout gives a start row and column: layout 0 gives 4 and 6, layouts 1 and 2 use row 2,
  // layouts 3 to 5 use row 14, and the column is 6 or 46.
  const int layouts[][3] = {{0, 4, 6}, {1, 2, 6}, {2, 2, 46}, {3, 14, 6}, {4, 14, 46}, {5, 14, 6}};
  for (auto [layout, a, b] : layouts) {
    int qa = 0, qb = 0;
    quadrant(layout, qa, qb);
    EXPECT_EQ(qa, a) << layout;
    EXPECT_EQ(qb, b) << layout;
  }
}

TEST(KeyTranslation, Mf2) {
  // Control codes and the other listed keys fold onto cursor and paging keys, and codes not
  // listed, such as 'a', F1 and 13, pass through unchanged. With shift set, code 32 turns to
  // CtrlLeft instead of CtrlRight.
  const int cases[][3] = {
      {5, 0, keys::kUp},
      {24, 0, keys::kDown},
      {19, 0, keys::kLeft},
      {4, 0, keys::kRight},
      {18, 0, keys::kPgUp},
      {keys::kCtrlPgUp, 0, keys::kPgUp},
      {3, 0, keys::kPgDn},
      {10, 0, keys::kPgDn},
      {keys::kCtrlPgDn, 0, keys::kPgDn},
      {1, 0, keys::kCtrlLeft},
      {keys::kShiftTab, 1, keys::kCtrlLeft},
      {keys::kCtrlTab, 0, keys::kCtrlLeft},
      {keys::kAltTab, 0, keys::kCtrlLeft},
      {6, 0, keys::kCtrlRight},
      {9, 0, keys::kCtrlRight},
      {32, 0, keys::kCtrlRight},
      {32, 1, keys::kCtrlLeft},
      {25, 0, 127},
      {keys::kAltY, 0, 127},
      {keys::kAltBackspace, 0, 127},
      {'a', 0, 'a'},
      {keys::kF1, 0, keys::kF1},
      {13, 0, 13},
  };
  for (auto [code, shift, expected] : cases)
    EXPECT_EQ(mf2(code, shift != 0), expected) << "With code " << code;
  // Adding 256 to the code 328 still gives Up.
  EXPECT_EQ(mf2(328 + 256, false), keys::kUp);  // extended cursor block
}

}  // namespace
}  // namespace kalmiro

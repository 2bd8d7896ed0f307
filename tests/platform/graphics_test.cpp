/*
 * Tests a Graphics drawing context that paints palette indices into a Framebuffer, along with the
 * Framebuffer and Palette types on their own. The areas covered are screen modes, windows opened
 * as fractions of the screen, world coordinates kept per window, and clipping of lines,
 * rectangles, polygons, ellipses and text. Further tests cover keep and show of pixel images,
 * colour masking and window errors. The helpers boxOf and countColour scan every pixel of the
 * framebuffer, so most checks compare one colour's bounding box and count rather than single
 * pixels. Each test builds its own Graphics objects, which start on a 640 by 480 screen with a
 * pixel world, so no test depends on another's state.
 */
#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "platform/error.h"

namespace kalmiro {
namespace {

// The bounding box of the pixels of one colour on the whole screen.
struct Box {
  // Left and top start huge and right and bottom start at -1, so the first matching pixel sets all
  // four through min and max; right still negative therefore means no pixel matched.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool empty() const { return right < 0; }
};

// Rows are framebuffer rows, with y 0 at the top of the screen, so a box's top is its smallest
// row; each call reads every pixel once.
Box boxOf(const Framebuffer& fb, int colour) {
  Box b;
  for (int y = 0; y < fb.height(); ++y)
    for (int x = 0; x < fb.width(); ++x)
      if (fb.at(x, y) == colour) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

// Counts over the raw pixel vector, so pixels outside any window are counted too.
int countColour(const Framebuffer& fb, int colour) {
  int n = 0;
  for (uint8_t p : fb.pixels()) n += p == colour;
  return n;
}

// Passes only if f throws an Error carrying kGraphicsError and exactly this text; a normal return
// is a failure, and other exception types leave the test.
void expectGraphicsError(const std::function<void()>& f, const std::string& text) {
  try {
    f();
    ADD_FAILURE() << "no error for " << text;
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kGraphicsError);
    EXPECT_EQ(e.text(), text);
  }
}

// The world of each mode defaults to 1..width by 1..height, so world units equal pixels until
// setWorld is called.
TEST(Graphics, ModesHaveTheirSizesAndAnEightyByTwentyFiveTextGrid) {
  struct Case {
    const char* name;
    const char* obtained;
    int width, height, glyphHeight;
  };
  // "CGA" and the empty name are not modes here and give VGA, as the obtained column shows.
  const Case cases[] = {{"VGA", "VGA", 640, 480, 16},    {"EGAHIRES", "EGAHIRES", 640, 350, 14},
                        {"HIRES", "HIRES", 640, 200, 8}, {"HERCULES", "HERCULES", 720, 348, 14},
                        {"CGA", "VGA", 640, 480, 16},    {"", "VGA", 640, 480, 16}};
  for (const Case& c : cases) {
    Graphics g;
    g.setMode(c.name);
    EXPECT_EQ(g.modeName(), c.obtained) << "With mode " << c.name;
    EXPECT_EQ(g.screenSize(), (PixelSize{c.width, c.height})) << "With mode " << c.name;
    EXPECT_EQ(g.pixelSize(), (PixelSize{c.width, c.height})) << "With mode " << c.name;
    EXPECT_EQ(g.textSize(), (TextSize{25, 80})) << "With mode " << c.name;
    EXPECT_EQ(g.font().height, c.glyphHeight) << "With mode " << c.name;
    EXPECT_EQ(g.world(), (WorldWindow{1, double(c.width), 1, double(c.height)}));
  }
}

TEST(Graphics, SetModeClearsThePictureAndKeepsWindowsOnTheirFractions) {
  Graphics g;
  // On VGA, 0.4375..0.975 of 640 is columns 280..623, which is 344 wide; 0.1..0.88 of 480 is rows
  // 58..431, which is 374 high.
  g.openWindow(2, 0.4375, 0.975, 0.1, 0.88);
  g.selectWindow(2);
  EXPECT_EQ(g.pixelSize(), (PixelSize{344, 374}));
  g.fillRect(1, 1, 344, 374);
  g.setMode("HIRES");
  // setMode clears every pixel to 0 but keeps window 2 open and selected.
  EXPECT_EQ(countColour(g.framebuffer(), 0), 640 * 200);
  EXPECT_EQ(g.currentWindow(), 2);
  EXPECT_EQ(g.pixelSize(), (PixelSize{344, 156}));  // 0.1..0.88 of 200 rows: rows 24..179
  EXPECT_EQ(g.world(), (WorldWindow{1, 344, 1, 156}));
  // With the 8-pixel glyphs of HIRES, 156 rows / 8 = 19.5 gives 19 text rows, and 344 / 8 gives 43
  // columns.
  EXPECT_EQ(g.textSize(), (TextSize{19, 43}));
}

TEST(Graphics, WindowFractionsPlaceTheWindowOnTheScreen) {
  Graphics g;
  g.openWindow(4, 0.0625, 0.4375, 0.1, 0.88);
  g.selectWindow(4);
  g.setColour(3);
  // Ends of a million units check that clipping holds for coordinates far outside the window.
  g.fillRect(-1e6, -1e6, 1e6, 1e6);  // everything, clipped to the window
  const Box b = boxOf(g.framebuffer(), 3);
  EXPECT_EQ(b.left, 40);     // 0.0625 * 640
  EXPECT_EQ(b.right, 279);   // 0.4375 * 640 - 1
  // Here 0.12 * 480 = 57.6, which rounds to 58.
  EXPECT_EQ(b.top, 58);      // (1 - 0.88) * 480 rounded
  EXPECT_EQ(b.bottom, 431);  // (1 - 0.1) * 480 - 1
  // Columns 40..279 give 240 and rows 58..431 give 374, so the fill covers exactly the window.
  EXPECT_EQ(countColour(g.framebuffer(), 3), 240 * 374);
  g.setBackground(5);
  // clearWindow paints the background over the same 240 by 374 pixels and nothing else.
  g.clearWindow();
  EXPECT_EQ(countColour(g.framebuffer(), 5), 240 * 374);
}

TEST(Graphics, AWindowOpenedOnTheFractionsOfARectLiesExactlyOnIt) {
  struct Case {
    const char* mode;
    ScreenRect rect;
  };
  const Case cases[] = {{"VGA", {0, 0, 640, 480}},     {"VGA", {57, 13, 519, 431}},
                        {"VGA", {639, 479, 1, 1}},     {"EGAHIRES", {3, 7, 333, 229}},
                        {"HIRES", {101, 99, 17, 101}}, {"HERCULES", {1, 1, 717, 345}}};
  for (const Case& c : cases) {
    Graphics g;
    g.setMode(c.mode);
    double left, right, bottom, top;
    // fractionsOf turns a pixel rectangle into the four fractions openWindow takes; the round trip
    // must give back the same pixels in every mode, so rounding in either direction would show.
    g.fractionsOf(c.rect, left, right, bottom, top);
    g.openWindow(3, left, right, bottom, top);
    g.selectWindow(3);
    EXPECT_EQ(g.screenRect(), c.rect) << c.mode << " " << c.rect.x << "," << c.rect.y;
  }
}

TEST(Graphics, WorldWindowMapsCornersAndAllowsReversedY) {
  Graphics g;
  g.setWorld(1, 81, 25, 0);  // the text grid: y 25 at the bottom, 0 at the top
  EXPECT_EQ(g.world(), (WorldWindow{1, 81, 25, 0}));
  // Both world ends map onto the first and last pixel: x 41 gives (41 - 1) / 80 * 639 = 319.5,
  // which becomes 320, and y 12.5 gives 12.5 / 25 * 479 = 239.5, which becomes 240.
  const struct {
    double x, y;
    int px, py;
  } cases[] = {
      {1, 25, 0, 479}, {81, 0, 639, 0}, {81, 25, 639, 479}, {1, 0, 0, 0}, {41, 12.5, 320, 240}};
  for (const auto& c : cases) {
    // A fresh screen per point lets the count of 1 show that each point sets exactly one pixel.
    Graphics fresh;
    fresh.setWorld(1, 81, 25, 0);
    fresh.setColour(9);
    fresh.point(c.x, c.y);
    EXPECT_EQ(fresh.framebuffer().at(c.px, c.py), 9) << "With point " << c.x << "," << c.y;
    EXPECT_EQ(countColour(fresh.framebuffer(), 9), 1) << "With point " << c.x << "," << c.y;
  }
  // Reversed x as well: the line from x1 is at the right edge.
  g.setWorld(10, 0, 0, 10);
  g.setColour(2);
  // In this world x runs from 10 at the left to 0 at the right and y from 0 at the bottom, so the
  // line at x 10 fills pixel column 0 over all 480 rows.
  g.line(10, 0, 10, 10);
  const Box b = boxOf(g.framebuffer(), 2);
  EXPECT_EQ(b.left, 0);
  EXPECT_EQ(b.right, 0);
  EXPECT_EQ(b.top, 0);
  EXPECT_EQ(b.bottom, 479);
}

TEST(Graphics, WorldIsPerWindowAndDefaultsToPixels) {
  Graphics g;
  // The setWorld that follows applies to window 0, which is still selected, so window 1 keeps its
  // pixel world of 640 by 432 rows (0.05..0.95 of 480).
  g.openWindow(1, 0, 1, 0.05, 0.95);
  g.setWorld(0, 1, 0, 1);
  g.selectWindow(1);
  EXPECT_EQ(g.world(), (WorldWindow{1, 640, 1, 432}));
  g.setWorld(-5, 5, -2, 2);
  g.selectWindow(0);
  EXPECT_EQ(g.world(), (WorldWindow{0, 1, 0, 1}));
  g.selectWindow(1);
  EXPECT_EQ(g.world(), (WorldWindow{-5, 5, -2, 2}));
}

TEST(Graphics, LinesAreClippedToTheWindow) {
  Graphics g;
  // With world 0..1 both ways, world (0, 0) is pixel (160, 359) and world (1, 1) is pixel (479,
  // 120).
  g.openWindow(2, 0.25, 0.75, 0.25, 0.75);  // pixels 160..479, 120..359
  g.selectWindow(2);
  g.setWorld(0, 1, 0, 1);
  g.setColour(12);
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  g.line(-1e300, 0.5, 1e300, 0.5);                     // horizontal through the middle
  g.line(0.5, -10, 0.5, 10);                           // vertical through the middle
  g.line(-3, -3, 4, 4);                                // the diagonal, far beyond both corners
  g.line(2, 2, 3, 5);                                  // wholly outside
  g.line(-1.234567e300, -9.87e299, 3.3e300, 2.1e300);  // ends beyond any precision
  g.line(nan, 0, 1, 1);
  g.line(0, 0, inf, 1);
  // The box equals the window, so no line, including the ones with NaN or infinite ends, put a
  // pixel outside it.
  const Box b = boxOf(g.framebuffer(), 12);
  EXPECT_EQ(b.left, 160);
  EXPECT_EQ(b.right, 479);
  EXPECT_EQ(b.top, 120);
  EXPECT_EQ(b.bottom, 359);
  // The diagonal reaches both corners, the horizontal spans the width.
  EXPECT_EQ(g.framebuffer().at(160, 359), 12);
  EXPECT_EQ(g.framebuffer().at(479, 120), 12);
  // Only the horizontal line sets both column 170 and column 470 in one row; world y 0.5 lies
  // between rows 120 and 359, near 240.
  int row = -1;
  for (int y = 120; y <= 359; ++y)
    if (g.framebuffer().at(170, y) == 12 && g.framebuffer().at(470, y) == 12) row = y;
  EXPECT_NEAR(row, 240, 1);
}

TEST(Graphics, RectanglesIncludeTheirCornerPixels) {
  Graphics g;
  g.setColour(6);
  // In the default world, column = x - 1 and row = 480 - y, so y 11..30 gives rows 469 down to
  // 450.
  g.outlineRect(11, 11, 20, 30);  // pixel columns 10..19, rows from the bottom 10..29
  const Box b = boxOf(g.framebuffer(), 6);
  EXPECT_EQ(b.left, 10);
  EXPECT_EQ(b.right, 19);
  EXPECT_EQ(b.bottom, 469);
  EXPECT_EQ(b.top, 450);
  // The outline has two rows of 10 pixels and two columns of 20 pixels less their shared corners,
  // which is 18 each.
  EXPECT_EQ(countColour(g.framebuffer(), 6), 2 * 10 + 2 * 18);
  g.fillRect(20, 30, 11, 11);  // corners in either order
  // The fill covers the same 10 by 20 pixels, outline included.
  EXPECT_EQ(countColour(g.framebuffer(), 6), 10 * 20);
  g.setBackground(0x14);  // low 4 bits: 4
  // World 12..13 both ways is 2 by 2 pixels, cleared to 0x14 & 15 = 4.
  g.clearRect(12, 12, 13, 13);
  EXPECT_EQ(countColour(g.framebuffer(), 4), 4);
}

TEST(Graphics, FillPolygonFillsAConcaveShapeByTheEvenOddRule) {
  Graphics g;
  g.setColour(10);
  // A "U": the notch between the arms stays empty.
  const std::vector<Point> u = {{11, 11}, {51, 11}, {51, 51}, {41, 51},
                                {41, 21}, {21, 21}, {21, 51}, {11, 51}};
  g.fillPolygon(u);
  // In the default world, x maps to column x - 1 and y to row 480 - y.
  auto at = [&](int x, int y) { return g.framebuffer().at(x - 1, 480 - y); };  // world -> pixel
  EXPECT_EQ(at(15, 40), 10);                                                   // left arm
  EXPECT_EQ(at(46, 40), 10);                                                   // right arm
  EXPECT_EQ(at(30, 15), 10);                                                   // base
  EXPECT_EQ(at(30, 40), 0);                                                    // notch
  EXPECT_EQ(at(30, 21), 10);  // notch floor (outline)
  EXPECT_EQ(at(30, 22), 0);
  EXPECT_EQ(at(10, 30), 0);  // just outside
  // The outer square 11..51 covers 41 by 41 pixels; the notch leaves out columns 22..40 (19) and
  // rows 22..51 (30), since its edges at 21 and 41 are drawn and its top is open.
  EXPECT_EQ(countColour(g.framebuffer(), 10), 41 * 41 - 19 * 30);

  // A pentagram: under the even-odd rule its centre is a hole.
  Graphics star;
  star.setWorld(-1, 1, -1, 1);
  star.setColour(11);
  std::vector<Point> p;
  for (int i = 0; i < 5; ++i) {
    // Each step turns the angle by 144 degrees, so the vertices visit every second point of a
    // pentagon and the edges cross.
    const double a = std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
    p.push_back({0.9 * std::cos(a), 0.9 * std::sin(a)});
  }
  star.fillPolygon(p);
  EXPECT_EQ(star.framebuffer().at(320, 240), 0);
  EXPECT_EQ(star.framebuffer().at(320, 60), 11);  // the upper point's arm
}

TEST(Graphics, EllipseInRect) {
  Graphics g;
  g.setColour(13);
  // World x 101..201 gives columns 100..200, and world y 101..161 gives rows 379 up to 319.
  g.ellipseInRect(101, 101, 201, 161, false);  // pixels 100..200 by rows 319..379
  Box b = boxOf(g.framebuffer(), 13);
  EXPECT_EQ(b.left, 100);
  EXPECT_EQ(b.right, 200);
  EXPECT_EQ(b.top, 319);
  EXPECT_EQ(b.bottom, 379);
  EXPECT_EQ(g.framebuffer().at(100, 349), 13);
  EXPECT_EQ(g.framebuffer().at(150, 319), 13);
  EXPECT_EQ(g.framebuffer().at(150, 349), 0);  // hollow
  EXPECT_EQ(g.framebuffer().at(100, 320), 0);  // corners of the box stay empty
  // The outline is closed: every row between has exactly two pixels left of
  // and right of the centre.
  for (int y = 320; y < 379; ++y) {
    int left = 0, right = 0;
    for (int x = 100; x <= 200; ++x) (x < 150 ? left : right) += g.framebuffer().at(x, y) == 13;
    EXPECT_GE(left, 1) << "With row " << y;
    EXPECT_GE(right, 1) << "With row " << y;
  }
  // The filled form reaches the centre, but the box corners stay empty because they lie outside
  // the ellipse.
  g.ellipseInRect(101, 101, 201, 161, true);
  EXPECT_EQ(g.framebuffer().at(150, 349), 13);
  EXPECT_EQ(g.framebuffer().at(100, 320), 0);
  // Symmetric left to right.
  for (int y = 319; y <= 379; ++y)
    for (int x = 100; x <= 200; ++x)
      ASSERT_EQ(g.framebuffer().at(x, y), g.framebuffer().at(300 - x, y)) << x << "," << y;
  // A huge ellipse around the screen costs only the visible rows and colours nothing.
  Graphics big;
  // With a radius of 1e12 the outline passes nowhere near the screen, so no pixel of colour 15
  // appears.
  big.ellipseInRect(-1e12, -1e12, 1e12, 1e12, false);
  EXPECT_EQ(countColour(big.framebuffer(), 15), 0);
}

TEST(Graphics, TextJustificationPlacesTheTextBox) {
  // Two full blocks make a 16 x 16 box; the point (101, 201) is pixel
  // column 100, row 279 from the top.
  const struct {
    HJust h;
    VJust v;
    int left, top;
  } cases[] = {
      {HJust::Left, VJust::Bottom, 100, 264}, {HJust::Centre, VJust::Bottom, 93, 264},
      {HJust::Right, VJust::Bottom, 85, 264}, {HJust::Left, VJust::Top, 100, 279},
      {HJust::Left, VJust::Centre, 100, 272}, {HJust::Right, VJust::Top, 85, 279},
  };
  // Justification puts the named edge on the point: Right ends the box at column 100, which gives
  // 85, and Centre gives 100 - 7.5 = 92.5, which becomes 93; VJust::Centre likewise gives 279 -
  // 7.5, which becomes 272.
  for (const auto& c : cases) {
    Graphics g;
    g.setColour(14);
    g.text(101, 201, "\xDB\xDB", c.h, c.v);
    const Box b = boxOf(g.framebuffer(), 14);
    const std::string with =
        "With justification " + std::to_string(int(c.h)) + "," + std::to_string(int(c.v));
    EXPECT_EQ(b.left, c.left) << with;
    EXPECT_EQ(b.top, c.top) << with;
    EXPECT_EQ(b.right, c.left + 15) << with;
    EXPECT_EQ(b.bottom, c.top + 15) << with;
    // All 256 pixels of the 16 by 16 box are set.
    EXPECT_EQ(countColour(g.framebuffer(), 14), 256) << with;
  }
}

TEST(Graphics, TextOnTheGridStaysOnScreenInEveryMode) {
  // The text grid of window 0: x 1..81, y 25 (bottom) .. 0 (top); a text
  // for row r, column c has its bottom-left at (c, r).
  const struct {
    const char* mode;
    int firstTop, lastLeft;
  } cases[] = {{"VGA", 4, 631}, {"EGAHIRES", 1, 631}, {"HIRES", 1, 631}, {"HERCULES", 1, 710}};
  for (const auto& c : cases) {
    Graphics g;
    g.setMode(c.mode);
    g.setWorld(1, 81, 25, 0);
    g.setColour(2);
    // y 1 maps to row 1 / 25 * (height - 1), which is 19 on VGA, so a 16-pixel glyph starts at row
    // 4; in the other modes the row equals the glyph height and the top is 1.
    g.text(1, 1, "\xDB");
    Box b = boxOf(g.framebuffer(), 2);
    EXPECT_EQ(b.left, 0) << c.mode;
    EXPECT_EQ(b.top, c.firstTop) << c.mode;
    EXPECT_EQ(b.bottom - b.top + 1, g.font().height) << c.mode;
    g.setColour(4);
    g.text(80, 25, "\xDB");
    b = boxOf(g.framebuffer(), 4);
    // x 80 maps to (79 / 80) * (width - 1), which is 631 on 640-pixel screens and 710 on the
    // 720-pixel one.
    EXPECT_EQ(b.left, c.lastLeft) << c.mode;
    EXPECT_EQ(b.bottom, g.screenSize().height - 1) << c.mode;
    EXPECT_LT(b.right, g.screenSize().width) << c.mode;
  }
}

TEST(Graphics, TextIsTransparentAndJoinsBoxLinesInNineDotCells) {
  Graphics g;
  g.setMode("HERCULES");
  g.setBackground(1);
  g.clearWindow();
  g.setColour(7);
  // In the default HERCULES world, y 1 is bottom row 347, so the 14-row glyphs cover rows 334..347
  // and three 9-column cells cover columns 0..26.
  g.text(1, 1, "\xCD\xCD\xCD");  // double horizontal lines, 27 pixels wide
  const Box b = boxOf(g.framebuffer(), 7);
  EXPECT_EQ(b.left, 0);
  EXPECT_EQ(b.right, 26);
  // Every column of the text has the same two line pixels: no gaps at cell joins.
  for (int x = 0; x <= 26; ++x) {
    int n = 0;
    for (int y = 347 - 13; y <= 347; ++y) n += g.framebuffer().at(x, y) == 7;
    EXPECT_EQ(n, 2) << "With column " << x;
  }
  // Every pixel is either the text colour or the background, so the text left the pixels around
  // its strokes unchanged.
  EXPECT_EQ(countColour(g.framebuffer(), 7) + countColour(g.framebuffer(), 1), 720 * 348);
  // Letters keep the gap column.
  Graphics letters;
  letters.setMode("HERCULES");
  letters.text(1, 1, "MM");
  int gap = 0, next = 0;
  for (int y = 334; y <= 347; ++y) {
    // Column 8 is the ninth column of the first cell, which stays empty for letters, and column 9
    // starts the second M.
    gap += letters.framebuffer().at(8, y) != 0;
    next += letters.framebuffer().at(9, y) != 0;
  }
  EXPECT_EQ(gap, 0);
  EXPECT_GT(next, 0);
}

TEST(Graphics, TextIsClippedToTheWindow) {
  Graphics g;
  // Window 3 is the lower right quarter, and world (1, 1) is its bottom-left pixel (320, 479).
  g.openWindow(3, 0.5, 1, 0, 0.5);  // pixels 320..639, 240..479
  g.selectWindow(3);
  g.setColour(9);
  // Right and top justification put the text box to the left of and below the point, so only one
  // corner pixel of it falls inside the window.
  g.text(1, 1, std::string(200, '\xDB'), HJust::Right, VJust::Top);
  const Box b = boxOf(g.framebuffer(), 9);
  EXPECT_EQ(b.left, 320);
  EXPECT_EQ(b.right, 320);
  EXPECT_EQ(b.top, 479);
  EXPECT_EQ(b.bottom, 479);
}

TEST(Graphics, KeepAndShowCombineImages) {
  Graphics g;
  g.setColour(5);
  g.fillRect(11, 11, 30, 20);
  g.setColour(3);
  g.line(11, 11, 30, 20);
  const Framebuffer before = g.framebuffer();
  // World 11..30 by 11..20 is columns 10..29 and rows 460..469, which is 20 by 10 pixels.
  const PixelImage image = g.keep(11, 11, 30, 20);
  EXPECT_EQ(image.width, 20);
  EXPECT_EQ(image.height, 10);

  // Copy at the same lower-left corner changes nothing; elsewhere it reproduces.
  g.show(image, 11, 11, Combine::Copy);
  EXPECT_EQ(g.framebuffer().pixels(), before.pixels());
  g.show(image, 101, 51, Combine::Copy);
  // Shown at world (101, 51), the image's lower-left pixel is column 100, row 429.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x)
      ASSERT_EQ(g.framebuffer().at(100 + x, 429 - y), before.at(10 + x, 469 - y));

  // Xor twice restores, also across a window edge.
  Graphics h;
  h.setColour(6);
  // The fill covers world y 1..240, which is rows 240..479.
  h.fillRect(1, 1, 640, 240);
  const Framebuffer half = h.framebuffer();
  h.show(image, 630, 245, Combine::Xor);       // lower-left pixel (629, 235), cut at the right edge
  EXPECT_EQ(h.framebuffer().at(629, 235), 3);  // the line's first pixel over colour 0
  EXPECT_EQ(h.framebuffer().at(635, 235), 5);  // the box over colour 0
  EXPECT_EQ(h.framebuffer().at(635, 240), 6);  // below the image: untouched fill
  h.show(image, 630, 236, Combine::Xor);       // rows 235..244, straddling the fill's edge at 240
  // Row 243 is inside the fill, so the box colour 5 is combined with 6; row 238 lies above the
  // fill and keeps 5.
  EXPECT_EQ(h.framebuffer().at(637, 243), 6 ^ 5);
  EXPECT_EQ(h.framebuffer().at(637, 238), 5);
  // Repeating each Xor undoes it, so the screen returns to the plain fill.
  h.show(image, 630, 236, Combine::Xor);
  h.show(image, 630, 245, Combine::Xor);
  EXPECT_EQ(h.framebuffer().pixels(), half.pixels());

  // Or adds the bits.
  Graphics o;
  o.setColour(8);
  o.fillRect(1, 1, 640, 480);
  // At world (1, 1) the image's bottom row lands on row 479, so column 5 of that row is box colour
  // 5 over the fill's 8.
  o.show(image, 1, 1, Combine::Or);
  EXPECT_EQ(o.framebuffer().at(5, 479), 8 | 5);
  EXPECT_EQ(o.framebuffer().at(0, 479), 8 | 3);  // the line's first pixel
}

TEST(Graphics, KeepTakesOnlyThePartInsideTheWindow) {
  Graphics g;
  g.openWindow(6, 0.5, 1, 0.5, 1);
  g.selectWindow(6);
  g.setWorld(0, 1, 0, 1);
  // Window 6 is the upper right quarter, 320 by 240 pixels, and keep clips to it.
  EXPECT_EQ(g.keep(-5, -5, 5, 5).width, 320);
  EXPECT_EQ(g.keep(-5, -5, 5, 5).height, 240);
  EXPECT_EQ(g.keep(2, 2, 3, 3).width, 0);
  EXPECT_EQ(g.keep(std::nan(""), 0, 1, 1).pixels.size(), 0u);
  g.show(PixelImage{}, 0, 0, Combine::Copy);              // empty image: nothing
  // Three by three needs nine pixels, so an image carrying two is not drawn.
  g.show(PixelImage{3, 3, {1, 2}}, 0, 0, Combine::Copy);  // inconsistent: ignored
  EXPECT_EQ(countColour(g.framebuffer(), 0), 640 * 480);
}

TEST(Graphics, ColoursUseTheirLowFourBits) {
  Graphics g;
  // Only the low four bits are kept: 0x1F gives 15, -1 gives 15, and 16 gives 0.
  g.setColour(0x1F);
  EXPECT_EQ(g.colour(), 15);
  g.setColour(-1);
  EXPECT_EQ(g.colour(), 15);
  g.setBackground(16);
  EXPECT_EQ(g.background(), 0);
}

TEST(Graphics, WindowMisuseRaisesGraphicsErrors) {
  Graphics g;
  // Window 0 can be selected but not opened, and 7 and -1 are refused.
  expectGraphicsError([&] { g.openWindow(7, 0, 1, 0, 1); }, "Invalid window number: 7");
  expectGraphicsError([&] { g.openWindow(0, 0, 1, 0, 1); }, "Invalid window number: 0");
  expectGraphicsError([&] { g.selectWindow(-1); }, "Invalid window number: -1");
  expectGraphicsError([&] { g.selectWindow(3); }, "Window not open: 3");
  expectGraphicsError([&] { g.openWindow(3, 0.5, 0.5, 0, 1); }, "Empty window: 3");
  // Fractions above 1 are clamped to 1, which leaves a window zero rows high.
  expectGraphicsError([&] { g.openWindow(3, 0, 1, 2, 3); }, "Empty window: 3");  // clamped to 1..1
  expectGraphicsError([&] { g.setWorld(0, 0, 0, 1); }, "Empty world window");
  expectGraphicsError([&] { g.setWorld(0, 1, 0, std::nan("")); }, "Empty world window");
  // A refused setWorld leaves the previous world in place.
  EXPECT_EQ(g.world(), (WorldWindow{1, 640, 1, 480}));  // unchanged

  g.openWindow(3, -1, 2, 0, 1);  // clamped to the whole screen
  g.selectWindow(3);
  EXPECT_EQ(g.pixelSize(), (PixelSize{640, 480}));
  g.closeWindow(3);
  // Closing the selected window selects window 0 again.
  EXPECT_EQ(g.currentWindow(), 0);
  EXPECT_FALSE(g.isOpen(3));
  g.closeWindow(3);  // closing again is harmless
  expectGraphicsError([&] { g.selectWindow(3); }, "Window not open: 3");
}

TEST(Framebuffer, AccessOutsideIsIgnored) {
  Framebuffer fb(4, 3);
  // set keeps the low four bits, so 0x2A is stored as 0xA.
  fb.set(3, 2, 0x2A);
  EXPECT_EQ(fb.at(3, 2), 0xA);
  const uint64_t v = fb.version();
  fb.set(4, 0, 1);
  fb.set(0, -1, 1);
  EXPECT_EQ(fb.at(-1, 0), 0);
  EXPECT_EQ(fb.at(0, 3), 0);
  // Writes outside the grid are dropped and leave the version unchanged; only a real change such
  // as resize increases it.
  EXPECT_EQ(fb.version(), v);
  // Four by three is 12 pixels, all 0 except the one that was set.
  EXPECT_EQ(std::count(fb.pixels().begin(), fb.pixels().end(), 0), 11);
  fb.resize(2, 2);
  EXPECT_GT(fb.version(), v);
  EXPECT_EQ(fb.pixels(), std::vector<uint8_t>(4, 0));
  // A negative size gives an empty framebuffer rather than an error.
  EXPECT_EQ(Framebuffer(-3, 5).pixels().size(), 0u);
}

TEST(Palette, FractionsAndStandardColours) {
  Palette p = Palette::standard();
  EXPECT_EQ(p.argb(0), 0xFF000000u);
  EXPECT_EQ(p.argb(6), 0xFFAA5500u);
  EXPECT_EQ(p.argb(9), 0xFF5555FFu);
  EXPECT_EQ(p.argb(15), 0xFFFFFFFFu);
  // Indices keep their low four bits, so 16 + 9 reads entry 9.
  EXPECT_EQ(p.argb(16 + 9), p.argb(9));
  // Fractions are scaled to 0..255 and rounded, so 2/3 gives 170 and 1/3 gives 85.
  p.set(0, 2.0 / 3, 2.0 / 3, 1.0 / 3);
  EXPECT_EQ(p.at(0), (Rgb{170, 170, 85}));
  p.set(1, -0.5, 1.5, std::nan(""));
  // Components outside 0..1 are clamped, and NaN gives 0.
  EXPECT_EQ(p.at(1), (Rgb{0, 255, 0}));
}

}  // namespace
}  // namespace kalmiro

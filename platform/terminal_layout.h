#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/render.h"

// Where the program's screen goes in a terminal of any size, and how its
// colours become a terminal's: the pieces that need no terminal library.
namespace kalmiro::terminal_layout {

// A rectangle of terminal cells, counted from 0 at the top left.
struct CellArea {
  int left = 0;
  int top = 0;
  int columns = 0;
  int rows = 0;
  bool operator==(const CellArea&) const = default;
};

// True when the terminal holds the 80 x 25 text screen.
bool fits(int columns, int rows);

// The 80 x 25 text screen, centred in the terminal.
CellArea textArea(int columns, int rows);

// The area a graphics screen is drawn in: the text screen's 80 x 25 cells
// scaled by one factor, as large as the terminal allows, centred. Text the
// program writes on the picture keeps its place relative to it.
CellArea pictureArea(int columns, int rows);

// A text of a graphics screen placed in a picture area: its terminal cell,
// its code page 437 bytes and colour (a palette entry), and for each
// character the colour (0xAARRGGBB) the picture has around it.
struct TextRun {
  int row = 0;
  int column = 0;
  std::string text;
  int colour = 0;
  std::vector<uint32_t> fills;
  bool operator==(const TextRun&) const = default;
};

// The colour most of `picture` has (0xAARRGGBB): the background that
// symbols are drawn on. Black for an empty picture.
uint32_t dominantColour(const RgbImage& picture);

// Turns the texts drawn on `picture` (a graphics screen rendered with
// `palette`) into runs of characters placed in `area`: a text is split into
// runs at two blanks or more, a run starts in the cell under the middle of
// its first character cell and keeps its characters side by side, so words
// stay whole and apart at any scale, and a run is cut at the area's right
// edge.
// Each character cell in the picture is painted with the colour that fills
// most of it besides the text's own, so the glyphs do not also show as
// symbols; that colour is the character's fill (`background` where nothing
// else is there).
std::vector<TextRun> liftTexts(const std::vector<DrawnText>& texts, const Palette& palette,
                               uint32_t background, const CellArea& area, RgbImage& picture);

// The nearest of the 16 ANSI colours (0 black, 1 red, ... 7 light grey, 8..15
// the bright ones) to `colour`, judged by the VGA shades of those colours.
int nearestAnsi16(Rgb colour);

// The nearest colour of the xterm 256-colour cube and grey ramp (16..255).
int nearestXterm256(Rgb colour);

}  // namespace kalmiro::terminal_layout

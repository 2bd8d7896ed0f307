#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/render.h"
#include "platform/text_screen.h"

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

// A piece of text written on a graphics screen, placed in a picture area:
// its terminal cell and code page 437 bytes with their attribute.
struct TextRun {
  int row = 0;
  int column = 0;
  int gridRow = 1;  // where the run starts on the 80 x 25 grid
  int gridColumn = 1;
  std::string text;
  uint8_t attr = 0;
  bool operator==(const TextRun&) const = default;
};

// The non-blank text of `grid` (the text written on a graphics screen) as
// runs placed in `area`: a run ends at two blanks or a change of attribute,
// starts at its first cell scaled into the area, and keeps its characters
// side by side so words stay whole at any scale; it is cut at the area's
// right edge.
std::vector<TextRun> textRuns(const TextScreen& grid, const CellArea& area);

// The colour most of `picture` has (0xAARRGGBB): the background that
// symbols are drawn on. Black for an empty picture.
uint32_t dominantColour(const RgbImage& picture);

// Paints the box of every non-blank cell of `grid` in `picture` (a graphics
// screen of any size, seen as 80 x 25 cells) with the colour that fills most
// of the box besides the text's own (the text colour is palette entry
// attr & 15), so the glyphs drawn there do not also show as symbols under the
// text runs. Returns each grid cell's fill, row-major; `background` where the
// box holds nothing else.
std::vector<uint32_t> clearTextBoxes(const TextScreen& grid, const Palette& palette,
                                     uint32_t background, RgbImage& picture);

// The nearest of the 16 ANSI colours (0 black, 1 red, ... 7 light grey, 8..15
// the bright ones) to `colour`, judged by the VGA shades of those colours.
int nearestAnsi16(Rgb colour);

// The nearest colour of the xterm 256-colour cube and grey ramp (16..255).
int nearestXterm256(Rgb colour);

}  // namespace kalmiro::terminal_layout

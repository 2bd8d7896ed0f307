#pragma once

// The legend of a plot as a block of text cells: its page lines folded to
// the legend's width and moved, as little as needed, into the cells the plot
// leaves it, so that the legend never runs across the frame, its tick
// labels or the edge of the screen. Pure: the topics clear the box and show
// the lines.

#include <string>
#include <vector>

namespace kalmiro {

// A rectangle of text cells (rows 1..25, columns 1..80), bounds included;
// empty when a last bound lies before its first.
struct CellRect {
  int firstRow = 1;
  int lastRow = 0;
  int firstColumn = 1;
  int lastColumn = 0;
  bool empty() const { return lastRow < firstRow || lastColumn < firstColumn; }
  bool operator==(const CellRect&) const = default;
};

struct LegendLayout {
  // Page lines at their rows and columns on the screen, none wider than the
  // legend; lines that would fall below the area are left out.
  std::vector<std::string> lines;
  // The cells the texts of the lines cover (empty without text).
  CellRect box;
};

// Lays out the legend's page lines, whose rows and columns count from the
// first line, with the first line at (row, column). A text wider than
// `width` (or than the area) is folded: after its label (the text up to the
// first ":" or "="), the rest follows in pieces cut before a "+", "-", "*"
// or "/" where one lies in reach, each piece one row lower and indented
// under the first; the lines below move down by the rows added. Then the
// block moves right or left, and up or down, as little as keeps it inside
// `area`. Lines shorter than a page line's five places are skipped. With
// `atBlanks` a text is folded at its last blank in reach instead, without a
// label (for result lines that are sentences).
LegendLayout layoutLegend(const std::vector<std::string>& lines, int row, int column, int width,
                          const CellRect& area, bool atBlanks = false);

}  // namespace kalmiro

#pragma once

#include <string>
#include <string_view>

namespace kalmiro {

// A page line: two places row, two places column, the kind character
// (an attribute letter, "_" for an input line with field markers, " " for
// plain text), then the text. Masks, help pages and legends all use it.
struct PageLine {
  int row = 0;
  int column = 0;
  char kind = ' ';
  std::string text;
};

// Writes a page line; rows and columns below 10 get a leading blank.
std::string pageLine(int row, int column, char kind, std::string_view text);
// Reads a page line; a line shorter than five characters gives row 0.
PageLine splitPageLine(std::string_view line);

}  // namespace kalmiro

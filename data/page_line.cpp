/*
 * Writes and reads page lines, the fixed-width form of row, column, kind and text that the page
 * lists use.
 */
#include "data/page_line.h"

#include <charconv>

namespace kalmiro {

namespace {

std::string twoPlaces(int n) {
  std::string digits = std::to_string(n);
  // For example 7 gives " 7" and 12 gives "12"; only values 0 to 99 keep the two-place width.
  return digits.size() < 2 ? " " + digits : digits;
}

// A number in two places, blanks allowed before it; 0 when there is none.
int readTwoPlaces(std::string_view field) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  // Starts at 0 because from_chars leaves the value untouched when no digits follow the blanks.
  int value = 0;
  // Parsing stops at the first non-digit, so "  " gives 0 and "1a" gives 1.
  std::from_chars(field.data(), field.data() + field.size(), value);
  return value;
}

}  // namespace

std::string pageLine(int row, int column, char kind, std::string_view text) {
  return twoPlaces(row) + twoPlaces(column) + kind + std::string(text);
}

// "1213_   Scaling" gives row 12, column 13, kind '_' and text "   Scaling"; a line of exactly
// five characters gives empty text.
PageLine splitPageLine(std::string_view line) {
  PageLine part;
  // A line too short for the prefix keeps the defaults of row 0, column 0, a blank kind and empty
  // text.
  if (line.size() < 5) return part;
  part.row = readTwoPlaces(line.substr(0, 2));
  part.column = readTwoPlaces(line.substr(2, 2));
  part.kind = line[4];
  part.text = std::string(line.substr(5));
  return part;
}

}  // namespace kalmiro

#pragma once

// Rows of the text screen: from a snap text (UTF-8, one line per row, as
// NAME.txt holds it) or from a live text screen (code page 437 bytes).
#include <algorithm>
#include <sstream>
#include <string>

#include "platform/text_screen.h"

namespace kalmiro::testing_support {

// Rows first..last (from 1) of a snap text, each with its line end.
inline std::string snapRows(const std::string& snap, int first, int last) {
  std::istringstream in(snap);
  std::string line, out;
  for (int row = 1; row <= last && std::getline(in, line); ++row)
    if (row >= first) out += line + "\n";
  return out;
}

// Row r (from 1) of a snap text without its line end; empty past the end.
inline std::string snapRow(const std::string& snap, int r) {
  std::string row = snapRows(snap, r, r);
  if (!row.empty()) row.pop_back();
  return row;
}

// A snap row from screen column `column` (from 1) on, each UTF-8 character
// counted as one column.
inline std::string fromColumn(const std::string& row, int column) {
  size_t at = 0;
  for (int c = 1; c < column && at < row.size(); ++c) {
    ++at;
    while (at < row.size() && (static_cast<unsigned char>(row[at]) & 0xC0) == 0x80) ++at;
  }
  return row.substr(std::min(at, row.size()));
}

// `width` screen columns of a snap row from column `column` (from 1) on.
inline std::string columns(const std::string& row, int column, int width) {
  const std::string rest = fromColumn(row, column);
  return rest.substr(0, rest.size() - fromColumn(rest, width + 1).size());
}

// Row r (from 1) of a text screen: its 80 characters as code page 437 bytes.
inline std::string textRow(const TextScreen& text, int r) {
  std::string line;
  for (int c = 1; c <= 80; ++c) line += static_cast<char>(text.at(r, c).ch);
  return line;
}

}  // namespace kalmiro::testing_support

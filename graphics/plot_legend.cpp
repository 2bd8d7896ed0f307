#include "graphics/plot_legend.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "data/page_line.h"
#include "platform/text_trim.h"

namespace kalmiro {

namespace {

// A piece of text at a row and column counted from the first line.
struct Piece {
  int row = 0;
  int column = 0;
  char kind = ' ';
  std::string text;
};

// Where to cut a text that is wider than `room`: before the last break in
// reach, or at `room` when there is none.
size_t cutBefore(std::string_view text, size_t room, std::string_view breaks) {
  const size_t cut = text.substr(0, room).find_last_of(breaks);
  if (cut == std::string_view::npos || cut == 0) return std::min(room, text.size());
  return cut;
}

// The shortest folded piece worth indenting under a label; narrower legends
// fold without one.
constexpr int kShortestPiece = 8;

}  // namespace

LegendLayout layoutLegend(const std::vector<std::string>& lines, int row, int column, int width,
                          const CellRect& area, bool atBlanks) {
  LegendLayout out;
  const std::string_view breaks = atBlanks ? " " : "+-*/";
  if (area.empty()) return out;
  const int areaWidth = area.lastColumn - area.firstColumn + 1;
  const int w = std::max(1, std::min(width, areaWidth));

  std::vector<Piece> pieces;
  bool haveFirst = false;
  PageLine first;
  int added = 0;  // rows added by folding above the current line
  for (const std::string& line : lines) {
    if (line.size() < 5) continue;
    PageLine p = splitPageLine(line);
    if (!haveFirst) {
      first = p;
      haveFirst = true;
    }
    const int r = p.row - first.row + added;
    const int c = p.column - first.column;
    std::string text = std::move(p.text);
    if (static_cast<int>(text.size()) <= w) {
      pieces.push_back({r, c, p.kind, std::move(text)});
      continue;
    }
    int indent = 0;
    const size_t mark = atBlanks ? std::string::npos : text.find_first_of(":=");
    if (mark != std::string::npos && static_cast<int>(mark) + 2 + kShortestPiece <= w) {
      pieces.push_back({r, c, p.kind, text.substr(0, mark + 1)});
      indent = static_cast<int>(mark) + 2;
      text = trimmed(std::string_view(text).substr(mark + 1));
    }
    const size_t room = static_cast<size_t>(w - indent);
    int folds = 0;
    while (!text.empty()) {
      const size_t cut = text.size() <= room ? text.size() : cutBefore(text, room, breaks);
      pieces.push_back({r + folds, c + indent, p.kind, text.substr(0, cut)});
      text = trimmed(std::string_view(text).substr(cut));
      ++folds;
    }
    added += std::max(folds - 1, 0);
  }

  // The block of the pieces with text, relative to the first line.
  int top = INT_MAX, bottom = INT_MIN, left = INT_MAX, right = INT_MIN;
  for (const Piece& p : pieces) {
    if (p.text.empty()) continue;
    top = std::min(top, p.row);
    bottom = std::max(bottom, p.row);
    left = std::min(left, p.column);
    right = std::max(right, p.column + static_cast<int>(p.text.size()) - 1);
  }
  if (top > bottom) return out;

  // Moved as little as keeps the block inside the area; a block taller or
  // wider than the area keeps its top left corner in it.
  auto place = [](int start, int size, int lo, int hi) {
    return std::max(lo, std::min(start, hi - size + 1));
  };
  const int firstRow = place(row + top, bottom - top + 1, area.firstRow, area.lastRow);
  const int firstColumn = place(column + left, right - left + 1, area.firstColumn, area.lastColumn);
  const int rowShift = firstRow - (row + top), columnShift = firstColumn - (column + left);

  out.box = {INT_MAX, INT_MIN, INT_MAX, INT_MIN};
  for (Piece& p : pieces) {
    const int r = row + p.row + rowShift, c = column + p.column + columnShift;
    if (r < area.firstRow || r > area.lastRow || c > area.lastColumn) continue;
    std::string text = std::move(p.text);
    if (c + static_cast<int>(text.size()) - 1 > area.lastColumn)
      text.resize(static_cast<size_t>(area.lastColumn - c + 1));
    if (!text.empty()) {
      out.box.firstRow = std::min(out.box.firstRow, r);
      out.box.lastRow = std::max(out.box.lastRow, r);
      out.box.firstColumn = std::min(out.box.firstColumn, c);
      out.box.lastColumn = std::max(out.box.lastColumn, c + static_cast<int>(text.size()) - 1);
    }
    out.lines.push_back(pageLine(r, c, p.kind, text));
  }
  if (out.box.firstRow > out.box.lastRow) out.box = CellRect{};
  return out;
}

}  // namespace kalmiro

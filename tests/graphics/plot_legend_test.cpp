// The legend's layout as values: folding to the legend's width and the
// move into the cells the plot leaves it.
#include "graphics/plot_legend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/page_line.h"

namespace kalmiro {
namespace {

using Lines = std::vector<std::string>;

// The whole screen below the title row.
constexpr CellRect kScreen{2, 23, 1, 80};

TEST(LegendLayout, PlacedWhereAskedWhenItFits) {
  const Lines legend = {pageLine(4, 6, 'R', "f1(x)=x^2"), pageLine(5, 6, 'R', "----------"),
                        pageLine(7, 6, 'G', "f2(x)=sin(x)")};
  const LegendLayout l = layoutLegend(legend, 14, 46, 25, kScreen);
  EXPECT_EQ(l.lines, (Lines{pageLine(14, 46, 'R', "f1(x)=x^2"), pageLine(15, 46, 'R', "----------"),
                            pageLine(17, 46, 'G', "f2(x)=sin(x)")}));
  EXPECT_EQ(l.box, (CellRect{14, 17, 46, 57}));
}

// The block moves as little as keeps it inside the area: right of a wide
// label column, left of the right edge, up from the bottom; a block taller
// than the area loses its last lines.
TEST(LegendLayout, MovesIntoTheArea) {
  const Lines legend = {pageLine(4, 6, 'R', "f1(x)=x^2-4"), pageLine(5, 6, 'R', "----------"),
                        pageLine(7, 6, 'G', "f2(x)=y1'"), pageLine(8, 6, 'G', "----------")};
  const struct {
    const char* name;
    int row, column;
    CellRect area;
    CellRect box;
    size_t lines;
  } cases[] = {
      {"inside", 2, 6, {2, 23, 5, 78}, {2, 6, 6, 16}, 4},
      {"wide y labels", 2, 6, {2, 23, 11, 78}, {2, 6, 11, 21}, 4},
      {"right edge", 14, 46, {2, 23, 5, 50}, {14, 18, 40, 50}, 4},
      {"bottom", 21, 6, {2, 22, 5, 78}, {18, 22, 6, 16}, 4},
      {"too tall", 2, 6, {2, 4, 5, 78}, {2, 3, 6, 16}, 2},
  };
  for (const auto& c : cases) {
    const LegendLayout l = layoutLegend(legend, c.row, c.column, 25, c.area);
    EXPECT_EQ(l.box, c.box) << c.name;
    EXPECT_EQ(l.lines.size(), c.lines) << c.name;
    for (const std::string& line : l.lines) {
      const PageLine p = splitPageLine(line);
      EXPECT_GE(p.column, c.area.firstColumn) << c.name;
      EXPECT_LE(p.column + static_cast<int>(p.text.size()) - 1, c.area.lastColumn) << c.name;
      EXPECT_LE(p.row, c.area.lastRow) << c.name;
    }
  }
}

// A text wider than the legend keeps its label and continues under the
// label's end, cut before an operator; the lines below move down.
TEST(LegendLayout, FoldsLongTextsUnderTheirLabel) {
  const Lines legend = {pageLine(4, 6, ' ', "f(x,k)=x^(2*k)*(-1)^k/fac(2*k)"),
                        pageLine(6, 6, 'R', "S f(x,k) with k = 0..5")};
  const LegendLayout l = layoutLegend(legend, 4, 6, 24, kScreen);
  EXPECT_EQ(l.lines, (Lines{pageLine(4, 6, ' ', "f(x,k)="), pageLine(4, 14, ' ', "x^(2*k)*(-1)^k"),
                            pageLine(5, 14, ' ', "/fac(2*k)"),
                            pageLine(7, 6, 'R', "S f(x,k) with k = 0..5")}));
  EXPECT_EQ(l.box, (CellRect{4, 7, 6, 27}));

  // An area narrower than the width folds to the area.
  const LegendLayout narrow = layoutLegend(legend, 4, 6, 24, CellRect{2, 23, 6, 20});
  for (const std::string& line : narrow.lines) {
    const PageLine p = splitPageLine(line);
    EXPECT_LE(p.column + static_cast<int>(p.text.size()) - 1, 20) << line;
  }
  EXPECT_EQ(narrow.box.lastColumn, 20);

  // Result sentences fold at blanks, without a label.
  const LegendLayout words = layoutLegend({pageLine(4, 6, 'B', "y = 2.5 * x + 1  with r = 0.99")},
                                          4, 6, 16, kScreen, true);
  EXPECT_EQ(words.lines,
            (Lines{pageLine(4, 6, 'B', "y = 2.5 * x + 1"), pageLine(5, 6, 'B', "with r = 0.99")}));
}

TEST(LegendLayout, NothingToShow) {
  EXPECT_TRUE(layoutLegend({}, 4, 6, 25, kScreen).box.empty());
  EXPECT_TRUE(layoutLegend({pageLine(4, 6, 'R', "")}, 4, 6, 25, kScreen).box.empty());
  EXPECT_TRUE(layoutLegend({pageLine(4, 6, 'R', "f")}, 4, 6, 25, CellRect{}).lines.empty());
}

}  // namespace
}  // namespace kalmiro

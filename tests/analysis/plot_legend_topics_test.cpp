// Legends over whole-screen plots (zooms 1..4) of the function plotter, the
// series and the family plotter, read from the screen pictures: curves that
// fill the canvas leave no pixel in the legend's box apart from its own
// letters, and the box stays off the frame and its labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/png_image.h"
#include "tests/support/program_keys.h"
#include "tests/support/program_run.h"

namespace kalmiro {
namespace {

using testing_support::fieldKeys;
using testing_support::menuKeys;
using testing_support::ProgramRun;

// The plot-range page: ranges, scaling 0, angle 0, accuracy 2, the zoom.
std::string rangePage(const std::string& y0, const std::string& y1, int zoom) {
  return fieldKeys("-10") + fieldKeys("10") + fieldKeys(y0) + fieldKeys(y1) +
         "0{Enter}0{Enter}2{Enter}" + std::to_string(zoom) + "{PgDn}{snap plot}{Esc}";
}

std::string functionPlot(const std::vector<std::string>& rows, const std::string& y0,
                         const std::string& y1, int zoom) {
  std::string keys = menuKeys(4, 2);
  for (const std::string& row : rows) keys += row + "{Enter}{Enter}{Enter}";
  return keys + "{PgDn}" + rangePage(y0, y1, zoom);
}

// The series page: f, then k from, to and offset of two rows.
std::string seriesPlot(const std::string& f, int zoom, const std::string& y0 = "-10",
                       const std::string& y1 = "10") {
  return menuKeys(4, 10) + f + "{Enter}" + fieldKeys("1") + fieldKeys("1") + fieldKeys("0") +
         fieldKeys("1") + fieldKeys("3") + fieldKeys("0") + "{PgDn}" + rangePage(y0, y1, zoom);
}

// The family page: f, the list of k, from, to, step, distinction.
std::string familyPlot(const std::string& f, const std::string& list, int zoom) {
  return menuKeys(4, 5) + f + "{Enter}" + list + "{Enter}" + fieldKeys("1") + fieldKeys("1") +
         fieldKeys("1") + "0{PgDn}" + rangePage("-10", "10", zoom);
}

// Which text cells (rows 1..25, columns 1..80) of a snap hold a character.
std::vector<std::vector<bool>> usedCells(const std::string& snap) {
  std::vector<std::vector<bool>> used(26, std::vector<bool>(81, false));
  int row = 1, column = 1;
  for (size_t i = 0; i < snap.size() && row <= 25; ++i) {
    const unsigned char byte = static_cast<unsigned char>(snap[i]);
    if (byte == '\n') {
      ++row;
      column = 1;
      continue;
    }
    if ((byte & 0xC0) == 0x80) continue;  // inside a UTF-8 character
    if (column <= 80) used[row][column] = byte != ' ';
    ++column;
  }
  return used;
}

TEST(PlotLegendBox, NoCurvePixelInsideTheLegend) {
  // Curves that sweep the whole canvas several times.
  const std::vector<std::string> sweeps = {"10*sin(5*x)", "10*cos(5*x)"};
  const struct {
    std::string name;
    std::string keys;
  } cases[] = {
      {"fplot1", functionPlot(sweeps, "-10", "10", 1)},
      {"fplot2", functionPlot(sweeps, "-10", "10", 2)},
      {"fplot3", functionPlot(sweeps, "-10", "10", 3)},
      {"fplot4", functionPlot(sweeps, "-10", "10", 4)},
      // Seven-digit y labels widen the label column beyond column 6.
      {"fplot1_wide", functionPlot({"1000000*sin(5*x)"}, "-1000000", "1000000", 1)},
      {"series2", seriesPlot("9*sin(7*k*x)", 2)},
      {"family3", familyPlot("k*sin(7*x)", "2,5,9", 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = testing_support::runChecked("legend_box_" + c.name, c.keys);
    const RgbImage image = readPng(run.png("plot").string());
    auto at = [&](int x, int y) { return image.pixels[static_cast<size_t>(y) * image.width + x]; };
    std::map<uint32_t, int> count;
    for (uint32_t p : image.pixels) ++count[p];
    uint32_t background = 0;
    for (const auto& [colour, n] : count)
      if (n > count[background]) background = colour;

    // The legend's cells: the only text a whole-screen plot has.
    const auto used = usedCells(run.snap("plot"));
    int top = 26, bottom = 0, left = 81, right = 0;
    for (int r = 1; r <= 25; ++r)
      for (int col = 1; col <= 80; ++col)
        if (used[r][col]) {
          top = std::min(top, r), bottom = std::max(bottom, r);
          left = std::min(left, col), right = std::max(right, col);
        }
    ASSERT_LE(top, bottom) << "no legend";
    const double cw = (image.width - 1) / 80.0, rh = (image.height - 1) / 25.0;
    // Pixels of the box (the cells and a margin of half a column and a
    // quarter row, less its outline) that no letter reaches (a letter may
    // spill a pixel into its neighbours) show the background.
    const int mx = static_cast<int>(cw / 2) - 1, my = static_cast<int>(rh / 4) - 1;
    int checked = 0;
    for (int y = static_cast<int>((top - 1) * rh) - my; y < static_cast<int>(bottom * rh) + my; ++y)
      for (int x = static_cast<int>((left - 1) * cw) - mx; x < static_cast<int>(right * cw) + mx;
           ++x) {
        bool nearLetter = false;
        for (int dy = -1; dy <= 1 && !nearLetter; ++dy)
          for (int dx = -1; dx <= 1 && !nearLetter; ++dx) {
            const int r = static_cast<int>((y + dy) / rh) + 1;
            const int col = static_cast<int>((x + dx) / cw) + 1;
            nearLetter = r >= 1 && r <= 25 && col >= 1 && col <= 80 && used[r][col];
          }
        if (nearLetter) continue;
        ++checked;
        ASSERT_EQ(at(x, y), background) << "pixel " << x << "," << y;
      }
    EXPECT_GT(checked, 100);
  }
}

// On the split screen a long series formula folds within the text column:
// nothing of it reaches the plot's window (from column 36), where the y
// labels of -1000..1000 stand.
TEST(PlotLegendBox, SplitScreenLegendStaysLeftOfThePlot) {
  const std::string f = "x^(2*k)*(-1)^k/fac(2*k)";
  const ProgramRun run =
      testing_support::runChecked("legend_split", seriesPlot(f, 0, "-1000", "1000"));
  const auto used = usedCells(run.snap("plot"));
  std::string pieces;
  for (int r = 2; r <= 21; ++r) {
    for (int col = 36; col <= 80; ++col) EXPECT_FALSE(used[r][col]) << "row " << r;
    std::string row = run.row("plot", r);
    row.erase(row.find_last_not_of(' ') + 1);
    const size_t label = row.find("f(x,k)=");
    if (label != std::string::npos)
      pieces = row.substr(label + 7);
    else if (!pieces.empty() && pieces.size() < f.size() + 1)
      pieces += row;
  }
  // The formula in its pieces, the blanks before them aside.
  pieces.erase(std::remove(pieces.begin(), pieces.end(), ' '), pieces.end());
  EXPECT_EQ(pieces, f) << run.snap("plot");
}

}  // namespace
}  // namespace kalmiro

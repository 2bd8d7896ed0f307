// The grid and axes of real function plots in every display mode, read from
// the screen pictures: where the curve colours differ the grid has a colour
// no curve has; where every curve has the adapter's one colour the axes are
// dashed, so that a curve along an axis still shows.
#include <gtest/gtest.h>

#include <map>
#include <set>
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

// Function Plotter 1 with the given rows (style and colour kept: R, G, B,
// S), the range -10..10 at zoom 5 (the whole screen, no legend).
ProgramRun plot(const std::string& name, const std::vector<std::string>& rows,
                const std::vector<std::string>& words) {
  std::string keys = menuKeys(4, 2);
  for (const std::string& row : rows) keys += row + "{Enter}{Enter}{Enter}";
  keys += "{PgDn}" + fieldKeys("-10") + fieldKeys("10") + fieldKeys("-10") + fieldKeys("10") +
          "0{Enter}0{Enter}2{Enter}5{PgDn}{snap plot}{Esc}";
  return testing_support::runChecked("plot_colours_" + name, keys, words);
}

struct Picture {
  RgbImage image;
  uint32_t at(int x, int y) const { return image.pixels[static_cast<size_t>(y) * image.width + x]; }
};

Picture picture(const ProgramRun& run) {
  return {readPng(run.png("plot").string())};
}

// The most frequent colour of the picture: the background.
uint32_t background(const Picture& p) {
  std::map<uint32_t, int> count;
  for (uint32_t c : p.image.pixels) ++count[c];
  uint32_t best = 0;
  int most = 0;
  for (const auto& [c, n] : count)
    if (n > most) most = n, best = c;
  return best;
}

// The x axis: in the middle fifth of the picture, the row with the most
// pixels off the background (the frame's own lines lie near the edges).
int axisRow(const Picture& p, uint32_t back) {
  int best = 0, row = 0;
  for (int y = p.image.height * 2 / 5; y < p.image.height * 3 / 5; ++y) {
    int n = 0;
    for (int x = 0; x < p.image.width; ++x) n += p.at(x, y) != back;
    if (n > best) best = n, row = y;
  }
  return row;
}

TEST(PlotColours, GridAndAxesNeverLookLikeACurve) {
  const struct {
    const char* mode;
    std::vector<std::string> words;
    bool oneColour;  // every curve in the adapter's one colour
  } modes[] = {
      {"vga", {}, false},       {"ega", {"EGA"}, false}, {"cga", {"CGA"}, true},
      {"mono", {"MONO"}, true}, {"hgc", {"HGC"}, true},
  };
  for (const auto& m : modes) {
    SCOPED_TRACE(m.mode);
    // Nothing in range: the frame, grid and axes alone.
    const Picture empty = picture(plot(std::string(m.mode) + "_empty", {"100"}, m.words));
    const uint32_t back = background(empty);
    const int row = axisRow(empty, back);
    std::vector<int> axisColumns;
    for (int x = 0; x < empty.image.width; ++x)
      if (empty.at(x, row) != back) axisColumns.push_back(x);
    ASSERT_GT(axisColumns.size(), static_cast<size_t>(empty.image.width) / 3);
    const uint32_t axis = empty.at(axisColumns[axisColumns.size() / 2], row);

    // Four curves, one in each curve colour, the first (x*0) along the x
    // axis.
    const Picture curves =
        picture(plot(std::string(m.mode) + "_curves", {"x*0", "x", "5-x", "x/2+3"}, m.words));
    std::set<uint32_t> curveColours;
    for (size_t i = 0; i < curves.image.pixels.size(); ++i)
      if (curves.image.pixels[i] != empty.image.pixels[i])
        curveColours.insert(curves.image.pixels[i]);
    ASSERT_FALSE(curveColours.empty());

    if (!m.oneColour) {
      EXPECT_NE(axis, back);
      EXPECT_EQ(curveColours.count(axis), 0u) << std::hex << axis;
      EXPECT_GE(curveColours.size(), 4u);
      continue;
    }
    // One colour: the axis has gaps, and the curve f = 0 along it fills
    // them, so the curve shows as a solid line over the dashes (the last
    // sample step short of the right end left aside).
    const int first = axisColumns.front() + 20, last = axisColumns.back() - 20;
    int gaps = 0, filled = 0;
    for (int x = first; x <= last; ++x) {
      if (empty.at(x, row) != back) continue;
      ++gaps;
      filled += curves.at(x, row) != back;
    }
    EXPECT_GT(gaps, (last - first) / 10);
    EXPECT_EQ(filled, gaps);
  }
}

}  // namespace
}  // namespace kalmiro

// Area Functions driven through the real program with key scripts: the
// plots of a bowl, waves and a saddle (golden PNGs, tests/analysis/golden/,
// KALMIRO_UPDATE_GOLDEN=1 rewrites them), the legend of each zoom, the u
// substitution, the refused inputs and the settings handed to the other
// plots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/png_image.h"
#include "tests/support/golden_image.h"
#include "tests/support/program_keys.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_rows.h"
#include "ui/screen.h"

namespace kalmiro {
namespace {

using testing_support::fieldKeys;
using testing_support::fromColumn;
using testing_support::menuKeys;
using testing_support::ProgramRun;

const std::string kAreaFunctions = menuKeys(4, 11);

ProgramRun run(const std::string& name, const std::string& keys) {
  return testing_support::runChecked("surf_" + name, keys);
}

struct Page {
  std::string f;
  std::string u = "0";
  std::string x0 = "-10", x1 = "10", y0 = "-10", y1 = "10", z0 = "-10", z1 = "10";
  std::string lines = "40";
  int angle = 0;
  int accuracy = 2;
  int zoom = 0;
};

// The whole page, ending with PgDn.
std::string page(const Page& p) {
  return fieldKeys(p.f, 60) + fieldKeys(p.u, 60) + fieldKeys(p.x0, 14) + fieldKeys(p.x1, 14) +
         fieldKeys(p.y0, 14) + fieldKeys(p.y1, 14) + fieldKeys(p.z0, 14) + fieldKeys(p.z1, 14) +
         fieldKeys(p.lines, 3) + std::to_string(p.angle) + "{Enter}" + std::to_string(p.accuracy) +
         "{Enter}" + std::to_string(p.zoom) + "{PgDn}";
}

std::string golden(const std::string& name) {
  return std::string(KALMIRO_SOURCE_DIR) + "/tests/analysis/golden/" + name + ".png";
}

// The three surfaces of the goldens with their legends: the split screen
// lists the ranges and the accuracy note; a full screen shows f and u in
// its corner only.
TEST(AreaFunctions, PlotsWithTheirLegends) {
  const struct {
    const char* name;
    Page page;
    std::vector<std::pair<int, std::string>> rows;  // row, text from column 6
  } cases[] = {
      {"surf_bowl",
       {.f = "x^2+y^2", .z0 = "0", .z1 = "200", .accuracy = 3},
       {{4, "f(x,y)=x^2+y^2"},
        {6, "u(x,y)=0"},
        {8, "     -10 ≤ x ≤ 10"},
        {9, "     -10 ≤ y ≤ 10"},
        {10, "       0 ≤ z ≤ 200"},
        {22, "Accuracy 3 =  320 points"}}},
      {"surf_waves",
       {.f = "sin(x)*cos(y)", .z0 = "-3", .z1 = "3"},
       {{4, "f(x,y)=sin(x)*cos(y)"}, {22, "Accuracy 2 =  160 points"}}},
      {"surf_saddle",
       {.f = "x^2-y^2", .z0 = "-100", .z1 = "100", .zoom = 1},
       {{2, "f(x,y)=x^2-y^2"}, {4, "u(x,y)=0"}}},
  };
  for (const auto& c : cases) {
    const ProgramRun result = run(c.name, kAreaFunctions + page(c.page) + "{snap plot}{Esc}");
    for (const auto& [row, text] : c.rows)
      EXPECT_EQ(fromColumn(result.row("plot", row), 6).substr(0, text.size()), text)
          << c.name << " row " << row;
    if (c.page.zoom != 0) {
      EXPECT_EQ(result.snap("plot").find("Accuracy"), std::string::npos) << c.name;
      EXPECT_EQ(result.snap("plot").find(" ≤ "), std::string::npos) << c.name;
    }
    testing_support::expectGoldenPicture(readPng(result.png("plot").string()), golden(c.name));
  }
}

// Zoom 1..4 put f and u in the zoom's corner; zoom 5 shows no text.
TEST(AreaFunctions, ZoomPlacesTheLegend) {
  const struct {
    int zoom;
    int row;
    int column;
  } cases[] = {{2, 2, 46}, {3, 14, 6}, {4, 14, 46}, {5, 0, 0}};
  for (const auto& c : cases) {
    const ProgramRun result =
        run("zoom", kAreaFunctions + page({.f = "x*y", .accuracy = 0, .zoom = c.zoom}) +
                        "{snap plot}{Esc}");
    const std::string& screen = result.snap("plot");
    if (c.row == 0) {
      EXPECT_EQ(screen.find("f(x,y)"), std::string::npos) << "zoom 5";
      continue;
    }
    EXPECT_EQ(fromColumn(result.row("plot", c.row), c.column).substr(0, 10), "f(x,y)=x*y")
        << "zoom " << c.zoom;
    EXPECT_EQ(fromColumn(result.row("plot", c.row + 2), c.column).substr(0, 8), "u(x,y)=0")
        << "zoom " << c.zoom;
  }
}

// The pixels of the drawing window (right of the legend) of a snap.
std::vector<uint32_t> drawing(const ProgramRun& result, const std::string& snap) {
  const RgbImage image = readPng(result.png(snap).string());
  std::vector<uint32_t> out;
  const int firstColumn = image.width * 7 / 16;
  for (int y = 0; y < image.height; ++y)
    for (int x = firstColumn; x < image.width; ++x)
      out.push_back(image.pixels[static_cast<size_t>(y) * image.width + x]);
  return out;
}

// f = u*u with u = x-y draws the surface of (x-y)*(x-y), pixel for pixel.
TEST(AreaFunctions, USubstitutesIntoF) {
  const ProgramRun result = run(
      "u", kAreaFunctions + page({.f = "u*u", .u = "x-y", .z0 = "0", .z1 = "400"}) +
               "{snap withU}{PgDn}" + page({.f = "(x-y)*(x-y)", .u = "0", .z0 = "0", .z1 = "400"}) +
               "{snap written}{Esc}");
  EXPECT_EQ(fromColumn(result.row("withU", 6), 6).substr(0, 10), "u(x,y)=x-y");
  const std::vector<uint32_t> withU = drawing(result, "withU");
  EXPECT_TRUE(withU == drawing(result, "written")) << "u*u differs from (x-y)*(x-y)";
  // Not an empty window: the surface is there.
  EXPECT_NE(std::count(withU.begin(), withU.end(), withU.front()),
            static_cast<std::ptrdiff_t>(withU.size()));
}

// A u that contains u and a formula that does not compile are refused with
// "Improper input" and no plot; ranges that do not ascend and 0 lines keep
// the page, with a message. After the message, the page is read again.
TEST(AreaFunctions, RefusedInputKeepsThePage) {
  const struct {
    const char* name;
    Page page;
    const char* message;
  } cases[] = {
      {"u holds u", {.f = "u*u", .u = "sqr(u)"}, "Improper input"},
      {"f does not compile", {.f = "u+", .u = "x"}, "Improper input"},
      {"x-range", {.f = "x", .x0 = "5", .x1 = "5"}, "Improper interval"},
      {"y-range", {.f = "x", .y0 = "3", .y1 = "-3"}, "Improper interval"},
      {"z-range", {.f = "x", .z0 = "1", .z1 = "0"}, "Improper interval"},
      {"no lines", {.f = "x", .lines = "0"}, "Improper input"},
  };
  for (const auto& c : cases) {
    const ProgramRun result =
        run("refused", kAreaFunctions + page(c.page) + "{snap message}x{snap after}{Esc}");
    EXPECT_NE(result.snap("message").find(c.message), std::string::npos) << c.name << ":\n"
                                                                         << result.snap("message");
    EXPECT_EQ(result.snap("message").find("Accuracy 2 ="), std::string::npos)
        << c.name << ": plotted";
    EXPECT_NE(result.row("after", 5).find("f(x,y) ="), std::string::npos) << c.name << ":\n"
                                                                          << result.snap("after");
  }
}

// Numbers beyond a field's places reach it through a register (stored from
// the z-range's end with Shift+F1, recalled with Alt+F1): lines beyond 999
// or the int range, and digit fields beyond 9, give "Improper input" instead
// of a conversion out of range; 999 lines, the most the field shows, are
// drawn.
TEST(AreaFunctions, CountsBeyondTheirFieldFromARegister) {
  const struct {
    const char* name;
    const char* value;
    int fieldsOnFromLines;  // 0 recalls into the lines, 2 into the accuracy
    bool accepted;
  } cases[] = {
      {"lines 1e300", "1e300", 0, false},    {"lines 2^31", "2147483648", 0, false},
      {"lines 1000", "1000", 0, false},      {"lines 999", "999", 0, true},
      {"accuracy 1e300", "1e300", 2, false},
  };
  for (const auto& c : cases) {
    std::string keys = kAreaFunctions + fieldKeys("x*y", 60);
    for (int i = 0; i < 6; ++i) keys += "{Enter}";
    keys +=
        fieldKeys(c.value).substr(0, fieldKeys(c.value).size() - 7) + "{S-F1}" + fieldKeys("10");
    for (int i = 0; i < c.fieldsOnFromLines; ++i) keys += "{Enter}";
    keys += "{A-F1}{PgDn}{snap result}{Esc}";
    const ProgramRun result = run("register", keys);
    const std::string shown = result.snap("result");
    EXPECT_EQ(shown.find("Improper input") == std::string::npos, c.accepted) << c.name << ":\n"
                                                                             << shown;
    EXPECT_EQ(shown.find("Accuracy 1 =") != std::string::npos, c.accepted) << c.name << ":\n"
                                                                           << shown;
  }
}

// The page keeps its fields between visits, F2 explains it, and it hands
// its x- and y-range and accuracy to the plot-range page of the function
// plotter; accuracy 5 (1280 points) draws a surface as well.
TEST(AreaFunctions, PageIsKeptAndSettingsPassOn) {
  const ProgramRun result = run(
      "kept", kAreaFunctions +
                  page({.f = "x*y", .x0 = "-3", .x1 = "5", .y0 = "-2", .y1 = "20", .accuracy = 5}) +
                  "{snap plot}{Esc}" + kAreaFunctions + "{snap again}{F2}{snap help}{Esc}{Esc}" +
                  menuKeys(4, 2) + "{PgDn}{snap range}{Esc}");
  EXPECT_NE(result.row("plot", 22).find("Accuracy 5 = 1280 points"), std::string::npos)
      << result.row("plot", 22);
  EXPECT_NE(result.row("again", 5).find("f(x,y) = x*y"), std::string::npos);
  EXPECT_NE(result.row("again", 9).find("x-range from -3"), std::string::npos);
  EXPECT_NE(result.row("again", 14).find("Accuracy (0..3) : 5"), std::string::npos);
  EXPECT_NE(result.snap("help").find("AREA FUNCTIONS"), std::string::npos);
  const std::string expected[][2] = {{"x-range  from  -3", "to  5"},
                                     {"y-range  from  -2", "to  20"}};
  const int rows[] = {7, 9};
  for (int i = 0; i < 2; ++i) {
    EXPECT_NE(result.row("range", rows[i]).find(expected[i][0]), std::string::npos);
    EXPECT_NE(result.row("range", rows[i]).find(expected[i][1]), std::string::npos);
  }
  EXPECT_NE(result.row("range", 14).find("Accuracy : 5"), std::string::npos);
}

// A flat surface at the top and at the bottom of its z-range is drawn
// whole in its window: all ten lines, each over three quarters of the
// window's width.
TEST(AreaFunctions, FlatSurfaceAtEitherEndOfTheZRangeIsWhole) {
  for (const std::string height : {"10", "-10"}) {
    testing_support::ProgramSession session("surf_flat");
    session.runMain(kAreaFunctions + page({.f = height, .lines = "10", .accuracy = 1}));
    Graphics& graphics = session.display().graphics();
    graphics.selectWindow(2);
    const ScreenRect window = graphics.screenRect();
    const Framebuffer& fb = graphics.framebuffer();
    const int upper = session.screen().farbe('B') & 15, lower = session.screen().farbe('G') & 15;
    int lines = 0;
    for (int y = window.y; y < window.y + window.height; ++y) {
      int run = 0;
      for (int x = window.x; x < window.x + window.width; ++x)
        run += fb.at(x, y) == upper || fb.at(x, y) == lower;
      lines += run * 10 >= window.width * 7;
    }
    EXPECT_EQ(lines, 10) << "f = " << height;
  }
}

// On a full screen the surface keeps clear of the legend at the zoom's
// corner: no pixel of it in the legend's empty cells.
TEST(AreaFunctions, FullScreenSurfaceKeepsClearOfTheLegend) {
  const struct {
    int zoom, firstRow, firstColumn;
  } cases[] = {{1, 2, 6}, {2, 2, 46}, {3, 14, 6}, {4, 14, 46}};
  for (const auto& c : cases) {
    testing_support::ProgramSession session("surf_legend");
    session.runMain(kAreaFunctions +
                    page({.f = "sin(x)*cos(y)", .z0 = "-1", .z1 = "1", .zoom = c.zoom}));
    Display& display = session.display();
    const Graphics& graphics = display.graphics();
    const Framebuffer& fb = graphics.framebuffer();
    const int upper = session.screen().farbe('B') & 15, lower = session.screen().farbe('G') & 15;
    const double cw = graphics.cellWidth(), ch = graphics.cellHeight();
    int drawn = 0, onTheLegend = 0;
    for (int y = 0; y < fb.height(); ++y)
      for (int x = 0; x < fb.width(); ++x) {
        if (fb.at(x, y) != upper && fb.at(x, y) != lower) continue;
        const int row = static_cast<int>(y / ch) + 1, column = static_cast<int>(x / cw) + 1;
        const bool inLegend = row >= c.firstRow && row <= c.firstRow + 2 &&
                              column >= c.firstColumn && column < c.firstColumn + 29;
        if (!inLegend) {
          ++drawn;
          continue;
        }
        const std::string text = testing_support::textRow(display.gridText(), row);
        onTheLegend += text.at(static_cast<size_t>(column - 1)) == ' ';
      }
    EXPECT_GT(drawn, 1000) << "zoom " << c.zoom;
    EXPECT_EQ(onTheLegend, 0) << "zoom " << c.zoom;
  }
}

}  // namespace
}  // namespace kalmiro

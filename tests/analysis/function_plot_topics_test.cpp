// The two function plotters driven through the real program with key
// scripts: the page cycle of Function Plotter 1, its legends and accuracy
// note, the plot-range page, the six frames of Function Plotter 2, and input
// that must neither crash nor hang. Golden PNGs (tests/analysis/golden/,
// KALMIRO_UPDATE_GOLDEN=1 rewrites them) guard the layout of whole screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/png_image.h"
#include "tests/support/golden_image.h"
#include "tests/support/program_keys.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_rows.h"

namespace kalmiro {
namespace {

namespace fs = std::filesystem;
using testing_support::fieldKeys;
using testing_support::fromColumn;
using testing_support::menuKeys;
using testing_support::ProgramRun;

const std::string kFunctionPlotter1 = menuKeys(4, 2);
const std::string kFunctionPlotter2 = menuKeys(4, 3);

// A field of the function page: the formula, then style and colour kept.
std::string functionRow(const std::string& formula) {
  return formula + "{Enter}{Enter}{Enter}";
}

// The whole plot-range page: x from, x to, y from, y to, then the four
// one-digit fields; ends with PgDn.
std::string rangePage(const std::string& x0, const std::string& x1, const std::string& y0,
                      const std::string& y1, int scaling, int angle, int accuracy, int zoom) {
  return fieldKeys(x0) + fieldKeys(x1) + fieldKeys(y0) + fieldKeys(y1) + std::to_string(scaling) +
         "{Enter}" + std::to_string(angle) + "{Enter}" + std::to_string(accuracy) + "{Enter}" +
         std::to_string(zoom) + "{PgDn}";
}

ProgramRun run(const std::string& name, const std::string& keys,
               const std::vector<std::string>& words = {}) {
  return testing_support::runChecked("fplot_" + name, keys, words);
}

std::string golden(const std::string& name) {
  return std::string(KALMIRO_SOURCE_DIR) + "/tests/analysis/golden/" + name + ".png";
}

int notedSamples(const ProgramRun& result, const std::string& snap) {
  std::smatch match;
  const std::string row = result.row(snap, 22);
  if (!std::regex_search(row, match, std::regex("Accuracy (\\d) = +(\\d+) points"))) {
    ADD_FAILURE() << "no accuracy note in row 22: " << row;
    return -1;
  }
  return std::stoi(match[2]);
}

// f1 = x^2 - 4 and f2 = y1' on the split screen: the parabola and the line
// 2x in the labelled frame, the legend at row 4, column 6 and the note.
TEST(FunctionPlotter1, SplitScreenPlotWithLegendAndNote) {
  const ProgramRun result = run(
      "split", kFunctionPlotter1 + functionRow("x^2-4") + "y1'{PgDn}{PgDn}" + "{snap plot}{Esc}");
  EXPECT_EQ(fromColumn(result.row("plot", 4), 6).substr(0, 11), "f1(x)=x^2-4");
  EXPECT_EQ(fromColumn(result.row("plot", 5), 6).substr(0, 30), "──────────");
  EXPECT_EQ(fromColumn(result.row("plot", 7), 6).substr(0, 9), "f2(x)=y1'");
  EXPECT_EQ(result.row("plot", 7).find("not defined"), std::string::npos);
  EXPECT_GT(notedSamples(result, "plot"), 0);
  testing_support::expectGoldenPicture(readPng(result.png("plot").string()), golden("fplot_split"));
}

// The note's N follows the accuracy: N = min(px/8 * 2^accuracy, px) with px
// the canvas width, which accuracy 3 shows as N itself.
TEST(FunctionPlotter1, AccuracyNoteCountsSamples) {
  int samples[4] = {};
  for (int accuracy = 0; accuracy <= 3; ++accuracy) {
    const ProgramRun result =
        run("accuracy" + std::to_string(accuracy),
            kFunctionPlotter1 + functionRow("sin(x)") + "{PgDn}" +
                rangePage("-10", "10", "-10", "10", 0, 0, accuracy, 0) + "{snap plot}{Esc}");
    samples[accuracy] = notedSamples(result, "plot");
    EXPECT_NE(result.row("plot", 22).find("Accuracy " + std::to_string(accuracy) + " ="),
              std::string::npos);
  }
  const int width = samples[3];
  EXPECT_GT(width, 200);  // the split screen's canvas is about half the screen
  for (int accuracy = 0; accuracy <= 2; ++accuracy)
    EXPECT_EQ(samples[accuracy], width * (1 << accuracy) / 8) << "accuracy " << accuracy;
}

// Zoom 1..4 put the legend in a corner of the full screen, zoom 5 shows none;
// the goldens also cover the three logarithmic scalings.
TEST(FunctionPlotter1, ZoomPlacesTheLegend) {
  const struct {
    int zoom;
    int scaling;
    const char* x0;
    const char* x1;
    const char* y0;
    const char* y1;
    int row;
    int column;
  } cases[] = {
      {1, 0, "-10", "10", "-10", "10", 2, 6},   {2, 1, "-10", "10", "0.01", "1000", 2, 46},
      {3, 2, "0.1", "100", "-10", "10", 14, 6}, {4, 3, "0.1", "100", "0.01", "1000", 14, 46},
      {5, 0, "-3", "3", "-5", "5", 0, 0},
  };
  for (const auto& c : cases) {
    const std::string name = "zoom" + std::to_string(c.zoom);
    const ProgramRun result = run(
        name, kFunctionPlotter1 + functionRow("x^2-4") + "y1'{PgDn}" +
                  rangePage(c.x0, c.x1, c.y0, c.y1, c.scaling, 0, 2, c.zoom) + "{snap plot}{Esc}");
    const std::string& screen = result.snap("plot");
    if (c.row == 0) {
      EXPECT_EQ(screen.find("f1(x)"), std::string::npos) << name;
    } else {
      EXPECT_EQ(fromColumn(result.row("plot", c.row), c.column).substr(0, 11), "f1(x)=x^2-4")
          << name;
      EXPECT_EQ(fromColumn(result.row("plot", c.row + 3), c.column).substr(0, 9), "f2(x)=y1'")
          << name;
    }
    EXPECT_EQ(screen.find("Accuracy"), std::string::npos) << name << ": a note outside zoom 0";
    testing_support::expectGoldenPicture(readPng(result.png("plot").string()),
                                         golden("fplot_" + name));
  }
}

// Five legends at zoom 3 would run below the screen from row 14: the legend
// moves up so that the last one still shows.
TEST(FunctionPlotter1, FiveLegendsStayOnTheScreen) {
  const ProgramRun result =
      run("five", kFunctionPlotter1 + functionRow("x") + functionRow("2*x") + functionRow("3*x") +
                      functionRow("4*x") + "5*x{PgDn}" +
                      rangePage("-10", "10", "-10", "10", 0, 0, 1, 3) + "{snap plot}{Esc}");
  EXPECT_EQ(fromColumn(result.row("plot", 10), 6).substr(0, 9), "f1(x)=x  ");
  EXPECT_EQ(fromColumn(result.row("plot", 22), 6).substr(0, 9), "f5(x)=5*x");
  EXPECT_EQ(fromColumn(result.row("plot", 23), 6).substr(0, 30), "──────────");
}

// The plot-range page reads its eight fields and shows them again on the
// next visit, after the plot and a whole turn of the page cycle; its context
// help is its own.
TEST(FunctionPlotter1, RangePageKeepsItsFields) {
  const ProgramRun result =
      run("range", kFunctionPlotter1 + functionRow("x") + "{PgDn}" +
                       rangePage("-3", "5", "-2", "20", 1, 2, 3, 4) + "{snap plot}x{PgDn}" +
                       "{snap range}{F2}{snap rangeHelp}{Esc}{PgDn}x{F2}{snap pageHelp}{Esc}{Esc}");
  const std::string expected[][2] = {{"x-range  from  -3", "to  5"},
                                     {"y-range  from  -2", "to  20"},
                                     {"Scaling  : 1", "Angle measure : 2"},
                                     {"Accuracy : 3", "Zoom : 4"}};
  const int rows[] = {7, 9, 12, 14};
  for (int i = 0; i < 4; ++i) {
    const std::string row = result.row("range", rows[i]);
    EXPECT_NE(row.find(expected[i][0]), std::string::npos) << row;
    EXPECT_NE(row.find(expected[i][1]), std::string::npos) << row;
  }
  // F2 explains the page in front: the range page while it is read, the
  // topic again on the function page after it.
  EXPECT_NE(result.snap("rangeHelp").find("THE PLOT-RANGE PAGE"), std::string::npos);
  EXPECT_NE(result.snap("pageHelp").find("FUNCTION PLOTTER 1"), std::string::npos);
  // Zoom 4 put the legend at row 14, column 46.
  EXPECT_EQ(fromColumn(result.row("plot", 14), 46).substr(0, 7), "f1(x)=x");
}

// A range the frame cannot show (x-log from 0 to 0) is reported and the
// range page comes back to mend it.
TEST(FunctionPlotter1, ImproperIntervalReturnsToTheRangePage) {
  const ProgramRun result = run("improper", kFunctionPlotter1 + functionRow("x") + "{PgDn}" +
                                                rangePage("0", "0", "-10", "10", 2, 0, 1, 0) +
                                                "{snap message}x{snap back}{Esc}");
  EXPECT_NE(result.snap("message").find("Improper interval"), std::string::npos);
  EXPECT_NE(result.row("back", 7).find("x-range  from  0"), std::string::npos);
}

// A number no digit field holds, stored from x-from with Shift+F1 and
// recalled into the accuracy with Alt+F1, is refused with "Improper input";
// once a digit is typed there the plot is drawn with it.
TEST(FunctionPlotter1, DigitFieldsRefuseNumbersFromARegister) {
  std::string keys = kFunctionPlotter1 + functionRow("x") + "{PgDn}1e300{S-F1}{Home}-10{Enter}";
  for (int i = 0; i < 5; ++i) keys += "{Enter}";
  keys += "{A-F1}{PgDn}{snap message}{Enter}";
  for (int i = 0; i < 6; ++i) keys += "{Enter}";
  keys += "2{PgDn}{snap plot}{Esc}";
  const ProgramRun result = run("register", keys);
  EXPECT_NE(result.snap("message").find("Improper input"), std::string::npos)
      << result.snap("message");
  EXPECT_NE(result.row("plot", 22).find("Accuracy 2 ="), std::string::npos) << result.snap("plot");
}
// Rows that draw nothing get a visible mark in the legend; none of these
// inputs may crash or hang the program.
TEST(FunctionPlotter1, BadInputNeverBreaksThePlot) {
  const struct {
    const char* name;
    std::string keys;
    const char* marked;  // legend text of a row that draws nothing, or null
    const char* leave = "{Esc}";
  } cases[] = {
      {"self", functionRow("f1(x)") + "{PgDn}{PgDn}", "f1(x)=f1(x)  not defined"},
      {"below", functionRow("y2+1") + functionRow("x") + "{PgDn}{PgDn}", "f1(x)=y2+1  not defined"},
      {"derivative of nothing", functionRow("y3") + "y1'{PgDn}{PgDn}", "f2(x)=y1'  not defined"},
      {"deep chain",
       functionRow("x^2+x+1") + functionRow("f1(f1(f1(f1(f1(f1(f1(f1(f1(f1(x))))))))))") +
           "{PgDn}{PgDn}",
       nullptr},
      {"reversed and equal ranges",
       functionRow("1/x") + "{PgDn}" + rangePage("10", "-10", "5", "5", 0, 0, 3, 1), nullptr},
      {"log of non-positive ranges",
       functionRow("x") + "{PgDn}" + rangePage("-5", "-1", "-3", "-1", 3, 0, 1, 0), nullptr},
      {"range typed as text",
       functionRow("x") + "{PgDn}" + "abc{Enter}{snap refused}{BS}{BS}{BS}1{Enter}{PgDn}", nullptr},
      // Refused by the mask: its message, then the field again until ESC.
      {"nonsense formula", std::string(49, 'x') + "{PgDn}", nullptr, "x{Esc}"},
  };
  for (const auto& c : cases) {
    const ProgramRun result =
        run("bad", kFunctionPlotter1 + c.keys + "{snap plot}" + c.leave + "{snap menu}");
    EXPECT_NE(result.snap("menu").find("ANALYSIS"), std::string::npos) << c.name;
    if (c.marked != nullptr) {
      EXPECT_NE(result.snap("plot").find(c.marked), std::string::npos) << c.name << ":\n"
                                                                       << result.snap("plot");
    }
  }
}

// F7, F8 and Ctrl PrtSc dump the plot (on the EGA screen, which the IMG and
// PCX dumps need): an IMG, a PCX and a PNG file, the PNG the picture on the
// screen.
TEST(FunctionPlotter1, FunctionKeysDumpThePlot) {
  const ProgramRun result = run(
      "dumps",
      kFunctionPlotter1 + functionRow("x^2-4") + "{PgDn}{PgDn}{snap plot}{F7}{F8}{C-PrtSc}{Esc}",
      {"EGA"});
  std::string extensions;
  fs::path png;
  for (const auto& entry : fs::directory_iterator(result.dir)) {
    if (!entry.is_regular_file()) continue;
    const std::string extension = entry.path().extension().string();
    extensions += extension + " ";
    if (extension == ".PNG") png = entry.path();
  }
  EXPECT_NE(extensions.find(".IMG"), std::string::npos) << extensions;
  EXPECT_NE(extensions.find(".PCX"), std::string::npos) << extensions;
  ASSERT_FALSE(png.empty()) << extensions;
  const RgbImage dumped = readPng(png.string());
  const RgbImage shown = readPng(result.png("plot").string());
  EXPECT_EQ(dumped.width, shown.width);
  EXPECT_EQ(dumped.height, shown.height);
  EXPECT_TRUE(dumped.pixels == shown.pixels) << "the dump is not the plot on the screen";
}

// Six functions, each in a frame of its own, with their own ranges,
// scalings, angle modes and derivatives; any key shows the page again.
TEST(FunctionPlotter2, SixFramedPlots) {
  auto row = [](const std::string& f, int scaling, int accuracy, int angle, int derivatives,
                const std::string& x0, const std::string& x1, const std::string& y0,
                const std::string& y1) {
    auto small = [](const std::string& text) {
      return std::string("{BS}{BS}{BS}{BS}{BS}{BS}") + text + "{Enter}";
    };
    return f + "{Enter}" + std::to_string(scaling) + "{Enter}" + std::to_string(accuracy) +
           "{Enter}" + std::to_string(angle) + "{Enter}" + std::to_string(derivatives) + "{Enter}" +
           small(x0) + small(x1) + small(y0) + small(y1);
  };
  const ProgramRun result =
      run("six", kFunctionPlotter2 + row("x^2-4", 0, 2, 0, 1, "-10", "10", "-10", "10") +
                     row("sin(x)", 0, 2, 1, 2, "0", "360", "-2", "2") +
                     row("1/x", 0, 3, 0, 0, "-10", "10", "-10", "10") +
                     row("exp(x)", 1, 2, 0, 0, "-10", "10", ".01", "1000") +
                     row("ln(x)", 2, 2, 0, 0, ".1", "100", "-10", "10") +
                     row("tan(x)", 0, 3, 2, 0, "-400", "400", "-10", "10") +
                     "{PgDn}{snap plot}x{snap page}{Esc}");
  testing_support::expectGoldenPicture(readPng(result.png("plot").string()), golden("xplot_six"));
  EXPECT_NE(result.row("page", 7).find("x^2-4"), std::string::npos) << result.snap("page");
  EXPECT_NE(result.row("page", 12).find("tan(x)"), std::string::npos) << result.snap("page");
}

}  // namespace
}  // namespace kalmiro

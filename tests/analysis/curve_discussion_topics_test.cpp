// Curve Discussion and Newton-Iteration driven through the real program
// with key scripts: the discussion table of the textbook cases, "etc.", the
// kept screens, the derivative page and its registers, the plot (golden
// PNG), the table of values, the refused inputs, and the Newton columns
// with "not defined.", " ..." and "divergent".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/png_image.h"
#include "tests/support/golden_image.h"
#include "tests/support/program_keys.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_rows.h"

namespace kalmiro {
namespace {

using testing_support::fieldKeys;
using testing_support::fromColumn;
using testing_support::menuKeys;
using testing_support::ProgramRun;

const std::string kCurveDiscussion = menuKeys(4, 6);
const std::string kNewton = menuKeys(4, 7);

// The screen columns of the zeros, extrema and points of inflection.
constexpr int kColumns[3] = {7, 33, 52};

ProgramRun run(const std::string& name, const std::string& keys) {
  return testing_support::runChecked("kudis_" + name, keys);
}

// The input page: f, the range, accuracy, angle mode and whether the
// derivatives are drawn; ends with PgDn.
std::string input(const std::string& f, const std::string& from, const std::string& to,
                  int accuracy = 1, int angle = 0, int derivatives = 0) {
  return fieldKeys(f, 60) + fieldKeys(from, 14) + fieldKeys(to, 14) + std::to_string(accuracy) +
         "{Enter}" + std::to_string(angle) + "{Enter}" + std::to_string(derivatives) + "{PgDn}";
}

// A text with its leading blanks dropped and every other run of blanks
// squeezed to one.
std::string squeezed(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
  return out;
}

// One cell of the discussion table, squeezed, without trailing blanks.
std::string cell(const ProgramRun& result, const std::string& snap, int row, int column) {
  const int width = column == kColumns[1] ? 17 : 24;
  std::string out = squeezed(fromColumn(result.row(snap, row), column).substr(0, width));
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::vector<std::string> column(const ProgramRun& result, const std::string& snap, int c) {
  std::vector<std::string> out;
  for (int row = 8; row <= 20; ++row) {
    std::string text = cell(result, snap, row, kColumns[c]);
    if (text.empty()) break;
    out.push_back(text);
  }
  return out;
}

TEST(CurveDiscussionTopic, TextbookCases) {
  const struct {
    const char* f;
    const char* from;
    const char* to;
    std::vector<std::string> columns[3];
  } cases[] = {
      {"x^2-4",
       "-10",
       "10",
       {{"N(-2/0) -4", "N(2/0) 4"}, {"T(0/-4)"}, {"No points of inflection"}}},
      // No sign change of f: the minimum on the axis is the zero.
      {"x^2", "-10", "10", {{"N(0/0) 0"}, {"T(0/0)"}, {"No points of inflection"}}},
      // The sign changes at the pole are neither zero nor inflection.
      {"1/x", "-10", "10", {{"No zeros"}, {"No extrema"}, {"No points of inflection"}}},
      {"x^3", "-1", "2", {{"N(0/0) 0"}, {"No extrema"}, {"W(0/0) 0"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f);
    const ProgramRun result =
        run("textbook", kCurveDiscussion + input(c.f, c.from, c.to) + "{PgDn}{snap table}{Esc}");
    const std::string title =
        std::string("f(x)=") + c.f + " ;    x ε [" + c.from + ";" + c.to + "]   ";
    EXPECT_EQ(fromColumn(result.row("table", 4), 6).substr(0, title.size()), title);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(column(result, "table", k), c.columns[k]) << k;
    EXPECT_EQ(fromColumn(result.row("table", 22), 14).substr(0, 49),
              "Verify if points are in the domain of definition.");
    EXPECT_EQ(result.row("table", 21).find("etc."), std::string::npos);
  }
}

// sin on [-50, 50] has 31 zeros, 32 extrema and 31 points of inflection:
// each column lists 13 and says "etc." on the frame below.
TEST(CurveDiscussionTopic, FullColumnsSayEtc) {
  const ProgramRun result =
      run("etc", kCurveDiscussion + input("sin(x)", "-50", "50", 3) + "{PgDn}{snap t}");
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(column(result, "t", c).size(), 13u) << c;
    EXPECT_EQ(fromColumn(result.row("t", 21), kColumns[c]).substr(0, 4), "etc.") << c;
  }
  EXPECT_EQ(cell(result, "t", 8, kColumns[0]), "N(-47.12/0) -1");
  EXPECT_EQ(cell(result, "t", 8, kColumns[1]), "H(-48.69/1)");
}

// The derivatives go into R8..R10 (R6 and R7 emptied), where Alt+F9 brings
// f' into a field of the input page.
TEST(CurveDiscussionTopic, DerivativePageAndRegisters) {
  const ProgramRun result =
      run("derivatives", kCurveDiscussion + input("x^3-3*x", "-3", "3") + "{snap d}{PgUp}" +
                             fieldKeys("", 60) + "{Up}{A-F9}{snap r9}" + fieldKeys("", 60) +
                             "{Up}{A-F7}x{snap r7}{Esc}");
  EXPECT_EQ(fromColumn(result.row("d", 4), 6).substr(0, 13), "Derivations :");
  EXPECT_EQ(fromColumn(result.row("d", 6), 6).substr(0, 12), "f(x)=x^3-3*x");
  EXPECT_EQ(fromColumn(result.row("d", 8), 6).substr(0, 14), "f'(x)=-3+3*x^2");
  EXPECT_EQ(fromColumn(result.row("d", 10), 6).substr(0, 9), "f\"(x)=6*x");
  EXPECT_EQ(fromColumn(result.row("d", 13), 6).substr(0, 38),
            "R8: f(x) ,   R9: f'(x) ,  R10: f\"(x)  ");
  EXPECT_EQ(result.row("r9", 7).substr(5, 16), "f(x) = -3+3*x^2 ");
  EXPECT_EQ(result.row("r7", 7).substr(5, 16), "f(x) = x        ");
}

// A second visit with the same input shows the kept screen: nothing is
// computed, so a key typed ahead reaches the page and moves on to the
// plot-range page. With a new range the table is computed again, and the
// computation takes that key.
TEST(CurveDiscussionTopic, SecondVisitShowsTheKeptScreen) {
  const std::string around = "{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}";  // range, plot, table, table
  const ProgramRun kept = run(
      "kept", kCurveDiscussion + input("x^3-3*x", "-3", "3", 3) + "{PgDn}{snap first}" + around +
                  "{PgDn}{PgDn}{snap again}" + around + "{PgDn}{PgDn}{ahead}x{snap ahead}{Esc}");
  EXPECT_EQ(kept.rows("again", 2, 24), kept.rows("first", 2, 24));
  EXPECT_NE(kept.row("ahead", 4).find("The range and the kind of the plot"), std::string::npos);

  const ProgramRun changed =
      run("changed", kCurveDiscussion + input("x^3-3*x", "-3", "3", 3) + "{PgDn}" + around +
                         input("x^3-3*x", "-2", "3", 3) + "{PgDn}{ahead}x{snap ahead}{Esc}");
  EXPECT_NE(changed.row("ahead", 4).find("x ε [-2;3]"), std::string::npos);
  EXPECT_EQ(column(changed, "ahead", 1), (std::vector<std::string>{"H(-1/2)", "T(1/-2)"}));
}

// The plot of f with f' and f'' and the circle at the point of inflection,
// with the legend of the three curves and the accuracy note.
TEST(CurveDiscussionTopic, PlotWithDerivativesAndInflection) {
  const ProgramRun result = run("plot", kCurveDiscussion + input("x^3-3*x", "-3", "3", 1, 0, 1) +
                                            "{PgDn}{PgDn}{PgDn}{snap plot}{Esc}");
  EXPECT_EQ(fromColumn(result.row("plot", 4), 6).substr(0, 12), "f(x)=x^3-3*x");
  EXPECT_EQ(fromColumn(result.row("plot", 8), 6).substr(0, 4), "f': ");
  EXPECT_NE(result.row("plot", 22).find("Accuracy 1 ="), std::string::npos);
  testing_support::expectGoldenPicture(
      readPng(result.png("plot").string()),
      std::string(KALMIRO_SOURCE_DIR) + "/tests/analysis/golden/kudis_plot.png");
}

TEST(CurveDiscussionTopic, TableOfValues) {
  const ProgramRun result = run("values", kCurveDiscussion + input("x^3-3*x", "-3", "3") +
                                              "{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{snap v}{Esc}");
  EXPECT_NE(result.row("v", 6).find("f\"(x)"), std::string::npos);
  EXPECT_NE(result.row("v", 23).find("step 0.5"), std::string::npos);
  // x = 1: f = -2, f' = 0, f'' = 6.
  EXPECT_EQ(squeezed(result.row("v", 16)), "│ 1 │ -2 │ 0 │ 6 │ ");
}

// The input page stays while from >= to (with a message) or f is 0; a
// function without a derivative, or with one too long to build, is reported
// and the input page returns.
TEST(CurveDiscussionTopic, RefusedInput) {
  const ProgramRun result =
      run("refused", kCurveDiscussion + input("x", "5", "1") + "{snap interval}" + "{Enter}" +
                         input("0", "-1", "1") + "{snap zero}" + input("fac(x)", "1", "5") +
                         "{snap fac}{Enter}{snap back}" + input("x^x^x^x^x^x^x^x", "1", "5") +
                         "{snap long}{Enter}{Esc}");
  EXPECT_NE(result.snap("interval").find("Improper interval"), std::string::npos);
  EXPECT_NE(result.row("zero", 4).find("Zeros, extrema and points of inflection"),
            std::string::npos);
  EXPECT_NE(result.snap("fac").find("SYNTAX"), std::string::npos);
  // A valid formula whose derivative outgrows its budget says so.
  EXPECT_NE(result.snap("long").find("Derivative too long"), std::string::npos)
      << result.snap("long");
  EXPECT_EQ(result.snap("long").find("SYNTAX"), std::string::npos);
  EXPECT_NE(result.row("back", 4).find("Zeros, extrema and points of inflection"),
            std::string::npos);
}

// Newton's method: the iterates in three columns of ten.
TEST(NewtonTopic, ColumnsAndEndings) {
  const ProgramRun result =
      run("newton", kNewton + fieldKeys("x^2-2", 60) + fieldKeys("1", 14) + "{PgUp}" +
                        "{snap root}{Enter}" + fieldKeys("x^2+1", 60) + fieldKeys("2", 14) +
                        "{PgUp}{snap none}{Enter}" + fieldKeys("x^2+1", 60) + fieldKeys("1", 14) +
                        "{PgUp}{snap flat}{Enter}" + fieldKeys("x^2-4", 60) + fieldKeys("2", 14) +
                        "{PgUp}{snap zero}{Esc}");
  // sqrt(2): stops when the shown value repeats; no "divergent".
  EXPECT_EQ(fromColumn(result.row("root", 12), 6).substr(0, 10), "x(1) = 1.5");
  EXPECT_EQ(fromColumn(result.row("root", 15), 6).substr(0, 15), "x(4) = 1.414214");
  EXPECT_EQ(fromColumn(result.row("root", 16), 6).substr(0, 15), "x(5) = 1.414214");
  EXPECT_EQ(result.rows("root", 17, 22).find_first_not_of(" \n"), std::string::npos);
  // No real zero: 30 iterates, the last " ...", no "divergent".
  EXPECT_EQ(fromColumn(result.row("none", 12), 6).substr(0, 17), "x(1) =  .75000000");
  EXPECT_EQ(fromColumn(result.row("none", 21), 54).substr(0, 10), "x(30)=  ..");
  EXPECT_EQ(result.snap("none").find("divergent"), std::string::npos);
  // x(1) = 0 has slope 0: x(2) is not defined, and 0 is no zero.
  EXPECT_EQ(fromColumn(result.row("flat", 13), 6).substr(0, 17), "x(2) not defined.");
  EXPECT_EQ(fromColumn(result.row("flat", 14), 6).substr(0, 9), "divergent");
  EXPECT_EQ(fromColumn(result.row("zero", 12), 6).substr(0, 9), "f(2) = 0 ");
}

// A formula without x is taken, not silently refused: f = 0 is zero at
// x(0) already, a non-zero constant has no slope to follow.
TEST(NewtonTopic, ConstantFormulas) {
  const ProgramRun result =
      run("constant", kNewton + fieldKeys("0", 60) + fieldKeys("1", 14) + "{PgUp}{snap zero}" +
                          "{Enter}" + fieldKeys("5", 60) + fieldKeys("1", 14) +
                          "{PgUp}{snap five}{Esc}");
  EXPECT_EQ(fromColumn(result.row("zero", 12), 6).substr(0, 9), "f(1) = 0 ");
  EXPECT_EQ(fromColumn(result.row("five", 12), 6).substr(0, 17), "x(1) not defined.");
}

// The Newton page has no angle mode: it works in radians even after
// another topic worked in degrees.
TEST(NewtonTopic, WorksInRadians) {
  const ProgramRun result =
      run("radians", kCurveDiscussion + input("sin(x)", "0", "360", 1, 1) + "{Esc}{Down}{Enter}" +
                         fieldKeys("cos(x)", 60) + fieldKeys("1", 14) + "{PgUp}{snap r}{Esc}");
  EXPECT_NE(result.rows("r", 12, 21).find("= 1.570796 "), std::string::npos);
}

}  // namespace
}  // namespace kalmiro

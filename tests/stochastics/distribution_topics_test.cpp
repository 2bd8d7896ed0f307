// Combinatorial Analysis, the binomial, hypergeometric and normal
// distributions driven through the real program with key scripts: the
// result lines, the histogram with its range mask and paged table, the
// refused inputs, ESC inside the long loops, the normal plot (golden PNG)
// with its registers and the table of values.
#include "stochastics/distribution_topics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "numbers/number_format.h"
#include "platform/code_page.h"
#include "platform/png_image.h"
#include "tests/support/canvas_pixels.h"
#include "tests/support/golden_image.h"
#include "tests/support/program_keys.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_rows.h"
#include "ui/frame_state.h"

namespace kalmiro {
namespace {

using testing_support::columns;
using testing_support::fieldKeys;
using testing_support::fromColumn;
using testing_support::menuKeys;
using testing_support::ProgramRun;

const std::string kCombinatorics = menuKeys(5, 3);
const std::string kBinomial = menuKeys(5, 4);
const std::string kHypergeometric = menuKeys(5, 5);
const std::string kNormal = menuKeys(5, 6);

ProgramRun run(const std::string& name, const std::string& keys) {
  ProgramRun result = testing_support::runChecked("distribution_" + name, keys);
  testing_support::expectFiniteScreens(result);
  return result;
}

// The text of a row from a column on, without trailing blanks.
std::string at(const ProgramRun& result, const std::string& snap, int row, int column) {
  std::string text = fromColumn(result.row(snap, row), column);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Whether a snap shows the main menu.
bool atMenu(const ProgramRun& result, const std::string& snap) {
  return result.snap(snap).find("M a t h e m a t i c s") != std::string::npos;
}

std::string whole(const std::string& n) {
  return fieldKeys(n, 6);
}

TEST(CombinatoricsTopic, ResultLines) {
  const std::string over = "  *** overflow ***", undefined = "    not defined.";
  const struct {
    const char* n;
    const char* k;
    std::vector<std::string> numbers;  // after the captions' "= "
  } cases[] = {
      {"5", "3", {fixlong(60), fixlong(125), fixlong(10), fixlong(35), fixlong(6)}},
      {"3", "5", {undefined, fixlong(243), undefined, fixlong(21), fixlong(120)}},
      {"200", "200", {over, over, fixlong(1), cp437ToUtf8(fixlong(5.147625006771e118)), over}},
  };
  const char* captions[] = {
      "Arrangements without repetitions   = ", "Arrangements with repetitions      = ",
      "Combinations without repetitions   = ", "Combinations with repetitions      = ",
      "Permutations of k :             k! = "};
  const int rows[] = {9, 11, 13, 15, 18};
  std::string keys = kCombinatorics;
  for (const auto& c : cases)
    keys += whole(c.n) + whole(c.k) + "{PgDn}{snap " + std::string(c.n) + "}x";
  // 0 is refused: the results of the case before are blanked and stay so.
  const ProgramRun result = run("kombi", keys + whole("0") + "{PgDn}{snap zero}{Esc}");
  EXPECT_EQ(at(result, "5", 4, 6), "Arrangements and combinations of k out of n elements.");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(at(result, c.n, rows[i], 6), captions[i] + c.numbers[i]) << rows[i];
  }
  EXPECT_EQ(at(result, "5", 6, 6), "n = 5        k = 3");
  for (int row : rows) EXPECT_EQ(at(result, "zero", row, 1), "") << row;
}

// n = 4, p = 0.5: every value in the histogram and the table, sum 1.
TEST(BinomialTopic, SmallTableWithoutRangeMask) {
  const ProgramRun result = run("bino4", kBinomial + whole("4") + "0.5{PgDn}{snap b}{Esc}");
  EXPECT_EQ(at(result, "b", 4, 6).substr(0, 16), "n = 4    p = 0.5");
  const char* values[] = {"0.062500", "0.250000", "0.375000", "0.250000", "0.062500"};
  const int bars[] = {3, 13, 20, 13, 3};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(at(result, "b", 4 + k, 40),
              "    P( X =     " + std::to_string(k) + " ) = " + std::string(values[k]));
    std::string bar;
    for (int i = 0; i < bars[k]; ++i) bar += "▄";
    EXPECT_EQ(fromColumn(result.row("b", 6 + k), 6).substr(0, 6 + bar.size()),
              "    " + std::to_string(k) + " " + bar);
  }
  EXPECT_EQ(at(result, "b", 22, 40), "    P(   0  ≤ X ≤    4 ) = 1.000000");
}

// n = 100: the range mask offers 36..63, the table takes two pages with
// "ENTER to continue", and ESC at that prompt leaves the topic.
TEST(BinomialTopic, RangeMaskAndPagedTable) {
  const std::string start = kBinomial + whole("100") + "0.5{PgDn}{snap range}";
  const ProgramRun result = run("bino100", start + "{PgDn}{snap page1}x{snap page2}{Esc}");
  EXPECT_EQ(at(result, "range", 4, 40), "Table of values in the range");
  EXPECT_EQ(at(result, "range", 5, 40), "k-min = 36      to  k-max = 63");
  EXPECT_EQ(at(result, "page1", 4, 40), "    P( X =    36 ) = 0.001560");
  EXPECT_EQ(at(result, "page1", 21, 40), "    P( X =    53 ) = 0.066590");
  EXPECT_EQ(at(result, "page1", 22, 40), "ENTER to continue");
  EXPECT_EQ(at(result, "page2", 4, 40), "    P( X =    54 ) = 0.057958");
  EXPECT_EQ(at(result, "page2", 13, 40), "    P( X =    63 ) = 0.002698");
  EXPECT_EQ(at(result, "page2", 14, 40), "");
  EXPECT_EQ(at(result, "page2", 22, 40), "    P(  36  ≤ X ≤   63 ) = 0.994923");
  // The histogram: every second k from 36, at most 16 rows, said above it,
  // and its percent axis below it.
  EXPECT_EQ(columns(result.row("page2", 5), 6, 17), "every 2nd k drawn");
  EXPECT_EQ(columns(result.row("page2", 6), 6, 30), "   36" + std::string(25, ' '));
  EXPECT_EQ(columns(result.row("page2", 19), 6, 7), "   62 ▄");
  EXPECT_EQ(at(result, "page2", 20, 11), "└────┴────┴────┴────┴");
  EXPECT_EQ(at(result, "page2", 21, 11), "0%  2%   4%   6%   8%");
  EXPECT_EQ(columns(result.row("page2", 22), 1, 30), std::string(30, ' '));
  testing_support::expectGoldenPicture(
      readPng(result.png("page1").string()),
      std::string(KALMIRO_SOURCE_DIR) + "/tests/stochastics/golden/binomial_histogram.png");

  const ProgramRun esc = run("bino_esc", start + "{PgDn}{Esc}{snap after}");
  EXPECT_TRUE(atMenu(esc, "after"));
}

TEST(BinomialTopic, RefusedInputAndEscInTheLoop) {
  // p = 0 and p = 1 keep the mask; a range typed beyond N is cut to it.
  for (const char* p : {"0", "1"}) {
    const ProgramRun refused =
        run(std::string("bino_p") + p, kBinomial + whole("10") + p + "{PgDn}{snap mask}{Esc}");
    EXPECT_EQ(at(refused, "mask", 12, 14),
              "n = 10        p = " + std::string(p) + "           ( 0 < p < 1 )");
    // The refusal says why.
    EXPECT_EQ(at(refused, "mask", 14, 15), "Improper input:  0 < p < 1│") << p;
    EXPECT_EQ(at(refused, "mask", 22, 1), "") << p;
  }
  // A tiny p is a valid p, taken as typed rather than rounded to 0.
  const ProgramRun tiny =
      run("bino_tiny", kBinomial + whole("10") + "1e-300{PgDn}{snap table}{Esc}");
  EXPECT_EQ(at(tiny, "table", 4, 6).substr(0, 22), "n = 10    p = 1e-300  ");
  EXPECT_EQ(at(tiny, "table", 4, 40), "    P( X =     0 ) = 1.000000");
  EXPECT_EQ(at(tiny, "table", 22, 40), "    P(   0  ≤ X ≤   10 ) = 1.000000");
  const ProgramRun cut = run("bino_cut", kBinomial + whole("20") + "0.5{PgDn}" + whole("0") +
                                             whole("99999") + "{PgDn}x{snap sum}{Esc}");
  EXPECT_EQ(at(cut, "sum", 22, 40), "    P(   0  ≤ X ≤   20 ) = 1.000000");

  // A million probabilities: ESC typed ahead stops the computation.
  const ProgramRun esc =
      run("bino_long", kBinomial + whole("999999") + "0.5{PgDn}{ahead}{Esc}{snap after}");
  EXPECT_TRUE(atMenu(esc, "after"));
}

TEST(DistributionTopics, SixDigitIndicesAreShownNotStarred) {
  // n = 20000: the sum line's bounds have five digits; the hypergeometric
  // sample of 250000 has six-digit indices in the bars and the table, and
  // its parameter line stays clear of the range mask at column 40.
  const ProgramRun bino =
      run("bino_20000", kBinomial + whole("20000") + "0.5{PgDn}" + whole("10000") + whole("10005") +
                            "{PgDn}{snap sum}{Esc}");
  EXPECT_EQ(at(bino, "sum", 22, 40).find("    P(10000  ≤ X ≤ 10005 ) = 0.0"), 0u)
      << bino.snap("sum");
  const ProgramRun hyper =
      run("hyper_big", kHypergeometric + whole("250000") + whole("500000") + whole("250000") +
                           "{PgDn}{snap range}{PgDn}{snap table}{Esc}");
  for (const char* snap : {"range", "table"})
    EXPECT_EQ(hyper.snap(snap).find('*'), std::string::npos) << hyper.snap(snap);
  EXPECT_EQ(at(hyper, "range", 4, 1).substr(0, 39), "     n = 250000 m = 500000 r = 250000  ")
      << hyper.snap("range");
  EXPECT_EQ(at(hyper, "range", 6, 6).substr(0, 6), "124505") << hyper.snap("range");
  EXPECT_EQ(at(hyper, "table", 4, 40).substr(0, 19), "    P( X = 124505 )") << hyper.snap("table");
}

TEST(HypergeometricTopic, TableAndRefusedInput) {
  const ProgramRun result =
      run("hyper", kHypergeometric + whole("2") + whole("5") + whole("2") + "{PgDn}{snap h}x" +
                       whole("5") + whole("5") + whole("2") + "{PgDn}{snap refused}{Esc}");
  EXPECT_EQ(at(result, "h", 4, 6).substr(0, 19), "n = 2  m = 5  r = 2");
  EXPECT_EQ(at(result, "h", 4, 40), "    P( X =     0 ) = 0.300000");
  EXPECT_EQ(at(result, "h", 5, 40), "    P( X =     1 ) = 0.600000");
  EXPECT_EQ(at(result, "h", 6, 40), "    P( X =     2 ) = 0.100000");
  EXPECT_EQ(at(result, "h", 22, 40), "    P(   0  ≤ X ≤    2 ) = 1.000000");
  // n = m: the mask stays with its rule.
  EXPECT_EQ(at(result, "refused", 14, 6), "Verify that  r < m  and  n < m .");
  EXPECT_EQ(at(result, "refused", 22, 1), "");
}

TEST(NormalTopic, MaskPlotAndTable) {
  const ProgramRun result =
      run("normal", kNormal + "{snap mask}" + fieldKeys("0") + fieldKeys("0") + "{PgDn}" +
                        "{snap refused}" + fieldKeys("0") + fieldKeys("1") +
                        "{PgDn}{snap range}{PgDn}{snap plot}x{PgDn}{snap table}{Esc}");
  EXPECT_EQ(at(result, "mask", 8, 6),
            "- the density function f(x) = ─────── ∙ e         with u(x) = ─────");
  EXPECT_EQ(at(result, "mask", 12, 6), "- and the distribution function  Φ(x) = │ f(t) dt");
  EXPECT_EQ(at(result, "mask", 17, 17), "µ = 0                  σ = 1");
  // sigma = 0 keeps the mask and says why.
  EXPECT_EQ(at(result, "refused", 17, 17), "µ = 0                  σ = 0");
  EXPECT_EQ(at(result, "refused", 19, 18), "Improper input:  σ > 0│");
  EXPECT_EQ(at(result, "range", 7, 13), "x-range  from  -4              to  4");
  EXPECT_EQ(at(result, "range", 9, 13), "y-range  from  0               to  1");
  EXPECT_EQ(at(result, "plot", 4, 6), "N(µ,σ²) :");
  EXPECT_EQ(at(result, "plot", 6, 6), "µ = 0");
  EXPECT_EQ(at(result, "plot", 7, 6), "σ = 1");
  EXPECT_EQ(at(result, "plot", 21, 6), "R9: f(x) ,   R10: Φ(x)");
  testing_support::expectGoldenPicture(
      readPng(result.png("plot").string()),
      std::string(KALMIRO_SOURCE_DIR) + "/tests/stochastics/golden/normal_plot.png");
  // The table of values from -4 to 4 by 0.7: f(0.2) and Phi(0.2).
  EXPECT_EQ(columns(result.row("table", 6), 6, 9), "N(µ,σ²) :");
  EXPECT_EQ(at(result, "table", 6, 22), "│        x        │      f(x)       │      Φ(x)       │");
  EXPECT_EQ(at(result, "table", 23, 6).substr(0, 25), "from -4              to 4");
  EXPECT_EQ(at(result, "table", 14, 22), "│      0.2        │      0.3910427  │      0.5792597  │");
}

// The plot puts f into R9 and Phi into R10 and empties R6..R8.
TEST(NormalTopic, RegistersAfterThePlot) {
  testing_support::ProgramSession session("normal_registers");
  session.state().registers[5] = "old";
  session.runMain(kNormal + fieldKeys("2") + fieldKeys("0.5") + "{PgDn}{PgDn}{snap plot}");
  const auto& r = session.state().registers;
  EXPECT_EQ(r[5], "");
  EXPECT_EQ(r[6], "");
  EXPECT_EQ(r[7], "");
  EXPECT_EQ(r[8], "1/(.5*SQR(2*PI))*EXP(-((x-2)/.5)^2/2)");
  EXPECT_EQ(r[9], "Norm((x-2)/.5)");
}

// A density far narrower than the sampling step changes by more than 10^6
// between samples; the statistics topics draw such jumps, so its peak and
// flanks are on the canvas.
TEST(NormalTopic, NarrowDensityIsDrawn) {
  testing_support::ProgramSession session("normal_narrow");
  session.runMain(kNormal + fieldKeys("0") + fieldKeys("1e-9") + "{PgDn}{PgDn}{snap plot}");
  Graphics& graphics = session.display().graphics();
  const int red = session.program().screen().farbe('R');
  const double peak = 1 / (1e-9 * std::sqrt(2 * M_PI));
  for (double sigmas : {0.0, 1.0, -1.0}) {
    const Point p{sigmas * 1e-9, peak * std::exp(-sigmas * sigmas / 2)};
    EXPECT_TRUE(
        testing_support::colourNear(graphics, testing_support::canvasPixel(graphics, p), red, 2))
        << sigmas << " sigma";
  }
}

// The zooms: the full screen keeps the result lines at row 2 (zoom 1) and
// shows none with zoom 5; only the split screen names the registers.
TEST(NormalTopic, ResultLinesFollowTheZoom) {
  const std::string zoom = "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}";
  const ProgramRun result =
      run("normal_zoom", kNormal + "{PgDn}" + zoom + "{BS}1{PgDn}{snap z1}{PgUp}" + zoom +
                             "{BS}5{PgDn}{snap z5}{Esc}");
  EXPECT_EQ(at(result, "z1", 2, 6), "N(µ,σ²) :");
  EXPECT_EQ(at(result, "z1", 4, 6), "µ = 0");
  EXPECT_EQ(result.snap("z1").find("R9:"), std::string::npos);
  EXPECT_EQ(result.snap("z5").find("N(µ"), std::string::npos);
}

}  // namespace
}  // namespace kalmiro

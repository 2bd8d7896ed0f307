// The piecewise, family, parametric and series plotters driven through the
// real program with key scripts: their legends on the split screen, the
// members a family draws, and the pages that refuse what cannot be drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_keys.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_rows.h"

namespace kalmiro {
namespace {

using testing_support::fieldKeys;
using testing_support::fromColumn;
using testing_support::menuKeys;
using testing_support::ProgramRun;

const std::string kPiecewise = menuKeys(4, 4);
const std::string kFamily = menuKeys(4, 5);
const std::string kParametric = menuKeys(4, 9);
const std::string kSeries = menuKeys(4, 10);

// The legend samples of the line styles as the snaps show them.
std::string styleSampleUtf8(int style) {
  static const char* kSamples[] = {"          ", "──────────", "─ ─ ─ ─ ─ ", "∙∙∙∙∙∙∙∙∙∙",
                                   "─∙─∙─∙─∙─∙"};
  return kSamples[style];
}

ProgramRun run(const std::string& name, const std::string& keys) {
  return testing_support::runChecked("splot_" + name, keys);
}

// The legend text at column 6 of a row, without trailing blanks.
std::string legend(const ProgramRun& result, const std::string& snap, int row) {
  std::string text = fromColumn(result.row(snap, row), 6);
  const std::size_t end = text.find("   ");
  return end == std::string::npos ? text : text.substr(0, end);
}

// Two pieces f1 = x on -10 < x <= 0 and f2 = x on 0 < x < 10, then the
// second piece's left end at -1e99: the formulas, an empty separator and the
// intervals, with nothing left over from the page before at rows 4 and 8.
TEST(PiecewisePlot, LegendListsPiecesAndIntervals) {
  const std::string pieces = kPiecewise + "x{Enter}x{Enter}{Enter}{Enter}{Enter}" +
                             fieldKeys("-10") + fieldKeys("0") + "1{Enter}1{Enter}{Enter}";
  const ProgramRun result =
      run("legend", pieces + fieldKeys("0") + fieldKeys("10") + "0{Enter}1{PgDn}{PgDn}{snap plot}" +
                        "{Esc}" + kPiecewise + "{Down}{Down}{Down}{Down}{Down}{Down}" +
                        fieldKeys("-1e99") + "{PgDn}{PgDn}{snap infinite}{Esc}");
  const std::vector<std::string> want = {"", "f1(x) = x",           "f2(x) = x",         "",
                                         "", "f1: for -10 < x ≤ 0", "f2: for 0 < x < 10"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(legend(result, "plot", 4 + i), want[i]) << "row " << 4 + i;
  EXPECT_EQ(legend(result, "infinite", 10), "f2: for -∞ < x < 10");
}

// The unit circle: x(k) = cos(k), y(k) = sin(k) from -Pi to Pi on the
// parametric page's own range -1..1; 200 points at accuracy 1.
TEST(ParametricPlot, UnitCircleLegendAndPoints) {
  const ProgramRun result =
      run("circle", kParametric + "cos(k){Enter}sin(k){PgDn}{PgDn}{snap plot}{Esc}");
  EXPECT_EQ(legend(result, "plot", 4), "x(k)=cos(k)");
  EXPECT_EQ(legend(result, "plot", 6), "y(k)=sin(k)");
  EXPECT_EQ(legend(result, "plot", 8), "k : -Pi, ..., Pi");
  EXPECT_NE(result.row("plot", 22).find("Accuracy 1 =  200 points"), std::string::npos)
      << result.row("plot", 22);
}

// "from" not less than "to" keeps the page.
TEST(ParametricPlot, RangeMustRise) {
  const ProgramRun result = run("rise", kParametric + "k{Enter}k{Enter}" + fieldKeys("2") +
                                            fieldKeys("2") + "{PgDn}{snap page}{Esc}");
  EXPECT_NE(result.snap("page").find("Parameter k  from"), std::string::npos);
}

// The family page: f, list, from, to, step, distinction; then two PgDn.
std::string family(const std::string& f, const std::string& list, const std::string& from,
                   const std::string& to, const std::string& step, int distinction) {
  return kFamily + f + "{Enter}" + list + "{Enter}" + fieldKeys(from) + fieldKeys(to) +
         fieldKeys(step) + std::to_string(distinction) + "{PgDn}{PgDn}{snap plot}{Esc}";
}

TEST(FamilyPlot, MembersFromListOrRangeWithTheirLooks) {
  const std::string solid = styleSampleUtf8(1);
  const struct {
    const char* name;
    std::string keys;
    std::vector<std::string> members;  // legend rows 6.. in order
  } cases[] = {
      {"list",
       family("k*x", "1,2,3", "5", "5", "1", 0),
       {"k = 1        " + solid, "k = 2        " + solid, "k = 3        " + solid}},
      {"no k", family("x^2", "", "1", "4", "1", 0), {"k = 0        " + solid}},
      {"styles",
       family("k*x", "", "1", "5", "1", 1),
       {"k = 1        " + styleSampleUtf8(1), "k = 2        " + styleSampleUtf8(2),
        "k = 3        " + styleSampleUtf8(3), "k = 4        " + styleSampleUtf8(4),
        "k = 5        " + styleSampleUtf8(1)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun result = run(c.name, c.keys);
    EXPECT_EQ(legend(result, "plot", 4).substr(0, 7), "f(x,k)=");
    for (std::size_t i = 0; i < c.members.size(); ++i)
      EXPECT_EQ(
          fromColumn(result.row("plot", 6 + static_cast<int>(i)), 6).substr(0, c.members[i].size()),
          c.members[i])
          << "member " << i;
    EXPECT_EQ(legend(result, "plot", 6 + static_cast<int>(c.members.size())), "");
  }
}

// Distinction 2 with nine members: styles 1 for four, 2 for four, 3 for one.
TEST(FamilyPlot, BothDistinctionsStepTheStyleAfterFourColours) {
  const ProgramRun result = run("both", family("k+x", "", "1", "9", "1", 2));
  for (int i = 0; i < 9; ++i) {
    const std::string sample = styleSampleUtf8(i / 4 + 1);
    EXPECT_EQ(fromColumn(result.row("plot", 6 + i), 6).substr(13, sample.size()), sample)
        << "member " << i + 1;
  }
}

// x^k/fac(k) for k = 1..5: the partial sum of the exponential series
// without its constant term, in the first row's legend line.
TEST(SeriesPlot, ExponentialSeriesLegend) {
  const ProgramRun result = run("exp", kSeries + "x^k/fac(k){Enter}" + fieldKeys("1") +
                                           fieldKeys("5") + "{PgDn}{PgDn}{snap plot}{Esc}");
  EXPECT_EQ(legend(result, "plot", 4), "f(x,k)=x^k/fac(k)");
  EXPECT_EQ(legend(result, "plot", 6), "Σ f(x,k) with k = 1..5");
  EXPECT_EQ(legend(result, "plot", 7), "");
}

}  // namespace
}  // namespace kalmiro

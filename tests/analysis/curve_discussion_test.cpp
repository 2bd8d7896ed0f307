// The pure curve discussion and Newton's method: the listed points of
// textbook functions, the rejection of poles, the zero of even order, the
// bisection on steep functions and the texts of the Newton iterates.
#include "analysis/curve_discussion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/derivative.h"

namespace kalmiro {
namespace {

std::vector<std::string> entries(const DiscussedColumn& column) {
  std::vector<std::string> out;
  for (const CurvePoint& point : column.points) out.push_back(point.entry);
  return out;
}

// A table entry: the point left-justified in 16 characters, a blank and
// the slope right-justified in 6.
std::string entry(const std::string& point, const std::string& slope) {
  return point + std::string(16 - point.size(), ' ') + " " + std::string(6 - slope.size(), ' ') +
         slope;
}

Discussion discussed(const std::string& f, double a, double b, int accuracy = 1,
                     int angleMode = 0) {
  const std::string f1 = derive(f, angleMode);
  const std::string f2 = derive(f1, angleMode);
  return discuss(f, f1, f2, a, b, discussionGridPoints(accuracy), angleMode);
}

TEST(CurveDiscussion, TextbookFunctions) {
  struct Case {
    const char* f;
    double a, b;
    std::vector<std::string> zeros, extrema, inflections;
  };
  const Case cases[] = {
      {"x^2-4", -10, 10, {entry("N(-2/0)", "-4"), entry("N(2/0)", "4")}, {"T(0/-4)"}, {}},
      // The minimum touches 0: a zero of even order.
      {"x^2", -10, 10, {entry("N(0/0)", "0")}, {"T(0/0)"}, {}},
      // The sign change at the pole is no zero and no extremum.
      {"1/x", -10, 10, {}, {}, {}},
      {"x^3", -1, 2, {entry("N(0/0)", "0")}, {}, {entry("W(0/0)", "0")}},
      {"x^3-3*x",
       -3,
       3,
       {entry("N(-1.732/0)", "6"), entry("N(0/0)", "-3"), entry("N(1.7321/0)", "6")},
       {"H(-1/2)", "T(1/-2)"},
       {entry("W(0/0)", "-3")}},
      // A minimum above the axis is no zero, however close.
      {"x^2+0.04", -10, 10, {}, {"T(0/0.04)"}, {}},
      {"(x-0.03)^2", -10, 10, {entry("N(0.03/0)", "0")}, {"T(0.03/0)"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.f);
    const Discussion d = discussed(c.f, c.a, c.b);
    EXPECT_EQ(entries(d.columns[kZeros]), c.zeros);
    EXPECT_EQ(entries(d.columns[kExtrema]), c.extrema);
    EXPECT_EQ(entries(d.columns[kInflections]), c.inflections);
    for (const DiscussedColumn& column : d.columns) EXPECT_FALSE(column.cutOff);
  }
}

TEST(CurveDiscussion, SteepZerosAreFoundAtEveryAccuracy) {
  for (const char* f : {"x^9-1", "exp(10*x)-1", "x^15-1", "10^6*(x-1)"}) {
    for (int accuracy = 0; accuracy <= 3; ++accuracy) {
      SCOPED_TRACE(std::string(f) + " accuracy " + std::to_string(accuracy));
      const Discussion d = discussed(f, -10, 10, accuracy);
      ASSERT_FALSE(d.columns[kZeros].points.empty());
      const double zero = std::string(f).find("exp") != std::string::npos ? 0 : 1;
      EXPECT_NEAR(d.columns[kZeros].points[0].x, zero, 1e-8);
    }
  }
  CompiledFormula f;
  ASSERT_TRUE(f.compile("x^9-1", 0));
  const Bisection zero = nst(f, 0.5, 1.7);
  EXPECT_TRUE(zero.ok);
  EXPECT_NEAR(zero.x, 1, 1e-8);
  // Across a pole the end values grow apart: no zero.
  ASSERT_TRUE(f.compile("1/(x-1)", 0));
  EXPECT_FALSE(nst(f, 0.3, 1.9).ok);
  // An end where f is undefined gives nothing.
  ASSERT_TRUE(f.compile("sqr(x)", 0));
  EXPECT_FALSE(nst(f, -1, 1).ok);
}

TEST(CurveDiscussion, ColumnsStopAtThirteenAndSayWhenMoreWereThere) {
  // sin has 7 zeros on [-10, 10]; on [-50, 50] it has 31.
  const Discussion few = discussed("sin(x)", -10, 10, 2);
  EXPECT_EQ(few.columns[kZeros].points.size(), 7u);
  EXPECT_FALSE(few.columns[kZeros].cutOff);
  const Discussion many = discussed("sin(x)", -50, 50, 3);
  for (const DiscussedColumn& column : many.columns) {
    EXPECT_EQ(column.points.size(), static_cast<size_t>(kMaxListed));
    EXPECT_TRUE(column.cutOff);
  }
  // Exactly 13 zeros of sin (x = -6pi .. 6pi) and nothing after them.
  const Discussion exact = discussed("sin(x)", -19.5, 19.5, 3);
  EXPECT_EQ(exact.columns[kZeros].points.size(), 13u);
  EXPECT_FALSE(exact.columns[kZeros].cutOff);
}

TEST(CurveDiscussion, UndefinedStretchesAreSkipped) {
  // ln is undefined left of 0; its derivatives are not, but no point of
  // ln's own may be listed there.
  const Discussion d = discussed("ln(x)", -10, 10);
  EXPECT_EQ(entries(d.columns[kZeros]), std::vector<std::string>{entry("N(1/0)", "1")});
  EXPECT_TRUE(d.columns[kExtrema].points.empty());
  EXPECT_TRUE(d.columns[kInflections].points.empty());
}

TEST(Newton, IteratesAndStops) {
  const NewtonRun root = newton("x^2-2", "2*x", 1, 0);
  ASSERT_GE(root.steps.size(), 2u);
  EXPECT_EQ(root.steps[0].text, "1.5");
  EXPECT_EQ(root.steps.back().text, root.steps[root.steps.size() - 2].text);
  EXPECT_EQ(root.steps.back().text, "1.414214");
  EXPECT_FALSE(root.divergent);
  EXPECT_LT(root.steps.size(), 10u);

  // No real zero: 30 unsettled iterates, the last shown as " ...".
  const NewtonRun none = newton("x^2+1", "2*x", 2, 0);
  ASSERT_EQ(none.steps.size(), static_cast<size_t>(kNewtonSteps));
  EXPECT_EQ(none.steps.back().text, " ...");
  EXPECT_FALSE(none.divergent);

  // From 1 the first step lands on the zero slope at 0: the next iterate is
  // not defined and the stop is no zero.
  const NewtonRun flat = newton("x^2+1", "2*x", 1, 0);
  ASSERT_EQ(flat.steps.size(), 2u);
  EXPECT_EQ(flat.steps[0].text, " .00000000");
  EXPECT_FALSE(flat.steps[1].defined);
  EXPECT_TRUE(flat.divergent);

  // Steep: at the settled x, kept to 10 decimals, f is still about 1e-6,
  // but the Newton step is 0: a zero, not divergent.
  const NewtonRun steep = newton("10000*(x^3-2)", "30000*x^2", 1, 0);
  EXPECT_EQ(steep.steps.back().text, "1.259921");
  EXPECT_LT(steep.steps.size(), 30u);
  EXPECT_FALSE(steep.divergent);

  EXPECT_TRUE(newton("x^2-4", "2*x", 2, 0).startIsZero);
  EXPECT_EQ(newtonValueText(-0.25), "-.25000000");
  EXPECT_EQ(newtonValueText(0.125), " .12500000");
}

}  // namespace
}  // namespace kalmiro

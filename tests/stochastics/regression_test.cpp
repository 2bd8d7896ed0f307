// The regression fits and their texts: the models' curve and inverse texts,
// the result lines, the failures, and data whose power sums cancel.

#include "stochastics/regression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/formula.h"
#include "data/regression_page_data.h"
#include "tests/support/expect_error.h"

namespace kalmiro {
namespace {

using ::testing_support::errorOf;

// Tests regression(): each case fits a model number to x and y lists, then checks the
// coefficients, the curve and inverse texts, the result lines and the formula text used for
// plotting. The model numbers used here are 0 proportional, 1 linear, 2 to 9 polynomial, 10
// geometric, 11 exponential and 12 logarithmic. evaluate() checks plotCurve by compiling it.
// Failures are checked through errorOf(), which must give the error number 21, the number the
// topic test shows as "Improper data".
constexpr int kImproperData = 21;

RegressionResult fit(int model, const std::vector<double>& x, const std::vector<double>& y) {
  return regression(model, x, y, {regressionCaptions()});
}

// The value of a formula text at x; NaN when it does not evaluate.
double evaluate(const std::string& text, double x) {
  CompiledFormula f;
  double y = 0;
  // NaN makes every EXPECT_NEAR against it fail, so a curve text that does not compile or evaluate
  // shows up as a failed check, not as a silent zero.
  if (!f.compile(text, 0) || !f.value(x, 0, 0, y)) return std::nan("");
  return y;
}

TEST(Regression, LineThroughThreePointsGivesTheWholeResultPage) {
  // The points lie exactly on y = 2x, so a = 0, r2 = 1 and s2 = 0, and the inverse x = y/2 is
  // written as 0.5·x + 0.
  const RegressionResult r = fit(1, {1, 2, 3}, {2, 4, 6});
  EXPECT_EQ(r.linear.a, 0);
  EXPECT_EQ(r.linear.b, 2);
  EXPECT_EQ(r.linear.r2, 1);
  EXPECT_EQ(r.linear.s2, 0);
  EXPECT_EQ(r.curve, "2\xF9x + 0");
  EXPECT_EQ(r.inverse, "0.5\xF9x + 0");
  // Each line starts with its screen row in two characters. Rows 7 to 15 stay blank for a line,
  // while a polynomial puts its further terms there.
  const std::vector<std::string> expected = {
      " 4 6 Linear regression :",
      " 6 6Ry = 2\xF9x + 0",
      " 7 6R    ",
      " 8 6R    ",
      " 9 6R    ",
      "10 6R    ",
      "11 6R    ",
      "12 6R    ",
      "13 6R    ",
      "14 6R    ",
      "15 6R    ",
      "17 6BCoeff.of determin.: 1",
      "18 6GCorrelation coeff.: 1",
      "19 6SStandard deviation: 0",
      "21 6r                  _",
      "22 6rR9: f(x)     R10: f(x)",
  };
  EXPECT_EQ(r.lines, expected);
}

TEST(Regression, ModelTextsAndInverses) {
  struct Case {
    int model;
    std::vector<double> x, y;
    std::string curve, inverse, caption;
  };
  // With x = 1, e and e², ln x is 0, 1 and 2, so y = 1 + 2·ln x gives exactly 1, 3 and 5.
  const double e = std::exp(1.0);
  const Case cases[] = {
      {0, {1, 2, 4}, {3, 6, 12}, "3\xF9x", "0.333333\xF9x", "Proportional regression:"},
      // Through the origin with b = 0: the line y = 0 has no inverse.
      {0, {1, -1, 2}, {1, 1, 0}, "0\xF9x", "", "Proportional regression:"},
      {1, {0, 1, 2}, {-1, 1, 3}, "2\xF9x - 1", "0.5\xF9x + 0.5", ""},
      {10, {1, 2, 3}, {3, 12, 27}, "3 \xF9x^2", "0.57735 \xF9x^0.5", "Geometrical regression :"},
      {10, {1, 2, 4}, {4, 2, 1}, "4 \xF9x^(-1)", "4 \xF9x^(-1)", "Geometrical regression :"},
      // ln a = 0: no inverse by the rule a > 0.
      {10, {1, 2, 3}, {1, 4, 9}, "1 \xF9x^2", "", "Geometrical regression :"},
      {11,
       {0, 1, 2},
       {2, 6, 18},
       "2\xF9"
       "3^x",
       "-0.63093 + 0.910239\xF9ln(x)",
       "Exponential regression :"},
      {12,
       {1, e, e * e},
       {1, 3, 5},
       "1 + 2\xF9ln(x)",
       "EXP(-0.5 + 0.5\xF9x)",
       "Logarithmic regression :"},
  };
  for (const Case& c : cases) {
    const RegressionResult r = fit(c.model, c.x, c.y);
    SCOPED_TRACE("model " + std::to_string(c.model) + " curve " + r.curve);
    EXPECT_EQ(r.curve, c.curve);
    EXPECT_EQ(r.inverse, c.inverse);
    // An empty caption skips the first-line check; only the linear case leaves it empty.
    if (!c.caption.empty()) {
      EXPECT_EQ(r.lines[0], " 4 6 " + c.caption);
    }
    EXPECT_EQ(r.lines[1], " 6 6Ry = " + r.curve);
  }
}

TEST(Regression, ParabolaThroughThreePointsForDegreeFive) {
  // (0,1), (1,2), (2,5) lie on y = x² + 1. Three points cap the degree at 2, so only three
  // coefficients come back.
  const RegressionResult r = fit(5, {0, 1, 2}, {1, 2, 5});
  ASSERT_EQ(r.polynomial.a.size(), 3u);
  EXPECT_EQ(r.polynomial.r2, 1);
  EXPECT_EQ(r.polynomial.s2, 0);
  // a1 = 0 is left out; each kept term is right-aligned in 16 characters.
  EXPECT_EQ(r.lines[0], " 4 6 Polynom regression :");
  EXPECT_EQ(r.lines[1], " 6 6Ry =              + 1");
  EXPECT_EQ(r.lines[2], " 7 6R                 + 1\xF9x^2");
  EXPECT_EQ(r.lines[3], " 8 6R    ");
  EXPECT_EQ(r.curve, "             + 1             + 1\xF9x^2");
  EXPECT_EQ(r.inverse, "");
  EXPECT_EQ(r.lines[14], "21 6r        ");
  EXPECT_EQ(r.lines[15], "22 6rR9: f(x)");
  // The points -3 and 7 lie outside the data's x range, so plotCurve is checked beyond the sample.
  for (double x : {-3.0, 0.5, 7.0}) EXPECT_NEAR(evaluate(r.plotCurve, x), x * x + 1, 1e-12);
}

TEST(Regression, FailuresGiveImproperData) {
  struct Case {
    const char* what;
    int model;
    std::vector<double> x, y;
  };
  const Case cases[] = {
      {"geometric with x = 0", 10, {0, 1, 2}, {1, 2, 3}},
      {"geometric with x < 0", 10, {1, -1, 2}, {1, 2, 3}},
      {"exponential with y = 0", 11, {1, 2, 3}, {1, 0, 3}},
      {"logarithmic with x < 0", 12, {-1, 2, 3}, {1, 2, 3}},
      {"proportional with two points", 0, {1, 2}, {2, 4}},
      {"proportional with all x = 0", 0, {0, 0, 0}, {1, 2, 3}},
      {"linear with all x equal", 1, {2, 2, 2}, {1, 2, 3}},
      {"polynomial with all x equal", 3, {2, 2, 2, 2}, {1, 2, 3, 4}},
      {"parabola through two distinct x", 2, {1, 1, 2, 2}, {1, 2, 3, 4}},
      {"linear with all y equal", 1, {1, 2, 3}, {4, 4, 4}},
      {"sums beyond the doubles", 1, {1e200, -1e200, 3e200}, {1, 2, 3}},
      {"e^b beyond the doubles", 11, {0, 1e-3, 2e-3}, {1, 1e300, 1e300}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(errorOf([&] { fit(c.model, c.x, c.y); }), kImproperData) << c.what;
}

TEST(Regression, PointAtTheOriginInsideTheListCounts) {
  // Mean x is 1 and mean y is 2/3. Sxy = 0 + 2/3 + 1/3 = 1 and Sxx = 2, so b = 0.5 and a = 2/3 −
  // 0.5 = 1/6. Dropping (0,0) would give b = 0.
  const RegressionResult r = fit(1, {1, 0, 2}, {1, 0, 1});
  EXPECT_DOUBLE_EQ(r.linear.b, 0.5);
  EXPECT_DOUBLE_EQ(r.linear.a, 1.0 / 6);
}

TEST(Regression, LargeCloseValuesKeepTheirDigits) {
  // The raw power sums of these lose every digit of the spread.
  const RegressionResult line = fit(1, {1e9 + 1, 1e9 + 2, 1e9 + 3, 1e9 + 4}, {3, 5, 7, 10});
  // The x deviations are ±0.5 and ±1.5, so Sxx = 5. With Sxy = 11.5 this gives b = 2.3. Syy =
  // 26.75, so r2 = b·Sxy/Syy = 26.45/26.75.
  EXPECT_NEAR(line.linear.b, 2.3, 1e-9);
  EXPECT_NEAR(line.linear.r2, 26.45 / 26.75, 1e-9);

  // Degree 9 on x from 1990 to 2010: y = sum of (k + 1)·u^k with
  // u = (x - 2000)/10, plus a small wobble so that r2 < 1.
  std::vector<double> x, y;
  for (int i = 0; i <= 80; ++i) {
    const double xi = 1990 + 0.25 * i, u = (xi - 2000) / 10;
    double p = 0;
    // Horner's scheme builds the sum of (k+1)·u^k from the highest power down.
    for (int k = 9; k >= 0; --k) p = p * u + (k + 1);
    x.push_back(xi);
    // The alternating ±1e-3 keeps r2 below 1 and puts the standard deviation near 1e-3.
    y.push_back(p + (i % 2 ? 1e-3 : -1e-3));
  }
  const RegressionResult r = fit(9, x, y);
  EXPECT_GT(r.polynomial.r2, 0.9999999);
  EXPECT_LT(r.polynomial.r2, 1);
  EXPECT_NEAR(std::sqrt(r.polynomial.s2), 1e-3, 1e-4);
  // Checking every seventh point with a tolerance of 2e-3 leaves room for the ±1e-3 wobble.
  for (size_t i = 0; i < x.size(); i += 7)
    EXPECT_NEAR(evaluate(r.plotCurve, x[i]), y[i], 2e-3) << "x = " << x[i];
}

}  // namespace
}  // namespace kalmiro

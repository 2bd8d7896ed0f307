// The pure midpoint integral: the values of the rule (not the exact
// integrals), the centroid left out when the oriented sum is 0, the poles
// between midpoints and on one, the area polygon and the errors.
#include "analysis/integral.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/error.h"
#include "tests/support/expect_error.h"

namespace kalmiro {
namespace {

using testing_support::errorOf;

TEST(Integral, MidpointValuesOfTheLine) {
  const IntegralResult r = integral("x", "", 0, 1, 0);
  EXPECT_EQ(r.a1, 0.5);
  EXPECT_EQ(r.a2, 0.5);
  EXPECT_EQ(r.mx, 0.166665625);
  EXPECT_EQ(r.my, 0.33333125);
  EXPECT_EQ(r.vx, 1.0471910062);
  EXPECT_EQ(r.vy, 2.0943820124);
  ASSERT_TRUE(r.centroid);
  EXPECT_EQ(r.centroid->x, 0.6666625);
  EXPECT_EQ(r.centroid->y, 0.33333125);
}

TEST(Integral, CasesAgainstClosedForms) {
  const struct {
    const char* f1;
    const char* f2;
    double a, b;
    double a1, a2, mx, my;
    bool centroid;
  } cases[] = {
      // The halves cancel: no centroid, the moments are still there.
      {"x", "", -1, 1, 0, 1, 0.333325, 0.66665, false},
      // Between two curves: 4/3 and 4/5 up to the midpoint errors.
      {"1", "x^2", -1, 1, 1.33335, 1.33335, 0.8000166664, 0, true},
      // f2 above f1: the oriented area is negative, the absolute one not.
      {"0", "2", 0, 3, -6, 6, -6, -9, true},
      // y is 1 in the formulas.
      {"y", "", 0, 2, 2, 2, 1, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.f1) + " / " + c.f2);
    const IntegralResult r = integral(c.f1, c.f2, c.a, c.b, 0);
    EXPECT_NEAR(r.a1, c.a1, 1e-10);
    EXPECT_NEAR(r.a2, c.a2, 1e-10);
    EXPECT_NEAR(r.mx, c.mx, 1e-10);
    EXPECT_NEAR(r.my, c.my, 1e-10);
    EXPECT_EQ(r.centroid.has_value(), c.centroid);
  }
}

// No midpoint of [-1, 1] falls on 0 (they are +-0.005, +-0.015, ...), so
// 1/x has a value everywhere and its halves cancel; moving the pole onto a
// midpoint makes that value undefined.
TEST(Integral, PoleBetweenMidpointsAndOnOne) {
  const IntegralResult r = integral("1/x", "", -1, 1, 0);
  EXPECT_EQ(r.a1, 0);
  EXPECT_GT(r.a2, 10);
  EXPECT_FALSE(r.centroid);
  EXPECT_EQ(errorOf([] { integral("1/(x-0.005)", "", -1, 1, 0); }), 20);
  EXPECT_EQ(errorOf([] { integral("x", "ln(x)", -1, 1, 0); }), 20);
  // A formula that does not compile has no value anywhere.
  EXPECT_EQ(errorOf([] { integral("x+", "", 0, 1, 0); }), 20);
  EXPECT_EQ(errorOf([] { integral("x", "sin(", 0, 1, 0); }), 20);
}

// Moments of values near the top of the double range leave it.
TEST(Integral, OverflowIsReported) {
  EXPECT_EQ(errorOf([] { integral("10^200", "", 0, 1, 0); }), 17);
  EXPECT_EQ(errorOf([] { integral("10^300*x", "-10^300*x", 0, 1000, 0); }), 17);
}

// Upper points from left to right, then lower points back; a crossing of
// the curves swaps which function gives which.
TEST(Integral, AreaPolygon) {
  const IntegralResult r = integral("x", "1-x", 0, 1, 0);
  EXPECT_DOUBLE_EQ(r.polygon[0].x, 0.0025);
  EXPECT_DOUBLE_EQ(r.polygon[0].y, 0.9975);
  EXPECT_DOUBLE_EQ(r.polygon[399].x, 0.0025);
  EXPECT_DOUBLE_EQ(r.polygon[399].y, 0.0025);
  EXPECT_DOUBLE_EQ(r.polygon[199].x, 0.9975);
  EXPECT_DOUBLE_EQ(r.polygon[199].y, 0.9975);
  EXPECT_DOUBLE_EQ(r.polygon[200].x, 0.9975);
  EXPECT_DOUBLE_EQ(r.polygon[200].y, 0.0025);
  for (int i = 0; i < kIntegralSteps; ++i) {
    EXPECT_EQ(r.polygon[i].x, r.polygon[kAreaPoints - 1 - i].x) << i;
    EXPECT_GE(r.polygon[i].y, r.polygon[kAreaPoints - 1 - i].y) << i;
  }
  EXPECT_EQ(r.a1, 0);
  EXPECT_EQ(r.a2, 0.5);
}

// Every evaluation polls (f2 too), and ESC there ends the computation.
TEST(Integral, PollsAfterEveryEvaluation) {
  int polls = 0;
  integral("x", "x^2", 0, 1, 0, [&] { ++polls; });
  EXPECT_EQ(polls, 400);
  polls = 0;
  integral("x", "", 0, 1, 0, [&] { ++polls; });
  EXPECT_EQ(polls, 200);
  EXPECT_EQ(errorOf([] {
              int n = 0;
              integral("x", "x", 0, 1, 0, [&] {
                if (++n == 250) raiseEsc();
              });
            }),
            Error::kEsc);
}

TEST(Integral, AngleModeOfTheFormulas) {
  // sin over [0, 180] degrees is 360/pi up to the midpoint error.
  const IntegralResult r = integral("sin(x)", "", 0, 180, 1);
  EXPECT_NEAR(r.a1, 360 / 3.141592653589793, 3e-3);
}

}  // namespace
}  // namespace kalmiro

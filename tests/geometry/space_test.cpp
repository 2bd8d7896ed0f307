// The space geometry solvers: column-vector and fraction texts, the plane
// through three points, the sphere through four, and the intersections of
// lines, planes and spheres with their degenerate verdicts, the boundaries of
// their tolerances, and extreme inputs that must give a message, never an
// infinity or a NaN.
#include "geometry/space.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "data/messages.h"
#include "tests/support/expect_error.h"

namespace kalmiro {
namespace {

using testing_support::errorOf;

// The value errorOf gives when the call throws nothing, so the accepted cases below, such as "off
// by 6e-9" and "h = 2e-13", expect it in place of a message number.
constexpr int kNoError = 0;

// Turns a message into the integer that errorOf returns and Error::number reports, so both compare
// directly with Msg values.
int number(Msg m) {
  return static_cast<int>(m);
}

// Each component is checked on its own against an absolute tolerance; the callers pass 0 where the
// result must be exact, as for integer normals and unit directions.
void expectVec(const Vec3& v, double x, double y, double z, double tolerance = 1e-12) {
  EXPECT_NEAR(v.x, x, tolerance);
  EXPECT_NEAR(v.y, y, tolerance);
  EXPECT_NEAR(v.z, z, tolerance);
}

// The widest text here is "-2.5" with four places, so "1" and "100" are padded on the left to four
// and the blank is four spaces.
TEST(Vecform, RightJustifiesTheThreeTextsToTheWidestAndGivesItsBlanks) {
  const ColumnTexts t = vecform(1, -2.5, 100);
  EXPECT_EQ(t.x, "   1");
  EXPECT_EQ(t.y, "-2.5");
  EXPECT_EQ(t.z, " 100");
  EXPECT_EQ(t.blank, "    ");
  // A negative zero is written as 0, and large and tiny numbers in their
  // exponent form.
  const ColumnTexts u = vecform(-0.0, 1e20, 1.5e-7);
  EXPECT_EQ(u.x, "     0");
  EXPECT_EQ(u.y, "  1e20");
  EXPECT_EQ(u.z, "1.5e-7");
  EXPECT_EQ(u.blank.size(), 6u);
}

// The sign moves to the numerator and common factors are removed: 6 / -4 becomes 3 / -2 and is
// written "-3/2", and a denominator of 1 drops the slash, as 10 / 2 gives "5".
TEST(FractionText, ReducedWithTheSignOnTheNumerator) {
  const struct {
    double p, q;
    const char* text;
  } cases[] = {
      {1, 2, "1/2"}, {-3, 4, "-3/4"}, {3, -4, "-3/4"}, {-6, -8, "3/4"}, {10, 2, "5"},
      {0, -5, "0"},  {6, -4, "-3/2"}, {-7, 1, "-7"},   {12, 36, "1/3"}, {1e15, 5e14, "2"},
  };
  for (const auto& c : cases) EXPECT_EQ(fractionText(c.p, c.q), c.text) << c.p << "/" << c.q;
}

// Here only the value is checked: the text is read back and must give p / q within a relative
// 1e-14.
TEST(FractionText, NonIntegerInputsKeepTheirValue) {
  for (const auto& [p, q] : std::vector<std::pair<double, double>>{
           {0.5, 1.5}, {2.5, 5}, {7.5, -2.5}, {4, 0.25}, {1e100, 1e-100}, {-0.3, 0.1}}) {
    // Without a slash the whole text is one number; with one, the parts on either side are
    // divided, so 7.5 / -2.5 must read back as -3.
    const std::string text = fractionText(p, q);
    const size_t slash = text.find('/');
    const double value = slash == std::string::npos
                             ? std::stod(text)
                             : std::stod(text.substr(0, slash)) / std::stod(text.substr(slash + 1));
    EXPECT_NEAR(value, p / q, 1e-14 * std::fabs(p / q)) << p << "/" << q << " gives " << text;
  }
  // A zero numerator is 0 whatever the denominator.
  EXPECT_EQ(fractionText(0, 1e-10), "0");
  EXPECT_EQ(fractionText(-0.0, 2.5), "0");
  // The quotient 1e600 is beyond the double range, so the call must end with the overflow message
  // rather than an infinite text.
  EXPECT_EQ(errorOf([] { fractionText(1e300, 1e-300); }), number(Msg::kOverflow));
}

// The spanning vectors equal A − B and A − C, (1, -1, 0) and (1, 0, -1); their normal (1, 1, 1)
// with d = 1 gives x + y + z = 1 at distance 1/√3 from the origin.
TEST(Ebene, UnitInterceptsPlane) {
  const PlaneThroughPoints e = ebene({Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}});
  expectVec(e.plane.u, 1, -1, 0, 0);
  expectVec(e.plane.v, 1, 0, -1, 0);
  expectVec(e.plane.n, 1, 1, 1, 0);
  EXPECT_EQ(e.plane.d, 1);
  EXPECT_NEAR(e.delta, 1 / std::sqrt(3.0), 1e-15);
  EXPECT_EQ(e.L, 5);
  ASSERT_EQ(e.traces.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // Trace i lies on the axis named by the i-th letter of "xyz".
    EXPECT_EQ(e.traces[i].axis, "xyz"[i]);
    // The comparisons give 1 or 0, so trace i is expected at the unit point on axis i.
    expectVec(e.traces[i].point, i == 0, i == 1, i == 2, 0);
    EXPECT_TRUE(e.traces[i].inCube);
  }
}

// The plane z = 0 holds the x and y axes, so only the z axis has a single trace point, the origin;
// distance 0 gives the smallest L.
TEST(Ebene, PlaneThroughTheOriginAndTracesOutsideTheCube) {
  const PlaneThroughPoints origin = ebene({Vec3{0, 0, 0}, Vec3{2, 0, 0}, Vec3{0, 3, 0}});
  expectVec(origin.plane.n, 0, 0, 1, 0);
  EXPECT_EQ(origin.plane.d, 0);
  EXPECT_EQ(origin.delta, 0);
  EXPECT_EQ(origin.L, 1);
  ASSERT_EQ(origin.traces.size(), 1u);
  EXPECT_EQ(origin.traces[0].axis, 'z');
  EXPECT_TRUE(origin.traces[0].inCube);

  // x + 100 y = 100: nearly parallel to the x-axis, which it meets at 100,
  // far outside the cube of half-size 5; negative intercepts count by size.
  const PlaneThroughPoints steep = ebene({Vec3{100, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 1, 1}});
  expectVec(steep.plane.n, 1, 100, 0, 0);
  EXPECT_EQ(steep.L, 5);
  ASSERT_EQ(steep.traces.size(), 2u);
  EXPECT_EQ(steep.traces[0].point.x, 100);
  EXPECT_FALSE(steep.traces[0].inCube);
  EXPECT_TRUE(steep.traces[1].inCube);
  // The mirror image meets the x axis at -100 and is also outside the cube, so the cube test goes
  // by size and not by sign.
  const PlaneThroughPoints negative = ebene({Vec3{-100, 0, 0}, Vec3{0, -1, 0}, Vec3{0, -1, 1}});
  ASSERT_EQ(negative.traces.size(), 2u);
  EXPECT_EQ(negative.traces[0].point.x, -100);
  EXPECT_FALSE(negative.traces[0].inCube);
}

TEST(Ebene, CollinearVerdictFollowsTheEightDecimalDirections) {
  const struct {
    const char* name;
    std::array<Vec3, 3> points;
    bool collinear;
  } cases[] = {
      {"on a line", {Vec3{1, 2, 3}, Vec3{2, 4, 6}, Vec3{-1, -2, -3}}, true},
      {"two equal", {Vec3{1, 1, 1}, Vec3{1, 1, 1}, Vec3{0, 5, 2}}, true},
      {"all equal", {Vec3{1, 1, 1}, Vec3{1, 1, 1}, Vec3{1, 1, 1}}, true},
      // Directions rounded to 8 decimals: 4e-9 vanishes, 6e-9 does not.
      {"off by 4e-9", {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{1, 4e-9, 0}}, true},
      {"off by 6e-9", {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{1, 6e-9, 0}}, false},
  };
  // Each case must give the collinear message or no error at all, with the case name printed on
  // failure.
  for (const auto& c : cases)
    EXPECT_EQ(errorOf([&] { ebene(c.points); }),
              c.collinear ? number(Msg::kCollinearPoints) : kNoError)
        << c.name;
}

// The unit sphere has |0| + 1 = 1 but L = 2, so L lies above that sum here as well.
TEST(Kugel, UnitSphereThroughFourPoints) {
  const SphereThroughPoints k =
      kugel({Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}});
  expectVec(k.centre, 0, 0, 0, 0);
  EXPECT_EQ(k.r2, 1);
  EXPECT_EQ(k.r, 1);
  EXPECT_EQ(k.L, 2);
  const SphereThroughPoints shifted =
      kugel({Vec3{4, 2, 3}, Vec3{0, 2, 3}, Vec3{2, 4, 3}, Vec3{2, 2, 5}});
  expectVec(shifted.centre, 2, 2, 3);
  EXPECT_NEAR(shifted.r, 2, 1e-14);
  EXPECT_EQ(shifted.L, 10);  // 3 + 2 is on the scale: the next value above it
}

TEST(Kugel, CoplanarVerdictFollowsTheDeterminantTolerance) {
  const struct {
    const char* name;
    std::array<Vec3, 4> points;
    bool coplanar;
  } cases[] = {
      {"in z = 0", {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{3, 7, 0}}, true},
      {"three coincide", {Vec3{1, 2, 3}, Vec3{1, 2, 3}, Vec3{1, 2, 3}, Vec3{0, 0, 0}}, true},
      {"on a line", {Vec3{0, 0, 0}, Vec3{1, 1, 1}, Vec3{2, 2, 2}, Vec3{3, 3, 3}}, true},
      // The determinant is -8 h: 8e-13 counts as 0, 1.6e-12 does not.
      {"h = 1e-13", {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1e-13}}, true},
      {"h = 2e-13", {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 2e-13}}, false},
  };
  // Each case must give the coplanar message or no error, with the case name printed on failure.
  for (const auto& c : cases)
    EXPECT_EQ(errorOf([&] { kugel(c.points); }),
              c.coplanar ? number(Msg::kCoplanarPoints) : kNoError)
        << c.name;
}

// In the x-z case g is r(1, 1, 1) and h is (2, s, s); both reach (2, 2, 2) at r = s = 2, the angle
// is acos(2/√6), g passes through the origin and h comes closest to it at (2, 0, 0).
TEST(Xg, IntersectionPointParametersAngleAndDistances) {
  const struct {
    const char* name;
    Vec3 a, u, b, v;
    Vec3 point;
    double r, s, angle, dg, dh;
  } cases[] = {
      // Each of the three two-by-two subsystems in turn.
      {"x-z system",
       {0, 0, 0},
       {1, 1, 1},
       {2, 0, 0},
       {0, 1, 1},
       {2, 2, 2},
       2,
       2,
       std::acos(2 / std::sqrt(6.0)) * 180 / M_PI,
       0,
       2},
      {"y-z system", {5, 1, 0}, {0, 1, 0}, {5, 0, 3}, {0, 0, -1}, {5, 0, 0}, -1, 3, 90, 5, 5},
      {"x-y system", {0, 1, 0}, {2, 0, 0}, {3, 0, 0}, {0, 1, 0}, {3, 1, 0}, 1.5, 1, 90, 1, 3},
      // A parameter within 1e-13 of 0 is exactly 0.
      {"tiny parameter",
       {1e-14, 0, 0},
       {1, 0, 0},
       {0, 0, 0},
       {0, 1, 0},
       {1e-14, 0, 0},
       0,
       0,
       90,
       0,
       0},
      // Directions so small that their products underflow still meet.
      {"tiny directions",
       {1, 0, 0},
       {1e-200, 0, 0},
       {0, 2, 0},
       {0, 1e-200, 0},
       {0, 0, 0},
       -1e200,
       -2e200,
       90,
       0,
       0},
      // Directions at an obtuse angle through a common point.
      {"obtuse", {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {-1, 1, 0}, {0, 0, 0}, 0, 0, 135, 0, 0},
  };
  // The angle is not folded to an acute one: the obtuse case expects 135 from cos = -1/√2.
  for (const auto& c : cases) {
    const LineIntersection x = xg(c.a, c.u, c.b, c.v);
    expectVec(x.point, c.point.x, c.point.y, c.point.z);
    // The tolerance grows with the size of the parameter, so -2e200 in the tiny-directions case is
    // checked relatively rather than to 1e-12.
    EXPECT_NEAR(x.r, c.r, 1e-12 * std::max(1.0, std::fabs(c.r))) << c.name;
    EXPECT_NEAR(x.s, c.s, 1e-12 * std::max(1.0, std::fabs(c.s))) << c.name;
    EXPECT_NEAR(x.angle, c.angle, 1e-12) << c.name;
    EXPECT_NEAR(x.distanceG, c.dg, 1e-12) << c.name;
    EXPECT_NEAR(x.distanceH, c.dh, 1e-12) << c.name;
  }
  // The unsnapped r would be -1e-14; setting it to zero must give +0, since a -0 could print with
  // a minus sign.
  EXPECT_FALSE(std::signbit(xg({1e-14, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}).r));
}

// The cases fix the order of the checks: g's direction first, then h's, then parallelism, then
// skewness.
TEST(Xg, DegenerateVerdictsInTheirOrder) {
  const struct {
    const char* name;
    Vec3 a, u, b, v;
    Msg verdict;
  } cases[] = {
      {"u = 0", {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, Msg::kIndeterminateLineG},
      {"both 0: g first", {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, Msg::kIndeterminateLineG},
      {"v = 0", {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 0}, Msg::kIndeterminateLineH},
      {"positive multiple", {0, 0, 0}, {1, 2, 3}, {1, 0, 0}, {2, 4, 6}, Msg::kParallelLines},
      // Found by the subsystems, not by the multiple test.
      {"negative multiple", {0, 0, 0}, {1, 2, 3}, {1, 0, 0}, {-2, -4, -6}, Msg::kParallelLines},
      {"identical lines", {0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {-1, -1, 0}, Msg::kParallelLines},
      {"skew", {0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {0, 1, 0}, Msg::kSkewLines},
      // The mixed product -h rounded to 13 decimals: 4e-14 is coplanar,
      // 6e-14 skew.
      {"h = 6e-14", {0, 0, 0}, {1, 0, 0}, {0, 0, 6e-14}, {0, 1, 0}, Msg::kSkewLines},
  };
  // Each case must give exactly its verdict, with the name printed on failure.
  for (const auto& c : cases)
    EXPECT_EQ(errorOf([&] { xg(c.a, c.u, c.b, c.v); }), number(c.verdict)) << c.name;
  // With h = 4e-14 the mixed product rounds to 0, so the lines are treated as meeting, and the
  // point must be the origin within 1e-12.
  const LineIntersection near = xg({0, 0, 0}, {1, 0, 0}, {0, 0, 4e-14}, {0, 1, 0});
  expectVec(near.point, 0, 0, 0);
}

// The normals (1, 0, 0) and (0, 1, 0) are at right angles; the point (1, 2, 0) is the line's
// closest point to the origin, at √5; each point text has one place, so the blank is one space.
TEST(Xe, PlanesXIsOneAndYIsTwo) {
  const PlaneIntersection x = xe({1, 0, 0, 1}, {0, 1, 0, 2});
  expectVec(x.point, 1, 2, 0, 0);
  EXPECT_EQ(x.pointTexts, (std::array<std::string, 3>{"1", "2", "0"}));
  EXPECT_EQ(x.pointBlank, " ");
  expectVec(x.direction, 0, 0, 1, 0);
  EXPECT_NEAR(x.distance, std::sqrt(5.0), 1e-14);
  EXPECT_NEAR(x.angle, 90, 1e-12);
  EXPECT_EQ(x.L, 10);
}

TEST(Xe, FractionPointsCentredAndTheCaseByTheFirstDirectionComponent) {
  // w = (-3, 2, 1): case 1 (x = 0), q < 0 flips all signs.
  const PlaneIntersection one = xe({1, 1, 1, 1}, {1, 2, -1, 3});
  // The texts are centred in the common width of four, with the odd space going to the right, as
  // in " 0  " and "4/3 ".
  EXPECT_EQ(one.pointTexts, (std::array<std::string, 3>{" 0  ", "4/3 ", "-1/3"}));
  EXPECT_EQ(one.pointBlank, "    ");
  expectVec(one.point, 0, 4.0 / 3, -1.0 / 3);
  // The cross product (-3, 2, 1) is shown with every sign flipped, as (3, -2, -1).
  expectVec(one.direction, 3, -2, -1, 0);
  // The line lies in both planes.
  for (double r : {0.0, 1.0}) {
    const Vec3 p{one.point.x + r * one.direction.x, one.point.y + r * one.direction.y,
                 one.point.z + r * one.direction.z};
    EXPECT_NEAR(p.x + p.y + p.z, 1, 1e-14);
    EXPECT_NEAR(p.x + 2 * p.y - p.z, 3, 1e-14);
  }
  // w = (0, -4, 0): case 2 (y = 0).
  const PlaneIntersection two = xe({2, 0, 0, 1}, {0, 0, 2, -3});
  // 2x = 1 and 2z = -3 give x = 1/2 and z = -3/2, and the direction (0, -4, 0) is reduced to (0,
  // 1, 0) with its sign flipped.
  EXPECT_EQ(two.pointTexts, (std::array<std::string, 3>{"1/2 ", " 0  ", "-3/2"}));
  expectVec(two.direction, 0, 1, 0, 0);
  EXPECT_NEAR(two.angle, 90, 1e-12);
  // Planes at 45 degrees; the direction is reduced to small integers.
  const PlaneIntersection tilted = xe({0, 0, 3, 0}, {0, 3, 3, 6});
  expectVec(tilted.direction, 1, 0, 0, 0);
  EXPECT_NEAR(tilted.angle, 45, 1e-12);
  EXPECT_NEAR(tilted.distance, 2, 1e-14);
}

// The first pair are positive multiples, the second opposite multiples, and the third has a zero
// normal; each must give the parallel-planes message.
TEST(Xe, ParallelPlanesAndExtremeCoefficients) {
  for (const auto& [e1, e2] :
       std::vector<std::pair<SpacePlane, SpacePlane>>{{{1, 2, 3, 0}, {2, 4, 6, 5}},
                                                      {{1, 2, 3, 4}, {-1, -2, -3, -4}},
                                                      {{0, 0, 0, 1}, {1, 0, 0, 0}}})
    EXPECT_EQ(errorOf([&] { xe(e1, e2); }), number(Msg::kParallelPlanes));
  // Tiny and huge coefficients describe the planes x = 1 and y = 2 too.
  for (double k : {1e-310, 1e-200, 1e200}) {
    const PlaneIntersection x = xe({k, 0, 0, k}, {0, k, 0, 2 * k});
    expectVec(x.point, 1, 2, 0);
    expectVec(x.direction, 0, 0, 1, 0);
  }
  // The direction of planes that are nearly parallel is not lost when its
  // components round to 0 at 8 decimals.
  const PlaneIntersection almost = xe({1, 0, 0, 0}, {1, 1e-10, 0, 0});
  expectVec(almost.direction, 0, 0, 1, 0);
  EXPECT_TRUE(std::isfinite(almost.distance));
}

TEST(Xk, CircleOfTwoSpheresWithTheLargerFirst) {
  const SphereIntersection x = xk({{8, 0, 0}, 5}, {{0, 0, 0}, 6});
  // The spheres are entered smaller first and come back swapped, so k1 carries radius 6 at the
  // origin.
  EXPECT_EQ(x.k1.r, 6);
  expectVec(x.k1.centre, 0, 0, 0, 0);
  EXPECT_EQ(x.k2.r, 5);
  // a = (36 - 25 + 64) / 16 = 75/16.
  expectVec(x.centre, 75.0 / 16, 0, 0);
  // The radius is √(r1² − a²) with r1 = 6 and a = 75/16.
  EXPECT_NEAR(x.rho, std::sqrt(36 - 75.0 * 75 / 256), 1e-14);
  expectVec(x.normal, 1, 0, 0, 0);
  EXPECT_NEAR(x.e, 75.0 / 16, 1e-14);
  EXPECT_EQ(x.L, 20);
  // Equal radii: the first stays k1.
  const SphereIntersection equal = xk({{0, 0, 3}, 5}, {{0, 0, -3}, 5});
  EXPECT_EQ(equal.k1.centre.z, 3);
  EXPECT_NEAR(equal.rho, 4, 1e-14);
  expectVec(equal.normal, 0, 0, 1, 0);
  EXPECT_EQ(equal.e, 0);
}

TEST(Xk, VerdictsAndTouchingSpheres) {
  const struct {
    const char* name;
    Sphere s1, s2;
    Msg verdict;
  } cases[] = {
      {"same centre", {{1, 2, 3}, 1}, {{1, 2, 3}, 2}, Msg::kNonIntersectingSpheres},
      {"identical", {{1, 2, 3}, 2}, {{1, 2, 3}, 2}, Msg::kIdenticalSpheres},
      {"identical points", {{1, 2, 3}, 0}, {{1, 2, 3}, 0}, Msg::kIdenticalSpheres},
      {"apart", {{0, 0, 0}, 1}, {{3, 0, 0}, 1.5}, Msg::kNonIntersectingSpheres},
      {"inside", {{0, 0, 0}, 5}, {{1, 0, 0}, 1}, Msg::kNonIntersectingSpheres},
  };
  // Spheres with the same centre but different radii count as non-intersecting, while identical
  // spheres, even of radius 0, have their own message.
  for (const auto& c : cases)
    EXPECT_EQ(errorOf([&] { xk(c.s1, c.s2); }), number(c.verdict)) << c.name;

  // Touching from outside and inside; 3.842 and 1.35 leave a negative
  // rounding residue in r1^2 - a^2.
  const struct {
    Sphere s1, s2;
    Vec3 point;
  } touching[] = {
      {{{0, 0, 0}, 1}, {{3, 0, 0}, 2}, {1, 0, 0}},
      {{{0, 0, 0}, 3}, {{0, 2, 0}, 1}, {0, 3, 0}},
      {{{0, 0, 0}, 3.842}, {{3.842 + 1.35, 0, 0}, 1.35}, {3.842, 0, 0}},
  };
  // The rounding residue must not reach the square root: a touching pair gives a radius of exactly
  // 0 and the touching point as centre, here (1, 0, 0) for d = 3 and a = (1 − 4 + 9) / 6 = 1.
  for (const auto& t : touching) {
    const SphereIntersection x = xk(t.s1, t.s2);
    EXPECT_EQ(x.rho, 0);
    expectVec(x.centre, t.point.x, t.point.y, t.point.z);
  }
}

// In the oblique case x + y + z = 3 is √3 from the origin, so the circle has radius √(4 − 3) = 1
// around (1, 1, 1); in the off-centre case y = 2 is 3 from (1, 5, 1) and the radius -5 gives √(25
// − 9) = 4.
TEST(Xek, CircleOfPlaneAndSphere) {
  const struct {
    const char* name;
    SpacePlane plane;
    Sphere sphere;
    Vec3 centre;
    double rho, L;
  } cases[] = {
      {"equator", {0, 0, 1, 0}, {{0, 0, 0}, 1}, {0, 0, 0}, 1, 2},
      {"oblique", {1, 1, 1, 3}, {{0, 0, 0}, 2}, {1, 1, 1}, 1, 5},
      {"tangent", {0, 0, 2, 2}, {{0, 0, 0}, 1}, {0, 0, 1}, 0, 2},
      {"off centre", {0, 3, 0, 6}, {{1, 5, 1}, -5}, {1, 2, 1}, 4, 20},
      {"tiny normal", {0, 0, 1e-200, 0}, {{0, 0, 0}, 1}, {0, 0, 0}, 1, 2},
      {"huge normal", {0, 0, 1e300, 5e299}, {{0, 0, 0}, 1}, {0, 0, 0.5}, std::sqrt(0.75), 2},
  };
  for (const auto& c : cases) {
    const std::optional<PlaneSphereIntersection> x = xek(c.plane, c.sphere);
    ASSERT_TRUE(x) << c.name;
    expectVec(x->centre, c.centre.x, c.centre.y, c.centre.z);
    EXPECT_NEAR(x->rho, c.rho, 1e-14) << c.name;
    // r2 must equal r·r exactly, for example 25 for the radius -5.
    EXPECT_EQ(x->r2, c.sphere.r * c.sphere.r) << c.name;
    EXPECT_EQ(x->L, c.L) << c.name;
  }
  // A zero normal gives an empty result rather than a message.
  EXPECT_FALSE(xek({0, 0, 0, 1}, {{0, 0, 0}, 1}));
  // The plane z = 1.5 is farther than 1 from the centre, so the solver throws the non-intersecting
  // message rather than returning nothing.
  EXPECT_EQ(errorOf([] {
              xek({0, 0, 1, 1.5}, {{0, 0, 0}, 1});
            }),
            number(Msg::kNonIntersectingPlaneSphere));
}

// Every result number must be finite; a solver may refuse with a message.
bool allFinite(std::initializer_list<double> values) {
  // Returns false at the first infinity or NaN.
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}
// The same check for the three components of a vector.
bool allFinite(const Vec3& v) {
  return allFinite({v.x, v.y, v.z});
}

TEST(SpaceSolvers, ExtremeInputsGiveAMessageOrFiniteResults) {
  // Zero, ordinary numbers, the edges of the double range and a subnormal value, combined at
  // random.
  const double values[] = {0, 1, -1, 1e300, -1e300, 1e-300, 1.7e308, -1.7e308, 3, 1e-320};
  // The fixed seed makes every run draw the same inputs, so a failing case can be found again by
  // its number.
  std::mt19937 random(21);
  // The index is taken modulo the table size, so every draw is one of the ten values.
  auto pick = [&] { return values[random() % std::size(values)]; };
  auto vec = [&] { return Vec3{pick(), pick(), pick()}; };
  int overflows = 0;
  // Each round builds six runs whose draws take place inside the lambdas, so every solver gets new
  // inputs each round.
  for (int i = 0; i < 3000; ++i) {
    std::vector<std::function<bool()>> runs = {
        [&] {
          const PlaneThroughPoints e = ebene({vec(), vec(), vec()});
          bool ok = allFinite(e.plane.n) && allFinite({e.plane.d, e.delta, e.L});
          // The trace points are checked as well, however many there are.
          for (const TracePoint& t : e.traces) ok = ok && allFinite(t.point);
          return ok;
        },
        [&] {
          const SphereThroughPoints k = kugel({vec(), vec(), vec(), vec()});
          return allFinite(k.centre) && allFinite({k.r, k.r2, k.L});
        },
        [&] {
          const LineIntersection x = xg(vec(), vec(), vec(), vec());
          return allFinite(x.point) && allFinite({x.r, x.s, x.angle, x.distanceG, x.distanceH});
        },
        [&] {
          const PlaneIntersection x =
              xe({pick(), pick(), pick(), pick()}, {pick(), pick(), pick(), pick()});
          bool ok =
              allFinite(x.point) && allFinite(x.direction) && allFinite({x.distance, x.angle, x.L});
          // The point texts are strings, so they are searched for "inf" and "nan" rather than
          // tested as numbers.
          for (const std::string& t : x.pointTexts)
            ok = ok && t.find("inf") == std::string::npos && t.find("nan") == std::string::npos;
          return ok;
        },
        [&] {
          const SphereIntersection x = xk({vec(), pick()}, {vec(), pick()});
          return allFinite(x.centre) && allFinite(x.normal) && allFinite({x.rho, x.e, x.L});
        },
        [&] {
          const auto x = xek({pick(), pick(), pick(), pick()}, {vec(), pick()});
          // An empty result from xek counts as a pass, like a refusal.
          return !x || (allFinite(x->centre) && allFinite({x->rho, x->r2, x->L}));
        },
    };
    // A run either returns finite numbers or throws an Error; any other exception escapes and
    // fails the test.
    for (size_t k = 0; k < runs.size(); ++k) {
      try {
        EXPECT_TRUE(runs[k]()) << "solver " << k << " case " << i;
      } catch (const Error& e) {
        // Only the messages of the list, never a run-time class.
        EXPECT_GE(e.number(), error_range::kMessagesFirst) << "solver " << k << ": " << e.what();
        EXPECT_LE(e.number(), error_range::kMessagesLast) << "solver " << k << ": " << e.what();
        // The comparison adds 1 for each overflow message, which the check after the loop needs.
        overflows += e.number() == number(Msg::kOverflow);
      }
    }
  }
  // The huge values do reach the overflow message.
  EXPECT_GT(overflows, 0);
}

}  // namespace
}  // namespace kalmiro

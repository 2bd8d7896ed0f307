// The triangle solvers on the known triangles: 3-4-5 from every pair of
// its nine quantities, the ambiguous case, the input rules, the rotated
// labels, and the degenerate data that must end in a message.

#include "geometry/triangle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "data/messages.h"
#include "tests/support/expect_error.h"

namespace kalmiro {
namespace {

using testing_support::errorOf;

constexpr int kNoSolution = 5;

// The nine quantities of the 3-4-5 triangle, in the order of the key.
const char* const kNames[] = {"a", "b", "c", "alpha", "beta", "p", "q", "h", "A"};
const double k345[] = {3,   4,   5, std::atan(0.75) / kDegree, std::atan(4.0 / 3) / kDegree, 1.8,
                       3.2, 2.4, 6};

TEST(RightTriangle, EveryPairOf345GivesTheWholeTriangle) {
  for (int i = 0; i < 9; ++i) {
    for (int j = i + 1; j < 9; ++j) {
      SCOPED_TRACE(std::string("given ") + kNames[i] + " and " + kNames[j]);
      RightTriangle t;
      *quantities(t)[i] = k345[i];
      *quantities(t)[j] = k345[j];
      if (i == 3 && j == 4) {
        EXPECT_EQ(errorOf([&] { rwdrei(t); }), 6);
        continue;
      }
      ASSERT_EQ(errorOf([&] { rwdrei(t); }), 0);
      for (int k = 0; k < 9; ++k)
        EXPECT_NEAR(*quantities(t)[k], k345[k], 1e-9 * k345[k]) << kNames[k];
    }
  }
}

TEST(RightTriangle, EdgeCases) {
  // c = 10, h = 5: the two roots coincide, p = q = 5.
  RightTriangle t{.c = 10, .h = 5};
  rwdrei(t);
  EXPECT_DOUBLE_EQ(t.p, 5);
  EXPECT_DOUBLE_EQ(t.q, 5);
  EXPECT_DOUBLE_EQ(t.a, t.b);
  EXPECT_NEAR(t.alpha, 45, 1e-12);

  // p = 1, A = 3: t^3 + t = 6.
  t = RightTriangle{.p = 1, .area = 3};
  rwdrei(t);
  EXPECT_NEAR(t.h, 1.63437, 5e-6);
  EXPECT_NEAR(t.q, 2.67115, 5e-6);
  EXPECT_NEAR(t.a * t.b / 2, 3, 1e-9);
  // The same with p and q exchanged.
  t = RightTriangle{.q = 1, .area = 3};
  rwdrei(t);
  EXPECT_NEAR(t.p, 2.67115, 5e-6);

  // A small altitude keeps its short leg instead of cancelling to 0.
  t = RightTriangle{.c = 10, .h = 1e-9};
  rwdrei(t);
  EXPECT_NEAR(t.p, 1e-19, 1e-30);
  EXPECT_NEAR(t.a * t.b / t.c, 1e-9, 1e-20);
}

TEST(RightTriangle, ImpossibleAndWrongCountsRaiseTheirMessages) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    RightTriangle t;
    int error;
  } cases[] = {
      {"nothing", {}, 3},
      {"one value", {.a = 3}, 3},
      {"three values", {.a = 3, .b = 4, .c = 5}, 4},
      {"alpha and beta", {.alpha = 30, .beta = 60}, 6},
      {"negative", {.a = -3, .b = 4}, 22},
      {"c = 10, h = 6", {.c = 10, .h = 6}, kNoSolution},
      {"leg equal to hypotenuse", {.a = 5, .c = 5}, kNoSolution},
      {"leg above hypotenuse", {.a = 6, .c = 5}, kNoSolution},
      {"b above hypotenuse", {.b = 6, .c = 5}, kNoSolution},
      {"p equal to c", {.c = 5, .p = 5}, kNoSolution},
      {"q above c", {.c = 5, .q = 7}, kNoSolution},
      {"altitude above leg", {.a = 2, .h = 3}, kNoSolution},
      {"altitude above leg b", {.b = 2, .h = 3}, kNoSolution},
      {"p above leg", {.a = 2, .p = 3}, kNoSolution},
      {"q above leg", {.b = 2, .q = 3}, kNoSolution},
      {"area too big for c", {.c = 2, .area = 2}, kNoSolution},
      {"area too big for h", {.h = 2, .area = 1}, kNoSolution},
      {"alpha of 90", {.a = 3, .alpha = 90}, kNoSolution},
      {"beta of 90 with b", {.b = 3, .beta = 90}, kNoSolution},
      {"alpha of 120 with c", {.c = 5, .alpha = 120}, kNoSolution},
      {"beta of 180 with h", {.beta = 180, .h = 2}, kNoSolution},
      {"alpha of 90 with area", {.alpha = 90, .area = 2}, kNoSolution},
      {"huge legs", {.a = 1e300, .b = 1e300}, kNoSolution},
      {"huge area", {.p = 1e-300, .area = 1e300}, kNoSolution},
      {"NaN beside two values", {.a = 3, .b = 4, .p = nan}, kNoSolution},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(errorOf([&] { rwdrei(c.t); }), c.error);
  }
  EXPECT_ERROR(rwdrei(cases[5].t), kNoSolution, messageText(Msg::kNoSolution));
}

TEST(RightTriangle, RatioSolvesTheCubicAndAlwaysEnds) {
  for (double k : {1e-9, 0.5, 1.0, 2.0, 6.0, 1e6, 1e30}) {
    SCOPED_TRACE(k);
    const double t = rightTriangleRatio(k);
    EXPECT_NEAR((t * t * t + t) / k, 1, 1e-11);
  }
  EXPECT_DOUBLE_EQ(rightTriangleRatio(6), std::round(rightTriangleRatio(6) * 1e12) / 1e12);
  // Inputs no triangle produces still return.
  EXPECT_TRUE(std::isnan(rightTriangleRatio(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_EQ(rightTriangleRatio(0), 0);
  EXPECT_NEAR(rightTriangleRatio(1.7e308) / std::cbrt(1.7e308), 1, 1e-12);
}

TEST(GeneralTriangle, InputRules) {
  struct Case {
    const char* what;
    TriangleInput input;
    int message;
  } cases[] = {
      {"three sides", {{3, 4, 5}, {}}, 0},
      {"two sides and an angle", {{3, 4, 0}, {0, 0, 40}}, 0},
      {"60, 60, 60", {{}, {60, 60, 60}}, 6},
      {"33.3, 33.3, 113.4", {{}, {33.3, 33.3, 113.4}}, 6},
      {"50, 60, 80", {{}, {50, 60, 80}}, 5},
      {"two angles of 180", {{}, {90, 90, 0}}, 6},
      {"two angles", {{}, {50, 60, 0}}, 5},
      {"empty", {}, 5},
      {"too few", {{3, 4, 0}, {}}, 3},
      {"too many", {{3, 4, 5}, {0, 0, 40}}, 4},
      {"negative among three", {{-1, 2, 3}, {0, 40, 0}}, 22},
      {"negative and too few", {{-1, 2, 3}, {}}, 3},
  };
  // The message number, 0 for none.
  auto number = [](std::optional<Msg> m) { return m ? static_cast<int>(*m) : 0; };
  for (const Case& c : cases) EXPECT_EQ(number(triangleInputMessage(c.input)), c.message) << c.what;
}

// The angles of the triangle that the sides make, through the vertices.
std::array<double, 3> anglesOf(const TriangleSides& s) {
  const TriangleReport r = triangleReport(placeVertices(s));
  EXPECT_NEAR(r.a, s.a, 1e-9 * s.a);
  EXPECT_NEAR(r.b, s.b, 1e-9 * s.b);
  EXPECT_NEAR(r.c, s.c, 1e-9 * s.c);
  return {r.alpha, r.beta, r.gamma};
}

// Whether a solution keeps every given side and angle under its label.
void expectFits(const TriangleInput& input, const TriangleSides& s) {
  const double sides[] = {s.a, s.b, s.c};
  const std::array<double, 3> angles = anglesOf(s);
  for (int i = 0; i < 3; ++i) {
    if (input.sides[i] > 0) {
      EXPECT_NEAR(sides[i], input.sides[i], 1e-9) << "side " << i;
    }
    if (input.angles[i] > 0) {
      EXPECT_NEAR(angles[i], input.angles[i], 1e-9) << "angle " << i;
    }
  }
}

TEST(GeneralTriangle, EveryPositionOfTheGivenPiecesKeepsItsLabels) {
  struct Case {
    TriangleInput input;
    int solutions;
  } cases[] = {
      {{{3, 4, 5}, {}}, 1},
      {{{0, 0, 6}, {40, 70, 0}}, 1},  // side c with its two adjacent angles
      {{{0, 6, 0}, {40, 70, 0}}, 1},  // side b, one adjacent angle, one opposite
      {{{6, 0, 0}, {0, 25, 105}}, 1},
      {{{0, 5, 7}, {50, 0, 0}}, 1},   // the angle between the sides
      {{{4, 0, 7}, {0, 120, 0}}, 1},  // an obtuse angle between the sides
      {{{5, 7, 0}, {30, 0, 0}}, 2},   // the ambiguous case, in every rotation
      {{{0, 5, 7}, {0, 30, 0}}, 2},
      {{{7, 0, 5}, {0, 0, 30}}, 2},
      {{{7, 5, 0}, {0, 30, 0}}, 2},
      {{{5, 0, 7}, {30, 0, 0}}, 2},
      {{{0, 7, 5}, {0, 0, 30}}, 2},
      {{{9, 5, 0}, {100, 0, 0}}, 1},  // obtuse angle facing the longer side
      {{{0, 5, 9}, {0, 0, 100}}, 1},
      {{{7, 5, 0}, {30, 0, 0}}, 1},    // angle facing the longer side
      {{{5, 5, 0}, {40, 0, 0}}, 1},    // angle facing an equal side
      {{{3.5, 7, 0}, {30, 0, 0}}, 1},  // right-angled: d rounds to 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "sides " << c.input.sides[0] << " " << c.input.sides[1]
                                      << " " << c.input.sides[2] << ", angles " << c.input.angles[0]
                                      << " " << c.input.angles[1] << " " << c.input.angles[2]);
    const TriangleSolutions solutions = solveTriangle(c.input);
    expectFits(c.input, solutions.first);
    EXPECT_EQ(solutions.ambiguous, c.solutions == 2);
    EXPECT_EQ(solutions.second.has_value(), c.solutions == 2);
    if (solutions.second) expectFits(c.input, *solutions.second);
  }
}

TEST(GeneralTriangle, AmbiguousCaseGivesTheTwoThirdSides) {
  TriangleSolutions s = solveTriangle({{5, 7, 0}, {30, 0, 0}});
  EXPECT_NEAR(s.first.c, 9.633, 5e-4);
  ASSERT_TRUE(s.second);
  EXPECT_NEAR(s.second->c, 2.491, 5e-4);
  EXPECT_EQ(s.second->a, 5);
  EXPECT_EQ(s.second->b, 7);

  s = solveTriangle({{3.5, 7, 0}, {30, 0, 0}});
  EXPECT_FALSE(s.ambiguous);
  EXPECT_NEAR(s.first.c, std::sqrt(49 - 3.5 * 3.5), 1e-6);
}

TEST(GeneralTriangle, ImpossibleDataSayNoSolution) {
  const double huge = 1e300;
  struct Case {
    const char* what;
    TriangleInput input;
  } cases[] = {
      {"a = 3, b = 7, alpha = 30", {{3, 7, 0}, {30, 0, 0}}},
      {"angles summing to 180 beside a side", {{4, 0, 0}, {100, 80, 0}}},
      {"angles above 180 beside a side", {{0, 4, 0}, {0, 120, 90}}},
      {"obtuse angle facing the shorter side", {{3, 5, 0}, {100, 0, 0}}},
      {"right angle facing the shorter side", {{0, 3, 5}, {0, 90, 0}}},
      {"obtuse angle facing an equal side", {{4, 4, 0}, {0, 120, 0}}},
      {"right angle facing an equal side", {{4, 4, 0}, {90, 0, 0}}},
      {"angle of 180 between the sides", {{0, 3, 4}, {180, 0, 0}}},
      {"angle of 180 facing a side", {{5, 3, 0}, {180, 0, 0}}},
      {"angle above 180", {{5, 3, 0}, {200, 0, 0}}},
      {"sides that do not meet", {{1, 2, 3}, {}}},
      {"sides that do not meet b", {{10, 2, 3}, {}}},
      {"infinite side", {{std::numeric_limits<double>::infinity(), 2, 3}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(errorOf([&] { solveTriangle(c.input); }), kNoSolution);
  }
  // Huge sides make a triangle, but no finite vertices or elements.
  const TriangleSides sides = solveTriangle({{huge, huge, huge}, {}}).first;
  EXPECT_EQ(errorOf([&] { placeVertices(sides); }), kNoSolution);
  EXPECT_EQ(errorOf([&] {
              triangleReport({Point{0, 0}, Point{huge, 0}, Point{0, huge}});
            }),
            kNoSolution);
  // The input rules stay in force when the solver is called directly.
  EXPECT_EQ(errorOf([&] { solveTriangle({{}, {60, 60, 60}}); }), 6);
}

TEST(Triangle, StrictTriangleAndPlacement) {
  EXPECT_TRUE(strictTriangle(3, 4, 5));
  EXPECT_FALSE(strictTriangle(1, 2, 3));
  EXPECT_FALSE(strictTriangle(0, 2, 2));
  EXPECT_FALSE(strictTriangle(std::nan(""), 2, 2));
  const std::array<Point, 3> v = placeVertices({3, 4, 5});
  EXPECT_DOUBLE_EQ(v[0].x, 1);
  EXPECT_DOUBLE_EQ(v[0].y, 1);
  EXPECT_DOUBLE_EQ(v[1].x, 6);
  EXPECT_DOUBLE_EQ(v[1].y, 1);
  EXPECT_NEAR(v[2].x, 4.2, 1e-12);
  EXPECT_NEAR(v[2].y, 3.4, 1e-12);
  EXPECT_EQ(errorOf([] { placeVertices({1, 2, 3}); }), kNoSolution);
}

TEST(Triangle, Report345) {
  const TriangleReport r = triangleReport(placeVertices({3, 4, 5}));
  EXPECT_NEAR(r.alpha, 36.8698976458, 1e-9);
  EXPECT_NEAR(r.beta, 53.1301023542, 1e-9);
  EXPECT_NEAR(r.gamma, 90, 1e-9);
  EXPECT_NEAR(r.circumradius, 2.5, 1e-12);
  EXPECT_NEAR(r.inradius, 1, 1e-12);
  EXPECT_NEAR(r.area, 6, 1e-12);
  EXPECT_NEAR(r.perimeter, 12, 1e-12);
  const double altitudes[] = {4, 3, 2.4};
  const double medians[] = {std::sqrt(73) / 2, std::sqrt(13), 2.5};
  // The bisector from A meets a at 3 * 4/9 from C, the one from B meets b
  // at 4 * 3/8 from C; C has the right angle.
  const double bisectors[] = {std::sqrt(16 + 16.0 / 9), std::sqrt(9 + 2.25),
                              12 * std::sqrt(2.0) / 7};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(r.altitudes[i], altitudes[i], 1e-12) << i;
    EXPECT_NEAR(r.medians[i], medians[i], 1e-12) << i;
    EXPECT_NEAR(r.bisectors[i], bisectors[i], 1e-12) << i;
  }
  // M halves the hypotenuse AB; O lies r above AB.
  EXPECT_NEAR(r.circumcentre.x, 3.5, 1e-12);
  EXPECT_NEAR(r.circumcentre.y, 1, 1e-12);
  EXPECT_NEAR(r.incentre.x, 4, 1e-12);
  EXPECT_NEAR(r.incentre.y, 2, 1e-12);
}

TEST(Triangle, ReportRejectsDegenerateVertices) {
  const std::vector<std::array<Point, 3>> cases = {
      {Point{0, 0}, Point{1, 1}, Point{2, 2}},
      {Point{1, 1}, Point{1, 1}, Point{3, 0}},
      {Point{2, 2}, Point{2, 2}, Point{2, 2}},
      {Point{0, 0}, Point{std::nan(""), 1}, Point{3, 0}},
  };
  for (const auto& v : cases) EXPECT_EQ(errorOf([&] { triangleReport(v); }), kNoSolution);
  // A far-off triangle keeps its centres.
  const TriangleReport r =
      triangleReport({Point{1e8, 1e8}, Point{1e8 + 5, 1e8}, Point{1e8 + 3.2, 1e8 + 2.4}});
  EXPECT_NEAR(r.circumcentre.x - 1e8, 2.5, 1e-7);
  EXPECT_NEAR(r.incentre.y - 1e8, 1, 1e-7);
}

}  // namespace
}  // namespace kalmiro

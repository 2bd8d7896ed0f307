// The space geometry topics driven through the real program with key
// scripts: each topic's page and mask, its result page line by line, the
// degenerate cases with their messages and the mask again, the input kept
// across visits, huge and tiny inputs, and the drawings.
#include "geometry/space_topics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "graphics/space_view.h"
#include "graphics/space_view_topics.h"
#include "numbers/number_format.h"
#include "platform/png_image.h"
#include "platform/text_trim.h"
#include "tests/support/canvas_pixels.h"
#include "tests/support/golden_image.h"
#include "tests/support/program_keys.h"
#include "tests/support/program_run.h"
#include "tests/support/round_shapes.h"
#include "ui/screen.h"

namespace kalmiro {
namespace {

using testing_support::expectFiniteScreens;
using testing_support::fieldKeys;
using testing_support::ProgramRun;
using testing_support::runChecked;
using Values = std::vector<std::string>;

std::string item(int item) {
  return testing_support::menuKeys(3, item);
}

// Values typed into consecutive fields of `width` places; PgDn ends the mask.
std::string typed(const Values& values, int width) {
  std::string keys;
  for (const std::string& v : values) keys += fieldKeys(v, width);
  return keys + "{PgDn}";
}
// Point masks have 9 places, plane and sphere lines 10, vector boxes 9.
std::string points(const Values& values) {
  return typed(values, 9);
}
std::string lines(const Values& values) {
  return typed(values, 10);
}
// The four vectors a, u, b, v of the two lines, typed row by row (the x
// components first) as the boxes take them.
std::string vectors(const Values& a, const Values& u, const Values& b, const Values& v) {
  Values order;
  for (size_t i = 0; i < 3; ++i) order.insert(order.end(), {a[i], u[i], b[i], v[i]});
  return typed(order, 9);
}

// Row 4 of a drawing also holds the tick length from column 56 on; it is
// left out here.
std::string text(const ProgramRun& result, const std::string& snap, int row) {
  const std::string line = result.row(snap, row);
  const bool tick = row == 4 && testing_support::fromColumn(line, 56).starts_with("1' = ");
  return trimmed(tick ? testing_support::columns(line, 1, 55) : line);
}

// The rows of a result page as the snap shows them, trailing blanks cut.
using Rows = std::vector<std::pair<int, std::string>>;
void expectRows(const ProgramRun& result, const std::string& snap, const Rows& rows) {
  for (const auto& [row, line] : rows)
    EXPECT_EQ(text(result, snap, row), line) << "row " << row << "\n" << result.snap(snap);
}

// The message box at (row, 6) holding `message`.
void expectMessage(const ProgramRun& result, const std::string& snap, int row,
                   const std::string& message) {
  EXPECT_EQ(testing_support::fromColumn(result.row(snap, row), 6).substr(0, message.size() + 6),
            "│" + message + "│")
      << result.snap(snap);
}

// The tick length written over the cube: one fifth of its half-size L.
std::string tickText(const ProgramRun& result, const std::string& snap) {
  return trimmed(testing_support::fromColumn(result.row(snap, 4), 56));
}

const std::string kPlanePage = "Three non-collinear points determine a plane.";
const std::string kSpherePage = "Four non-coplanar points determine a sphere.";
const std::string kLinesPage = "Given two lines, the program will calculate the intersection point";
const std::string kPlanesPage = "Given two planes the program will determine the intersection line";
const std::string kSpheresPage =
    "Given two spheres the program will determine the intersection circle";
const std::string kPlaneSpherePage = "The program will determine the intersection circle of";

TEST(SpacePlaneTopic, PlaneThroughTheUnitPoints) {
  const ProgramRun result =
      runChecked("ebene_unit", item(7) + "{snap mask}" +
                                   points({"1", "0", "0", "0", "1", "0", "0", "0", "1"}) +
                                   "{snap result}{Enter}{snap again}");
  expectRows(result, "mask",
             {{4, kPlanePage},
              {5, "The equation of this plane will be formed."},
              {7, "A (0        /0        /0        )"},
              {9, "B (0        /0        /0        )"},
              {11, "C (0        /0        /0        )"}});
  expectRows(result, "result",
             {{4, "plane through the points:"},
              {5, "A(1/0/0), B(0/1/0), C(0/0/1)"},
              {7, "point-slope-form:"},
              {8, "┌ ┐     ┌  ┐     ┌  ┐"},
              {9, "->  │1│     │ 1│     │ 1│"},
              {10, "x = │0│ + r∙│-1│ + s∙│ 0│"},
              {11, "│0│     │ 0│     │-1│"},
              {12, "└ ┘     └  ┘     └  ┘"},
              {14, "equation in coordinates:"},
              {15, "x + y + z = 1"},
              {17, "distance from origin:"},
              {18, "d = " + fix0r(1 / std::sqrt(3.0), 8, 10)},
              {20, "trace points:"},
              {21, "Sx(1/0/0), Sy(0/1/0), Sz(0/0/1)"}});
  // L = 4 / sqrt 3 scaled up to 5.
  EXPECT_EQ(tickText(result, "result").substr(0, 9), "1' = 1 LE");
  // Any key: the page and the mask again, with the points kept.
  expectRows(result, "again", {{4, kPlanePage}, {7, "A (1        /0        /0        )"}});
}

TEST(SpacePlaneTopic, PlanesThroughTheOriginAndAlongAnAxis) {
  // Through the origin: distance 0 and the smallest cube.
  ProgramRun result =
      runChecked("ebene_origin",
                 item(7) + points({"0", "0", "0", "1", "0", "0", "0", "1", "0"}) + "{snap result}");
  expectRows(result, "result", {{15, "z = 0"}, {18, "d = 0"}, {21, "Sz(0/0/0)"}});
  EXPECT_EQ(tickText(result, "result").substr(0, 11), "1' = 0.2 LE");

  // Parallel to the z axis: only the x and y trace points, each followed
  // by its separator.
  result =
      runChecked("ebene_axis",
                 item(7) + points({"2", "0", "0", "0", "2", "0", "2", "0", "5"}) + "{snap result}");
  expectRows(result, "result", {{15, "x + y = 2"}, {21, "Sx(2/0/0), Sy(0/2/0),"}});
}

TEST(SpacePlaneTopic, WideColumnVectorsAreNotFolded) {
  // The points' line folds and moves everything below it down one row; the
  // column vectors, wider than the page, are shown whole on their rows.
  const ProgramRun result = runChecked(
      "ebene_wide", item(7) + points({"123.456", "2", "3", "1", "-100", "7", "5", "5", "-200"}) +
                        "{snap result}");
  expectRows(result, "result",
             {{5, "A(123/2/3), B(1/-100/7),"},
              {6, "C(5/5/-200)"},
              {8, "point-slope-form:"},
              {9, "┌       ┐     ┌     ┐     ┌     ┐"},
              {10, "->  │123.456│     │15307│     │14807│"},
              {11, "x = │      2│ + r∙│12750│ + s∙│ -375│"},
              {12, "│      3│     │ -500│     │25375│"},
              {13, "└       ┘     └     ┘     └     ┘"},
              {15, "equation in coordinates:"},
              {16, "2586750x - 3166549y - 1556235z ="},
              {17, "308348005"},
              {19, "distance from origin:"},
              {20, "d = 70.48037"},
              // The blank row above the trace points gives way to the folds:
              // Sz stays on the page.
              {21, "trace points:"},
              {22, "Sx(119/0/0), Sy(0/-97/0),"},
              {23, "Sz(0/0/-198)"}});
}

// Typed decimals are exact: d is -2946.2, not -2946.19999999999 on a line
// of its own, so the trace points (Sz too) stay on the page.
TEST(SpacePlaneTopic, DecimalPointsGiveAnExactEquation) {
  const ProgramRun result =
      runChecked("ebene_decimal",
                 item(7) + points({"8.8", "7", "-3.8", "-8", "-2.1", "4.8", "1", "-3", "-3.2"}) +
                     "{snap result}");
  expectRows(result, "result",
             {{16, "4027x - 2850y + 4851z = -2946.2"},
              {17, ""},
              {22, "Sx(-.73/0/0), Sy(0/1.03/0),"},
              {23, "Sz(0/0/-.61)"}});
}

// Points with four decimals: the primitive normal has twelve digits, the
// equation folds twice, and two blank rows give way so that every trace
// point stays on the page.
TEST(SpacePlaneTopic, LongEquationKeepsTheTracePointsOnThePage) {
  const ProgramRun result =
      runChecked("ebene_long", item(7) +
                                   points({"123.4567", "2.3456", "3.1", "1.0007", "-100.03", "7.77",
                                           "5.5", "5.123", "-200.9"}) +
                                   "{snap result}");
  expectRows(result, "result",
             {{16, "173930432850x - 212765681575y -"},
              {17, "103466643591z = 20653067491398.2"},
              {19, "distance from origin:"},
              {21, "trace points:"},
              {22, "Sx(119/0/0), Sy(0/-97/0),"},
              {23, "Sz(0/0/-200)"}});
}

TEST(SpacePlaneTopic, CollinearPointsAskForOtherPoints) {
  const struct {
    const char* name;
    Values points;
  } cases[] = {
      {"on a line", {"1", "1", "1", "2", "2", "2", "3", "3", "3"}},
      {"all equal", {"1", "2", "3", "1", "2", "3", "1", "2", "3"}},
      {"all zero", {"0", "0", "0", "0", "0", "0", "0", "0", "0"}},
  };
  for (const auto& c : cases) {
    const ProgramRun result =
        runChecked(std::string("ebene_collinear_") + c.name,
                   item(7) + points(c.points) + "{snap refused}{Enter}{snap again}");
    expectMessage(result, "refused", 14, "Collinear points");
    // The points again, without a new page: the input stays.
    EXPECT_EQ(text(result, "again", 4), kPlanePage) << c.name;
    EXPECT_EQ(text(result, "again", 7).substr(0, 4), "A (" + std::string(c.points[0])) << c.name;
    EXPECT_EQ(text(result, "again", 14), "") << c.name;
  }
}

TEST(SpaceSphereTopic, UnitSphereThroughFourPoints) {
  const ProgramRun result = runChecked(
      "kugel_unit", item(8) + "{snap mask}" +
                        points({"1", "0", "0", "-1", "0", "0", "0", "1", "0", "0", "0", "1"}) +
                        "{snap result}");
  expectRows(result, "mask",
             {{4, kSpherePage},
              {5, "The equation of this sphere will be formed."},
              {13, "D (0        /0        /0        )"}});
  expectRows(result, "result",
             {{4, "sphere through the points:"},
              {6, "A(1/0/0)"},
              {7, "B(-1/0/0)"},
              {8, "C(0/1/0)"},
              {9, "D(0/0/1)"},
              {11, "┌      ┌ ┐ ┐2"},
              {12, "│ ->   │0│ │"},
              {13, "K : │ x  - │0│ │ =1"},
              {14, "│      │0│ │"},
              {15, "└      └ ┘ ┘"},
              {17, "center and radius:"},
              {19, "M(0/0/0)"},
              {21, "r =1"}});
  // L = |0| + 1 scaled up to 2.
  EXPECT_EQ(tickText(result, "result").substr(0, 11), "1' = 0.4 LE");
}

// The column vector shows the centre rounded to two decimals, the last row
// the unrounded centre: here (11/6, 1/2, 1/2).
TEST(SpaceSphereTopic, CentreRoundedInTheEquation) {
  const ProgramRun result =
      runChecked("kugel_rounded",
                 item(8) + points({"0", "0", "0", "3", "2", "0", "0", "1", "0", "0", "0", "1"}) +
                     "{snap result}");
  expectRows(result, "result",
             {{12, "│ ->   │1.83│ │"},
              {13, "K : │ x  - │ 0.5│ │ =" + fix0(121.0 / 36 + 0.5, 6)},
              {14, "│      │ 0.5│ │"},
              {19, "M" + punkt3(11.0 / 6, 0.5, 0.5)}});
}

// Coordinates without a digit that fits four places take the places of
// their exponent form; no point text is left empty.
TEST(SpaceSphereTopic, HugeAndTinyCoordinatesAreReadable) {
  const ProgramRun result = runChecked(
      "kugel_huge",
      item(8) +
          points({"1e100", "0", "0", "-1e100", "0", "0", "0", "1e100", "0", "0", "0", "1e100"}) +
          "{snap huge}{Enter}" +
          points({"-1e-5", "0", "0", "1", "0", "0", "0", "1", "0", "0", "0", "-1e-5"}) +
          "{snap tiny}{Esc}");
  expectRows(result, "huge",
             {{6, "A(1e100/0/0)"},
              {7, "B(-1e100/0/0)"},
              {8, "C(0/1e100/0)"},
              {9, "D(0/0/1e100)"},
              {13, "K : │ x  - │0│ │ =1e200"},
              {19, "M(0/0/0)"},
              {21, "r =1e100"}});
  expectRows(result, "tiny", {{6, "A(-.00001/0/0)"}, {9, "D(0/0/-.00001)"}});
  expectFiniteScreens(result);
}

TEST(SpaceSphereTopic, CoplanarPointsAskForOtherPoints) {
  const struct {
    const char* name;
    Values points;
  } cases[] = {
      {"one plane", {"0", "0", "0", "1", "0", "0", "0", "1", "0", "1", "1", "0"}},
      {"three equal", {"1", "1", "1", "1", "1", "1", "1", "1", "1", "0", "5", "2"}},
      {"all zero", {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
  };
  for (const auto& c : cases) {
    const ProgramRun result =
        runChecked(std::string("kugel_coplanar_") + c.name,
                   item(8) + points(c.points) + "{snap refused}{Enter}{snap again}");
    expectMessage(result, "refused", 16, "Coplanar points");
    EXPECT_EQ(text(result, "again", 4), kSpherePage) << c.name;
    EXPECT_EQ(text(result, "again", 16), "") << c.name;
  }
}

TEST(LineIntersectionTopic, IntersectingLines) {
  // g through (1/1/0) along x, h through (3/0/0) along y: they meet in
  // (3/1/0) at r = 2, s = 1, at a right angle.
  const ProgramRun result = runChecked(
      "xg_meet", item(9) + "{snap mask}" +
                     vectors({"1", "1", "0"}, {"1", "0", "0"}, {"3", "0", "0"}, {"0", "1", "0"}) +
                     "{snap result}{Enter}{snap again}");
  expectRows(result, "mask",
             {{4, kLinesPage},
              {5, "and angle and their distances from origin."},
              {7, "┌         ┐     ┌         ┐         ┌         ┐     ┌         ┐"},
              {8, "->  │0        │     │0        │     ->  │0        │     │0        │"},
              {9, "g: x = │0        │ + r∙│0        │, h: x = │0        │ + s∙│0        │"}});
  expectRows(result, "result",
             {{16, "intersection point of g and h : S(3/1/0)   ( r= 2, s= 1 )"},
              {18, "intersection angle of g and h  : 90°"},
              {20, "distances from origin : d(g,O) = 1 ,  d(h,O) = 3"}});
  // The page stays; the results are cleared and the vectors kept.
  expectRows(result, "again", {{4, kLinesPage}, {16, ""}, {18, ""}, {20, ""}});
  EXPECT_NE(result.row("again", 8).find("│3        │"), std::string::npos) << result.snap("again");
}

TEST(LineIntersectionTopic, DegenerateLinesAskForOtherLines) {
  const struct {
    const char* name;
    Values a, u, b, v;
    const char* message;
  } cases[] = {
      {"g without direction",
       {"1", "2", "3"},
       {"0", "0", "0"},
       {"0", "0", "0"},
       {"1", "0", "0"},
       "Indeterminate line g"},
      {"h without direction",
       {"1", "2", "3"},
       {"1", "0", "0"},
       {"0", "0", "0"},
       {"0", "0", "0"},
       "Indeterminate line h"},
      // Opposite directions: parallel, though not a positive multiple.
      {"parallel",
       {"0", "0", "0"},
       {"1", "2", "3"},
       {"1", "0", "0"},
       {"-2", "-4", "-6"},
       "Parallel lines"},
      {"identical",
       {"0", "0", "0"},
       {"1", "1", "1"},
       {"2", "2", "2"},
       {"3", "3", "3"},
       "Parallel lines"},
      {"skew", {"0", "0", "0"}, {"1", "0", "0"}, {"0", "1", "1"}, {"0", "1", "0"}, "Skew lines"},
  };
  for (const auto& c : cases) {
    const ProgramRun result =
        runChecked(std::string("xg_bad_") + c.name,
                   item(9) + vectors(c.a, c.u, c.b, c.v) + "{snap refused}{Enter}{snap again}");
    expectMessage(result, "refused", 14, c.message);
    EXPECT_EQ(text(result, "again", 4), kLinesPage) << c.name;
    EXPECT_EQ(text(result, "again", 14), "") << c.name;
    EXPECT_EQ(text(result, "again", 16), "") << c.name;
  }
}

TEST(PlaneIntersectionTopic, PlanesXEqualsOneAndYEqualsTwo) {
  const ProgramRun result =
      runChecked("xe_axes", item(10) + "{snap mask}" +
                                lines({"1", "0", "0", "1", "0", "1", "0", "2"}) + "{snap result}");
  expectRows(result, "mask",
             {{4, kPlanesPage},
              {5, "with the distance from origin and the intersection angle."},
              {7, "E1 :   0         ∙x + 0         ∙y + 0         ∙z = 0"},
              {9, "E2 :   0         ∙x + 0         ∙y + 0         ∙z = 0"}});
  expectRows(result, "result",
             {{4, "given the two planes:"},
              {6, "E1 : x = 1"},
              {8, "E2 : y = 2"},
              {10, "intersection line:"},
              {11, "┌ ┐     ┌ ┐"},
              {12, "->  │1│     │0│"},
              {13, "x = │2│ + r∙│0│"},
              {14, "│0│     │1│"},
              {15, "└ ┘     └ ┘"},
              {17, "distance from origin:"},
              {18, "d = " + fix0r(std::sqrt(5.0), 8, 10)},
              {20, "intersection angle:"},
              {21, "α = 90°"}});
  // L = 4 * 2 scaled up to 10.
  EXPECT_EQ(tickText(result, "result").substr(0, 9), "1' = 2 LE");
}

// The point of the line as reduced fractions centred in a common width: the
// planes x + 2y + 3z = 1 and 3x + y - z = 2 meet x = 0 in (0, 7/5, -3/5).
TEST(PlaneIntersectionTopic, PointAsFractions) {
  const ProgramRun result =
      runChecked("xe_fractions",
                 item(10) + lines({"1", "2", "3", "1", "3", "1", "-1", "2"}) + "{snap result}");
  expectRows(result, "result",
             {{6, "E1 : x + 2y + 3z = 1"},
              {8, "E2 : 3x + y - z = 2"},
              {11, "┌    ┐     ┌  ┐"},
              {12, "->  │ 0  │     │ 1│"},
              {13, "x = │7/5 │ + r∙│-2│"},
              {14, "│-3/5│     │ 1│"}});
}

// Decimal coefficients are exact rationals: the point's fractions come out
// reduced and exact (x = 0: y = 1/25, z = 41/25 here), with no rounding
// residue such as 0.0099999999999999.
TEST(PlaneIntersectionTopic, DecimalCoefficientsGiveExactFractions) {
  const ProgramRun result = runChecked(
      "xe_decimals", item(10) + lines({"0.1", "0.2", "0.3", "0.5", "1.1", "-0.7", "0.2", "0.3"}) +
                         "{snap result}");
  expectRows(result, "result",
             {{6, "E1 : 0.1x + 0.2y + 0.3z = 0.5"},
              {12, "->  │  0  │     │ 25│"},
              {13, "x = │1/25 │ + r∙│ 31│"},
              {14, "│41/25│     │-29│"}});
}

TEST(PlaneIntersectionTopic, ParallelPlanesAskForOtherPlanes) {
  for (const Values& planes : {Values{"1", "2", "3", "4", "-2", "-4", "-6", "0"},
                               Values{"1", "1", "1", "1", "1", "1", "1", "1"}}) {
    const ProgramRun result =
        runChecked("xe_parallel", item(10) + lines(planes) + "{snap refused}{Enter}{snap again}");
    expectMessage(result, "refused", 14, "Parallel planes");
    expectRows(result, "again", {{4, kPlanesPage}, {14, ""}});
  }
}

TEST(SphereIntersectionTopic, CircleOfTwoSpheresLargerFirst) {
  // Entered smaller first: the page lists the larger sphere as k1.
  const ProgramRun result = runChecked(
      "xk_circle",
      item(11) + "{snap mask}" + lines({"2", "0", "0", "2", "0", "0", "0", "3"}) + "{snap result}");
  expectRows(result, "mask",
             {{4, kSpheresPage},
              {5, "and the intersection plane."},
              {7, "1. sphere :  M (0         /0         /0         )     r = 0"},
              {9, "2. sphere :  M (0         /0         /0         )     r = 0"}});
  // a = (9 - 4 + 4) / 4 = 9/4, rho = sqrt(9 - 81/16).
  expectRows(result, "result",
             {{4, "given the two spheres:"},
              {6, "k1 : M(0/0/0),  r = 3"},
              {8, "k2 : M(2/0/0),  r = 2"},
              {11, "intersection circle:"},
              {13, "M(2.25/0/0),  r = " + fix0r(std::sqrt(9 - 81.0 / 16), 6, 10)},
              {16, "intersection plane"},
              {18, "E : x = 2.25"}});
}

TEST(SphereIntersectionTopic, TouchingSpheresGiveAPoint) {
  const ProgramRun result = runChecked(
      "xk_touch", item(11) + lines({"0", "0", "0", "1", "0", "3", "0", "2"}) + "{snap result}");
  expectRows(result, "result",
             {{6, "k1 : M(0/3/0),  r = 2"}, {13, "M(0/1/0),  r = 0"}, {18, "E : y = 1"}});
}

TEST(SphereIntersectionTopic, SpheresWithoutACircle) {
  const struct {
    const char* name;
    Values spheres;
    const char* message;
  } cases[] = {
      {"same centre", {"1", "1", "1", "1", "1", "1", "1", "2"}, "Non-intersecting spheres"},
      {"apart", {"0", "0", "0", "1", "3", "0", "0", "1"}, "Non-intersecting spheres"},
      {"inside", {"0", "0", "0", "5", "1", "0", "0", "1"}, "Non-intersecting spheres"},
      {"identical", {"1", "2", "3", "4", "1", "2", "3", "4"}, "Identical spheres"},
  };
  for (const auto& c : cases) {
    const ProgramRun result =
        runChecked(std::string("xk_bad_") + c.name,
                   item(11) + lines(c.spheres) + "{snap refused}{Enter}{snap again}");
    expectMessage(result, "refused", 14, c.message);
    expectRows(result, "again", {{4, kSpheresPage}, {14, ""}});
  }
}

TEST(PlaneSphereTopic, CircleOfPlaneAndSphere) {
  const ProgramRun result = runChecked(
      "xek_circle",
      item(12) + "{snap mask}" + lines({"0", "0", "1", "1", "0", "0", "0", "2"}) + "{snap result}");
  expectRows(result, "mask",
             {{4, kPlaneSpherePage},
              {7, "plane :   0         ∙x + 0         ∙y + 0         ∙z = 0"},
              {10, "sphere:   M (0         /0         /0         )     r = 0"}});
  expectRows(result, "result",
             {{4, "given are the plane"},
              {6, "E : z = 1"},
              {8, "and the sphere"},
              {9, "┌      ┌ ┐ ┐2"},
              {10, "│ ->   │0│ │"},
              {11, "K : │ x  - │0│ │ = 4"},
              {12, "│      │0│ │"},
              {13, "└      └ ┘ ┘"},
              {16, "intersection circle :"},
              {18, "M(0/0/1), r = " + fix0r(std::sqrt(3.0), 6, 10)}});
}

TEST(PlaneSphereTopic, MissedSphereAndPlaneWithoutNormal) {
  ProgramRun result =
      runChecked("xek_apart", item(12) + lines({"0", "0", "1", "3", "0", "0", "0", "2"}) +
                                  "{snap refused}{Enter}{snap again}");
  expectMessage(result, "refused", 14, "Non-intersecting plane and sphere");
  expectRows(result, "again", {{4, kPlaneSpherePage}, {14, ""}});

  // No normal: the fields again at once, without a message.
  result = runChecked("xek_no_normal",
                      item(12) + lines({"0", "0", "0", "3", "0", "0", "0", "2"}) + "{snap again}");
  expectRows(result, "again", {{4, kPlaneSpherePage}, {13, ""}, {14, ""}, {15, ""}});
  EXPECT_NE(result.row("again", 7).find("3         "), std::string::npos) << result.snap("again");
}

// Every topic reopens with the input of its last visit in this run.
TEST(SpaceTopics, InputKeptAcrossVisits) {
  const ProgramRun result =
      runChecked("space_kept",
                 item(7) + points({"7", "0", "0", "0", "1", "0", "0", "0", "1"}) + "{Esc}" +
                     item(7) + "{snap plane}{Esc}" + item(9) +
                     vectors({"5", "0", "0"}, {"1", "0", "0"}, {"5", "0", "0"}, {"0", "1", "0"}) +
                     "{Esc}" + item(9) + "{snap lines}{Esc}" + item(12) +
                     lines({"6", "0", "1", "1", "0", "0", "0", "2"}) + "{Esc}" + item(12) +
                     "{snap planeSphere}");
  EXPECT_EQ(text(result, "plane", 7).substr(0, 4), "A (7") << result.snap("plane");
  EXPECT_NE(result.row("lines", 8).find("->  │5        │"), std::string::npos)
      << result.snap("lines");
  EXPECT_EQ(text(result, "planeSphere", 7).substr(0, 11), "plane :   6")
      << result.snap("planeSphere");
}

// Huge and tiny values give a result, a message or the error display, but
// never a non-number on the screen, a crash or a hang.
TEST(SpaceTopics, HugeAndTinyInputsStayFinite) {
  const std::string huge = "1e300", tiny = "1e-300";
  const struct {
    const char* name;
    std::string keys;
  } cases[] = {
      {"plane huge", item(7) + points({huge, "0", "0", "0", huge, "0", "0", "0", huge})},
      {"plane tiny", item(7) + points({tiny, "0", "0", "0", tiny, "0", "0", "0", tiny})},
      {"sphere huge",
       item(8) + points({huge, "0", "0", "-" + huge, "0", "0", "0", huge, "0", "0", "0", huge})},
      {"sphere tiny",
       item(8) + points({tiny, "0", "0", "-" + tiny, "0", "0", "0", tiny, "0", "0", "0", tiny})},
      {"lines huge",
       item(9) + vectors({huge, "0", "0"}, {huge, huge, "0"}, {"0", huge, "0"}, {huge, "0", huge})},
      {"lines tiny",
       item(9) + vectors({tiny, "0", "0"}, {tiny, tiny, "0"}, {"0", tiny, "0"}, {tiny, "0", tiny})},
      {"planes huge", item(10) + lines({huge, huge, "0", huge, "0", huge, huge, huge})},
      {"planes tiny", item(10) + lines({tiny, tiny, "0", tiny, "0", tiny, tiny, tiny})},
      {"spheres huge", item(11) + lines({"0", "0", "0", huge, huge, "0", "0", huge})},
      {"spheres tiny", item(11) + lines({"0", "0", "0", tiny, tiny, "0", "0", tiny})},
      {"plane sphere huge", item(12) + lines({huge, huge, huge, huge, "0", "0", "0", huge})},
      {"plane sphere tiny", item(12) + lines({tiny, tiny, tiny, tiny, "0", "0", "0", tiny})},
  };
  for (const auto& c : cases) {
    const ProgramRun result =
        runChecked(std::string("space_extreme_") + c.name,
                   c.keys + "{snap shown}{Enter}{snap after}{Enter}{snap later}");
    expectFiniteScreens(result);
  }
}

// Where a space point is drawn: its projection in the view's screen window.
testing_support::Pixel spacePixel(Graphics& graphics, double x, double y, double z) {
  graphics.selectWindow(kSpaceScreen);
  const WorldWindow w = graphics.world();
  const PixelSize size = graphics.pixelSize();
  const ScreenRect rect = graphics.screenRect();
  const Point p = schraegbild(x, y, z);
  const double fx = (p.x - w.x1) / (w.x2 - w.x1) * (size.width - 1);
  const double fy = (p.y - w.y1) / (w.y2 - w.y1) * (size.height - 1);
  return {rect.x + static_cast<int>(std::lround(fx)),
          rect.y + static_cast<int>(std::lround(size.height - 1 - fy))};
}

// Two spheres on the x axis: the larger one in blue, the smaller in green
// and their circle in red, each an outline through the point r to the right
// of its projected centre.
TEST(SphereIntersectionTopic, SpheresAndCircleInTheirColours) {
  testing_support::ProgramSession session("xk_pixels");
  session.run(lines({"3", "0", "0", "2", "0", "0", "0", "3"}),
              [](TopicContext& c) { c.module<SpaceTopics>().xk(c); });
  Graphics& graphics = session.display().graphics();
  Screen& screen = session.screen();
  const double a = 7.0 / 3, rho = std::sqrt(9 - a * a);
  const struct {
    const char* what;
    double mx, r;
    char colour;
  } outlines[] = {{"k1", 0, 3, 'B'}, {"k2", 3, 2, 'G'}, {"circle", a, rho, 'R'}};
  for (const auto& o : outlines) {
    const testing_support::Pixel centre = spacePixel(graphics, o.mx, 0, 0);
    const testing_support::Pixel side = spacePixel(graphics, o.mx, o.r, 0);
    EXPECT_TRUE(testing_support::colourNear(graphics, side, screen.farbe(o.colour), 1)) << o.what;
    EXPECT_FALSE(testing_support::colourNear(graphics, centre, screen.farbe(o.colour), 0))
        << o.what;
  }
}

// A sphere's outline (its great circle parallel to y-z) and the circle of
// two spheres in a plane parallel to y-z are round on the screen: their
// pixels' bounding box within 2 % of square in screen units (the mode's
// pixel shape allowed for), wholly inside the view's window. On VGA and
// EGA. The four given points of a sphere are drawn as discs.
TEST(SpaceDrawing, OutlinesInTheYZPlaneAreRoundAndGivenPointsMarked) {
  const std::vector<std::string> spherePoints = {"3", "1", "2", "-1", "1", "2",
                                                 "1", "4", "2", "1",  "1", "4"};
  struct Case {
    const char* what;
    std::string keys;
    char colour;
  };
  const Case cases[] = {
      {"sphere outline", item(8) + points(spherePoints), 'B'},
      {"circle of two spheres", item(11) + lines({"0", "0", "0", "3", "2", "0", "0", "2"}), 'R'},
  };
  for (const std::string mode : {"", "EGA"}) {
    for (const Case& c : cases) {
      testing_support::ProgramSession session("space_round", mode);
      session.runMain(c.keys);
      Graphics& graphics = session.display().graphics();
      graphics.selectWindow(kSpaceScreen);
      const ScreenRect window = graphics.screenRect();
      const testing_support::PixelBox box = testing_support::colourBox(
          graphics.framebuffer(), window, session.screen().farbe(c.colour) & 15);
      EXPECT_GT(box.height(), 40) << mode << " " << c.what;
      EXPECT_NEAR(testing_support::screenAspect(box, graphics.screenSize()), 1, 0.02)
          << mode << " " << c.what << ": " << box.width() << " x " << box.height();
      EXPECT_TRUE(testing_support::strictlyInside(box, window)) << mode << " " << c.what;
      if (c.colour != 'B') continue;
      const int marker = session.screen().farbe('G') & 15;
      for (size_t i = 0; i < spherePoints.size(); i += 3) {
        const testing_support::Pixel p =
            spacePixel(graphics, std::stod(spherePoints[i]), std::stod(spherePoints[i + 1]),
                       std::stod(spherePoints[i + 2]));
        for (const auto& [dx, dy] : {std::pair{0, 0}, {2, 0}, {-2, 0}, {0, 1}, {0, -1}})
          EXPECT_EQ(graphics.framebuffer().at(p.x + dx, p.y + dy), marker)
              << mode << " point " << i / 3 << " at " << p.x + dx << ", " << p.y + dy;
      }
    }
  }
}

// The drawings as a user sees them, with their result pages.
TEST(SpaceTopics, GoldenDrawings) {
  const struct {
    const char* golden;
    std::string keys;
  } cases[] = {
      {"space_plane", item(7) + points({"1", "0", "0", "0", "1", "0", "0", "0", "1"})},
      {"space_spheres", item(11) + lines({"0", "0", "0", "3", "3", "0", "0", "2"})},
      {"space_plane_sphere", item(12) + lines({"1", "1", "0", "1", "0", "0", "0", "2"})},
  };
  for (const auto& c : cases) {
    const ProgramRun result = runChecked(c.golden, c.keys + "{snap plot}");
    testing_support::expectGoldenPicture(
        readPng(result.png("plot").string()),
        std::string(KALMIRO_SOURCE_DIR) + "/tests/geometry/golden/" + c.golden + ".png");
  }
}

}  // namespace
}  // namespace kalmiro

// The triangle topics driven through the real program with key scripts:
// the right-angled triangle solved in its mask, the messages of all three
// masks, the result screen of a triangle by elements (both solutions of the
// ambiguous case) and by points, golden pictures of the drawing, the drawn
// vertices against their computed pixels, and input that must give a
// message or a marked field instead of a non-number.
#include "geometry/triangle_topics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "geometry/triangle.h"
#include "graphics/plot_window.h"
#include "platform/graphics.h"
#include "platform/png_image.h"
#include "tests/support/canvas_pixels.h"
#include "tests/support/golden_image.h"
#include "tests/support/program_keys.h"
#include "tests/support/program_run.h"
#include "tests/support/round_shapes.h"
#include "tests/support/screen_rows.h"
#include "ui/screen.h"
#include "ui/topic.h"

namespace kalmiro {
namespace {

using testing_support::fieldKeys;
using testing_support::fromColumn;
using testing_support::ProgramRun;

// The menu keys of GEOMETRY item `n`.
std::string item(int n) {
  return testing_support::menuKeys(3, n);
}

ProgramRun run(const std::string& name, const std::string& keys) {
  return testing_support::runChecked("triangle_" + name, keys);
}

// The text of a snap row from `column`, `width` characters.
std::string at(const ProgramRun& result, const std::string& snap, int row, int column,
               size_t width) {
  return testing_support::columns(result.row(snap, row), column, static_cast<int>(width));
}

// Row `row` of a snap from column 6: `text` and then a blank (or the end).
std::string resultRow(const ProgramRun& result, const std::string& snap, int row,
                      const std::string& text) {
  const std::string line = fromColumn(result.row(snap, row), 6);
  return line.substr(0, text.size() + 1);
}

using testing_support::expectFiniteScreens;

// The right-angled triangle's mask with the given quantities ("a", "b",
// "c", "alpha", "beta", "p", "q", "h", "A"), every other field 0; the
// fields are typed in the mask's order, line by line. PgDn solves.
using RightInput = std::map<std::string, std::string>;
std::string rightMask(const RightInput& in) {
  std::string keys;
  for (const char* name : {"a", "p", "b", "q", "c", "alpha", "h", "beta", "A"}) {
    const auto found = in.find(name);
    keys += fieldKeys(found == in.end() ? "0" : found->second, 9);
  }
  return keys + "{PgDn}";
}

// The general triangle's mask: a, alpha, b, beta, c, gamma; PgDn solves.
std::string generalMask(const std::string& a, const std::string& alpha, const std::string& b,
                        const std::string& beta, const std::string& c, const std::string& gamma) {
  return fieldKeys(a) + fieldKeys(alpha) + fieldKeys(b) + fieldKeys(beta) + fieldKeys(c) +
         fieldKeys(gamma) + "{PgDn}";
}

// The three points A, B, C as x, y pairs; PgDn ends the entry.
std::string pointsMask(const std::vector<std::string>& coordinates) {
  std::string keys;
  for (const std::string& c : coordinates) keys += fieldKeys(c, 9);
  return keys + "{PgDn}";
}

// 3 and 4 give the whole triangle over the fields, 8 significant digits
// right-aligned in 9 places; a key brings the editing back with the user's
// own texts, the same values solve again, and they are still there on the
// next visit.
TEST(RightTriangleTopic, SolvesInTheMask) {
  const ProgramRun result =
      run("right345", item(1) + rightMask({{"a", "3"}, {"b", "4"}}) +
                          "{snap solved}{Enter}{snap again}{PgDn}" + "{snap twice}{Esc}" + item(1) +
                          "{snap revisit}{Esc}");
  const std::vector<std::pair<std::pair<int, int>, std::string>> expected = {
      {{11, 21}, "        3"}, {{13, 21}, "        4"}, {{15, 21}, "        5"},
      {{17, 21}, "  36.8699"}, {{19, 21}, " 53.13010"}, {{11, 58}, "      1.8"},
      {{13, 58}, "      3.2"}, {{17, 58}, "      2.4"}, {{19, 58}, "        6"},
  };
  for (const auto& [place, text] : expected)
    for (const char* snap : {"solved", "twice"})
      EXPECT_EQ(at(result, snap, place.first, place.second, 9), text)
          << snap << " row " << place.first << " column " << place.second;
  // Between the two the mask holds the input as typed: no hypotenuse.
  EXPECT_EQ(at(result, "again", 11, 21, 9), "3        ");
  EXPECT_EQ(at(result, "again", 15, 21, 9).find('5'), std::string::npos);
  EXPECT_NE(result.row("again", 4).find("Given two of the following elements"), std::string::npos);
  // The mask keeps its input for the next visit.
  EXPECT_EQ(at(result, "revisit", 11, 21, 9), "3        ");
  EXPECT_EQ(at(result, "revisit", 13, 21, 9), "4        ");
}

// The message rules of the right-angled triangle, at row 22, column 6; after
// a key the mask is edited again with the input kept.
TEST(RightTriangleTopic, MessagesOfTheFailureTable) {
  struct Case {
    const char* name;
    RightInput input;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"negative", {{"a", "3"}, {"b", "-4"}}, "Improper input"},
      {"one", {{"a", "3"}}, "Too few data"},
      {"three", {{"a", "3"}, {"b", "4"}, {"c", "5"}}, "Too many data"},
      {"angles", {{"alpha", "30"}, {"beta", "60"}}, "No unique solution"},
      {"altitude", {{"c", "10"}, {"h", "6"}}, "No solution"},
      {"leg", {{"a", "5"}, {"c", "3"}}, "No solution"},
      {"equal", {{"b", "5"}, {"c", "5"}}, "No solution"},
      {"angle90", {{"a", "3"}, {"alpha", "90"}}, "No solution"},
  };
  std::string keys = item(1);
  for (const Case& c : cases) keys += rightMask(c.input) + "{snap " + c.name + "}{Enter}";
  keys += "{snap kept}{Esc}{snap menu}";
  const ProgramRun result = run("messages", keys);
  for (const Case& c : cases) {
    EXPECT_NE(result.row(c.name, 22).find(c.message), std::string::npos) << c.name << ":\n"
                                                                         << result.snap(c.name);
    // No result was written over the fields: the area was given in none.
    EXPECT_EQ(at(result, c.name, 19, 58, 9).find_first_of("123456789"), std::string::npos)
        << c.name;
  }
  EXPECT_EQ(at(result, "kept", 11, 21, 9), "3        ");
  EXPECT_EQ(at(result, "kept", 17, 21, 9), "90       ");
  EXPECT_EQ(result.row("kept", 22).find("No solution"), std::string::npos);
  EXPECT_NE(result.snap("menu").find("GEOMETRY"), std::string::npos);
  EXPECT_EQ(result.snap("menu").find("Given two of"), std::string::npos);
  expectFiniteScreens(result);
}

// Known values of the other keys: the equal roots of c and h, the
// iteration of p and A, and results whose digits need the exponent form.
TEST(RightTriangleTopic, OtherKeysAndLongValues) {
  const ProgramRun result =
      run("keys", item(1) + rightMask({{"c", "10"}, {"h", "5"}}) + "{snap ch}{Enter}" +
                      rightMask({{"p", "1"}, {"A", "3"}}) + "{snap pA}{Enter}" +
                      rightMask({{"a", "1e200"}, {"b", "2e200"}}) + "{snap huge}{Enter}" +
                      rightMask({{"a", "1e-5"}, {"b", "1e-5"}}) + "{snap tiny}{Esc}");
  EXPECT_EQ(at(result, "ch", 11, 58, 9), "        5");  // p
  EXPECT_EQ(at(result, "ch", 13, 58, 9), "        5");  // q
  EXPECT_EQ(at(result, "ch", 17, 21, 9), "       45");  // alpha
  EXPECT_EQ(at(result, "pA", 17, 58, 9), " 1.634365");  // h, t^3 + t = 6
  EXPECT_EQ(at(result, "pA", 13, 58, 9), "  2.67115");  // q
  // c = sqrt(5) e200 and the area 1e400 overflows: the message, no "inf".
  EXPECT_NE(result.row("huge", 22).find("No solution"), std::string::npos) << result.snap("huge");
  // 8 decimals leave the legs and nothing of the area.
  EXPECT_EQ(at(result, "tiny", 11, 21, 9), "  0.00001");
  EXPECT_EQ(at(result, "tiny", 19, 58, 9), "        0");
  expectFiniteScreens(result);
}

// The input rules of the general triangle at row 16, column 14, and the
// triangles that do not exist ("No solution" over the redrawn mask, no
// drawing).
TEST(GeneralTriangleTopic, MessagesOfTheFailureTable) {
  struct Case {
    const char* name;
    std::vector<std::string> fields;  // a, alpha, b, beta, c, gamma
    const char* message;
  };
  const std::vector<Case> cases = {
      {"negative", {"3", "-30", "4", "0", "5", "0"}, "Improper input"},
      {"negativeside", {"3", "0", "4", "0", "-5", "0"}, "Too few data"},  // the count rule wins
      {"two", {"3", "0", "4", "0", "0", "0"}, "Too few data"},
      {"four", {"3", "30", "4", "0", "5", "0"}, "Too many data"},
      {"equiangular", {"0", "60", "0", "60", "0", "60"}, "No unique solution"},
      {"angles", {"0", "50", "0", "60", "0", "80"}, "No solution"},
      {"sides", {"1", "0", "2", "0", "5", "0"}, "No solution"},
      {"anglesum", {"3", "100", "0", "80", "0", "0"}, "No solution"},
      {"anglesum200", {"3", "0", "0", "150", "0", "50"}, "No solution"},
      {"short", {"3", "30", "7", "0", "0", "0"}, "No solution"},
      {"obtuse", {"3", "100", "7", "0", "0", "0"}, "No solution"},
      {"right", {"3", "90", "3", "0", "0", "0"}, "No solution"},
  };
  std::string keys = item(2);
  for (const Case& c : cases) {
    const auto& f = c.fields;
    keys += generalMask(f[0], f[1], f[2], f[3], f[4], f[5]) + "{snap " + c.name + "}{Enter}";
  }
  keys += "{Esc}{snap menu}";
  const ProgramRun result = run("general_messages", keys);
  for (const Case& c : cases) {
    EXPECT_EQ(at(result, c.name, 16, 15, std::string(c.message).size()), c.message)
        << c.name << ":\n"
        << result.snap(c.name);
    EXPECT_NE(result.row(c.name, 4).find("Given three elements"), std::string::npos) << c.name;
    EXPECT_EQ(result.snap(c.name).find("Sides"), std::string::npos) << c.name;
  }
  EXPECT_NE(result.snap("menu").find("GEOMETRY"), std::string::npos);
  expectFiniteScreens(result);
}

// Sides 3, 4, 5: every row of the result screen.
TEST(GeneralTriangleTopic, ResultScreenOfThreeSides) {
  const ProgramRun result = run("sides345", item(2) + generalMask("3", "0", "4", "0", "5", "0") +
                                                "{snap r}{Enter}" + "{snap mask}{Esc}");
  const std::vector<std::pair<int, std::string>> expected = {
      {4, "A(1/1) B(6/1) C(4.2/3.4)"},       {6, "Sides       3       4       5"},
      {8, "Angles  36.87°  53.13°     90°"}, {10, "Altit.      4       3     2.4"},
      {12, "Median  4.272   3.606     2.5"}, {14, "Bisec.  4.216   3.354   2.424"},
      {17, "Circumc. R=2.5, M(3.5/1)"},      {19, "Incircle r=1, O(4/2)"},
      {22, "Perimeter=12 Area=6"},
  };
  for (const auto& [row, text] : expected)
    EXPECT_EQ(resultRow(result, "r", row, text), text + " ") << row;
  EXPECT_NE(result.row("mask", 4).find("Given three elements"), std::string::npos);
}

// a = 5, b = 7, alpha = 30: two triangles. Any key on the first shows the
// second; PgUp there goes back to the first, any other key ends the paging;
// PgUp on the first ends it too. Both pages as golden pictures.
TEST(GeneralTriangleTopic, TwoSolutionsPaging) {
  const std::string mask = generalMask("5", "30", "7", "0", "0", "0");
  const ProgramRun result =
      run("ambiguous", item(2) + mask + "{snap one}{Enter}{snap two}{PgUp}{snap back}{Enter}" +
                           "{snap again}{Enter}{snap mask}" + mask + "{snap one2}{PgUp}" +
                           "{snap ended}{Esc}");
  EXPECT_EQ(at(result, "one", 6, 46, 11), "1. solution");
  EXPECT_EQ(at(result, "two", 6, 46, 11), "2. solution");
  EXPECT_EQ(at(result, "back", 6, 46, 11), "1. solution");
  EXPECT_EQ(at(result, "again", 6, 46, 11), "2. solution");
  EXPECT_EQ(at(result, "one2", 6, 46, 11), "1. solution");
  // c = e + d and e - d with d = sqrt(5^2 - 3.5^2), e = sqrt(7^2 - 3.5^2);
  // beta = arcsin(0.7) or its supplement; R = 5 / (2 sin 30) in both.
  const std::vector<std::tuple<std::string, int, std::string>> expected = {
      {"one", 6, "Sides       5       7   9.633"}, {"one", 8, "Angles     30°  44.43°  105.6°"},
      {"one", 17, "Circumc. R=5, M(5.816/-.342)"}, {"one", 22, "Perimeter=21.63 Area=16.86"},
      {"two", 6, "Sides       5       7   2.491"}, {"two", 8, "Angles     30°  135.6°  14.43°"},
      {"two", 17, "Circumc. R=5, M(2.246/5.842)"}, {"two", 22, "Perimeter=14.49 Area=4.36"},
  };
  for (const auto& [snap, row, text] : expected)
    EXPECT_EQ(resultRow(result, snap, row, text), text + " ") << snap << " row " << row;
  for (const char* snap : {"mask", "ended"})
    EXPECT_NE(result.row(snap, 4).find("Given three elements"), std::string::npos) << snap;
  const std::string golden = std::string(KALMIRO_SOURCE_DIR) + "/tests/geometry/golden/";
  testing_support::expectGoldenPicture(readPng(result.png("one").string()),
                                       golden + "triangle_solution1.png");
  testing_support::expectGoldenPicture(readPng(result.png("two").string()),
                                       golden + "triangle_solution2.png");
}

// An ambiguous case whose second triangle cannot be computed: any key on
// the first shows the first again titled "no 2. solution"; PgUp there goes
// back to "1. solution" and any other key ends the paging.
TEST(GeneralTriangleTopic, MissingSecondSolutionShowsTheFirstAgain) {
  testing_support::ProgramSession session("triangle_no_second");
  TriangleSolutions solutions;
  solutions.first = {5, 7, 9.632892040762496};
  solutions.ambiguous = true;
  const auto outcome = session.run(
      "{snap one}{Enter}{snap none}{PgUp}{snap back}{Enter}" + std::string("{snap none2}{Enter}"),
      [&](TopicContext& c) { showSolutions(c, solutions); });
  EXPECT_FALSE(outcome.scriptEnded);
  EXPECT_FALSE(outcome.error.has_value());
  const std::filesystem::path snaps = session.dir() / "snaps";
  auto title = [&](const std::string& snap) {
    const std::string row =
        testing_support::snapRow(testing_support::readFile(snaps / (snap + ".txt")), 6);
    return fromColumn(row, 46).substr(0, 14);
  };
  EXPECT_EQ(title("one"), "1. solution   ");
  EXPECT_EQ(title("none"), "no 2. solution");
  EXPECT_EQ(title("back"), "1. solution   ");
  EXPECT_EQ(title("none2"), "no 2. solution");
  const std::string none = testing_support::readFile(snaps / "none.txt");
  EXPECT_EQ(fromColumn(testing_support::snapRow(none, 6), 6).substr(0, 30),
            "Sides       5       7   9.633 ");
}

// 3.5, 7 and 30 degrees: the side just reaches, one right-angled triangle
// without paging.
TEST(GeneralTriangleTopic, TangentCaseHasOneSolution) {
  const ProgramRun result =
      run("tangent", item(2) + generalMask("3.5", "30", "7", "0", "0", "0") + "{snap r}{Esc}");
  EXPECT_EQ(at(result, "r", 6, 46, 11), "           ");
  EXPECT_NE(result.row("r", 8).find("90°"), std::string::npos) << result.snap("r");
}

// The vertices (0,0), (4,0), (0,3): the result screen, the golden picture,
// and collinear or equal points refused at row 15, column 6.
TEST(PointsTriangleTopic, ResultScreenAndCollinearPoints) {
  const ProgramRun result =
      run("points", item(3) + pointsMask({"1", "1", "2", "2", "0", "0"}) + "{snap line}{Enter}" +
                        pointsMask({"1", "1", "1", "1", "0", "5"}) + "{snap equal}{Enter}" +
                        pointsMask({"0", "0", "4", "0", "0", "3"}) + "{snap r}{Enter}" +
                        "{snap again}{Esc}{snap menu}");
  for (const char* snap : {"line", "equal"})
    EXPECT_EQ(at(result, snap, 15, 7, 16), "Collinear points") << snap << result.snap(snap);
  const std::vector<std::pair<int, std::string>> expected = {
      {4, "A(0/0) B(4/0) C(0/3)"},           {6, "Sides       5       3       4"},
      {8, "Angles     90°  36.87°  53.13°"}, {17, "Circumc. R=2.5, M(2/1.5)"},
      {19, "Incircle r=1, O(1/1)"},          {22, "Perimeter=12 Area=6"},
  };
  for (const auto& [row, text] : expected)
    EXPECT_EQ(resultRow(result, "r", row, text), text + " ") << row;
  EXPECT_EQ(at(result, "r", 6, 46, 11), "           ");
  EXPECT_NE(result.row("again", 4).find("Given three vertices"), std::string::npos);
  EXPECT_NE(result.snap("menu").find("GEOMETRY"), std::string::npos);
  testing_support::expectGoldenPicture(
      readPng(result.png("r").string()),
      std::string(KALMIRO_SOURCE_DIR) + "/tests/geometry/golden/triangle_points.png");
}

// Coordinates far from 1: values that need the exponent form get it, a
// coordinate too small for its four places shows "****" instead of an
// empty or cut text, and points so far apart that the area overflows give
// "No solution" over the points, which can then be typed again. No screen
// shows a non-number.
TEST(PointsTriangleTopic, HugeAndTinyCoordinates) {
  const ProgramRun result =
      run("scales", item(3) + pointsMask({"0", "0", "1e-10", "0", "0", "1e-10"}) +
                        "{snap tiny}{Enter}" + pointsMask({"0", "0", "3e7", "0", "0", "4e7"}) +
                        "{snap large}{Enter}" + pointsMask({"0", "0", "1e200", "0", "0", "1e200"}) +
                        "{snap huge}{Enter}" + pointsMask({"0", "0", "4", "0", "0", "3"}) +
                        "{snap again}{Esc}");
  const std::vector<std::tuple<std::string, int, std::string>> expected = {
      {"tiny", 4, "A(0/0) B(****/0) C(0/****)"},
      {"tiny", 6, "Sides   1e-10   1e-10   1e-10"},
      {"tiny", 8, "Angles     90°     45°     45°"},
      {"tiny", 17, "Circumc. R=7e-11, M(5e-11/5e-11)"},
      {"tiny", 22, "Perimeter=3e-10 Area=5e-21"},
      {"large", 6, "Sides     5e7     4e7     3e7"},
      {"large", 12, "Median  2.5e7   3.6e7   4.3e7"},
      {"large", 22, "Perimeter=1.2e8 Area=6e14"},
  };
  for (const auto& [snap, row, text] : expected)
    EXPECT_EQ(resultRow(result, snap, row, text), text + " ") << snap << " row " << row;
  EXPECT_EQ(at(result, "huge", 15, 7, 11), "No solution") << result.snap("huge");
  EXPECT_EQ(at(result, "again", 6, 6, 29), "Sides       5       3       4");
  expectFiniteScreens(result);
}

// Centres on an axis show 0 there, not "*****" for a rounding residue.
TEST(PointsTriangleTopic, CentresOnAnAxisShowZero) {
  const ProgramRun result =
      run("axis", item(3) + pointsMask({"-3", "0", "3", "0", "0", "1"}) + "{snap r}{Esc}");
  EXPECT_EQ(resultRow(result, "r", 17, "Circumc. R=5, M(0/-4)"), "Circumc. R=5, M(0/-4) ");
  EXPECT_EQ(resultRow(result, "r", 19, "Incircle r=.4868, O(0/.4868)"),
            "Incircle r=.4868, O(0/.4868) ");
}

// The drawn triangle's vertices lie within one pixel of where their
// coordinates map in the canvas window, in the first curve colour, and
// both circles are drawn.
TEST(PointsTriangleTopic, VerticesLieOnTheirPixels) {
  testing_support::ProgramSession session("triangle_pixels");
  session.runMain(item(3) + pointsMask({"-2", "1", "5", "-1", "1", "4"}));
  Graphics& graphics = session.display().graphics();
  graphics.selectWindow(5);
  const WorldWindow world = graphics.world();
  const ScreenRect rect = graphics.screenRect();
  const Framebuffer& fb = graphics.framebuffer();
  const int triangle = session.screen().farbe('R') & 15;
  const std::vector<Point> vertices = {{-2, 1}, {5, -1}, {1, 4}};
  for (const Point& v : vertices) {
    const testing_support::Pixel p = testing_support::canvasPixel(graphics, v);
    EXPECT_TRUE(testing_support::colourNear(graphics, p, triangle, 1))
        << "vertex (" << v.x << "/" << v.y << ") at pixel (" << p.x << ", " << p.y << ")";
  }
  // The window holds the vertices, the circumcircle and the origin one unit
  // wider, at one scale in both directions (square pixels here).
  const TriangleReport report = triangleReport({Point{-2, 1}, Point{5, -1}, Point{1, 4}});
  const Point& m = report.circumcentre;
  const double R = report.circumradius;
  EXPECT_LE(world.x1, std::min(-3.0, m.x - R - 1));
  EXPECT_GE(world.x2, m.x + R + 1);
  EXPECT_LE(world.y1, std::min(-2.0, m.y - R - 1));
  EXPECT_GE(world.y2, m.y + R + 1);
  const PixelSize size = graphics.pixelSize();
  EXPECT_NEAR(
      (world.x2 - world.x1) / (size.width - 1) / ((world.y2 - world.y1) / (size.height - 1)), 1,
      0.005);
  int circumcircle = 0, incircle = 0;
  for (int y = rect.y; y < rect.y + rect.height; ++y)
    for (int x = rect.x; x < rect.x + rect.width; ++x) {
      circumcircle += fb.at(x, y) == (session.screen().farbe('B') & 15);
      incircle += fb.at(x, y) == (session.screen().farbe('G') & 15);
    }
  EXPECT_GT(circumcircle, 100);
  EXPECT_GT(incircle, 50);
}

// Circumcircle and incircle of five triangles are round on the screen
// (their pixels' bounding box within 2 % of square in screen units, the
// mode's pixel shape allowed for) and lie wholly inside the frame, each as
// wide as its diameter maps to: nothing of it is cut. On the square pixels
// of VGA and the tall ones of EGA and CGA. CGA doubles every pixel
// sideways, which joins the dots of the grid (the incircle's colour) into
// runs; there the circumcircles are checked.
TEST(TriangleDrawing, CirclesAreRoundAndInsideTheFrame) {
  const std::vector<std::array<double, 3>> triangles = {
      {7, 8, 9}, {3, 4, 5}, {5, 5, 5}, {6, 7, 8}, {5, 5, 6}};
  for (const std::string mode : {"", "EGA", "CGA"}) {
    for (const auto& sides : triangles) {
      const std::string name = mode + " " + std::to_string(sides[0]) + "-" +
                               std::to_string(sides[1]) + "-" + std::to_string(sides[2]);
      testing_support::ProgramSession session("triangle_round", mode);
      session.runMain(item(2) + generalMask(std::to_string(sides[0]), "0", std::to_string(sides[1]),
                                            "0", std::to_string(sides[2]), "0"));
      const TriangleReport report =
          triangleReport(placeVertices(TriangleSides{sides[0], sides[1], sides[2]}));
      Graphics& graphics = session.display().graphics();
      graphics.selectWindow(kCanvasWindow);
      const ScreenRect canvas = graphics.screenRect();
      const double pitch =
          (graphics.world().x2 - graphics.world().x1) / (graphics.pixelSize().width - 1);
      struct Drawn {
        char colour;
        double radius;
      };
      std::vector<Drawn> circles = {{'B', report.circumradius}};
      if (mode != "CGA") circles.push_back({'G', report.inradius});
      for (const Drawn& circle : circles) {
        const testing_support::PixelBox box = testing_support::colourBox(
            graphics.framebuffer(), canvas, session.screen().farbe(circle.colour) & 15);
        EXPECT_NEAR(testing_support::screenAspect(box, graphics.screenSize()), 1, 0.02)
            << name << " " << circle.colour << ": " << box.width() << " x " << box.height()
            << " expected " << 2 * circle.radius / pitch << " x "
            << 2 * circle.radius /
                   ((graphics.world().y2 - graphics.world().y1) / (graphics.pixelSize().height - 1))
            << " at " << box.left << "," << box.top;
        EXPECT_TRUE(testing_support::strictlyInside(box, canvas)) << name << " " << circle.colour;
        EXPECT_NEAR(box.width(), 2 * circle.radius / pitch, 2.5) << name << " " << circle.colour;
      }
    }
  }
}

// F2 in each mask shows the topic's own help text.
TEST(TriangleTopics, HelpIsTheTopicsOwn) {
  const std::pair<int, const char*> topics[] = {
      {1, "RIGHT-ANGLED TRIANGLES"},
      {2, "TRIANGLES BY THREE ELEMENTS"},
      {3, "TRIANGLES BY THREE POINTS"},
  };
  for (const auto& [n, title] : topics) {
    const ProgramRun result =
        run("help" + std::to_string(n), item(n) + "{F2}{snap help}{Esc}{snap back}{Esc}");
    EXPECT_NE(result.snap("help").find(title), std::string::npos) << result.snap("help");
    EXPECT_NE(result.row("back", 4).find("Given"), std::string::npos) << n;
  }
}

}  // namespace
}  // namespace kalmiro

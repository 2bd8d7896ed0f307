// The plane coordinate topics driven through the real program with key
// scripts: Polygons (results, the length rule, refused polygons, the
// drawing), Mappings (chained images, empty rows, styles, refused
// parameters, the drawing) and Coordinate Systems (conversions and the
// switching of the input mask).
#include "geometry/plane_topics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "geometry/plane.h"
#include "graphics/plot_window.h"
#include "platform/png_image.h"
#include "platform/text_trim.h"
#include "tests/support/canvas_pixels.h"
#include "tests/support/golden_image.h"
#include "tests/support/program_keys.h"
#include "tests/support/program_run.h"
#include "ui/screen.h"

namespace kalmiro {
namespace {

using testing_support::fieldKeys;
using testing_support::ProgramRun;
using Points = std::vector<std::pair<std::string, std::string>>;

// The menu keys of GEOMETRY item `item`.
std::string item(int item) {
  return testing_support::menuKeys(3, item);
}

// Types the vertices into the point mask; PgDn ends it.
std::string vertices(const Points& points) {
  std::string keys;
  for (const auto& [x, y] : points) keys += fieldKeys(x, 9) + fieldKeys(y, 9);
  return keys + "{PgDn}";
}

// One selection row: code letter, line style, colour.
std::string selection(const std::string& code, const std::string& style,
                      const std::string& colour) {
  return fieldKeys(code, 1) + fieldKeys(style, 1) + fieldKeys(colour, 1);
}

std::string parameters(const std::vector<std::string>& values) {
  std::string keys;
  for (const std::string& v : values) keys += fieldKeys(v, 8);
  return keys;
}

std::string text(const ProgramRun& result, const std::string& snap, int row) {
  return trimmed(result.row(snap, row));
}

using testing_support::canvasPixel;
using testing_support::colourNear;
using testing_support::expectFiniteScreens;
using testing_support::Pixel;

// Every vertex of a convex polygon is drawn within one pixel of where its
// coordinates map, and nothing of that colour lies five pixels outside it.
void expectVerticesDrawn(Graphics& graphics, const std::vector<Point>& polygon, int colour) {
  Point mean{0, 0};
  for (const Point& v : polygon)
    mean = {mean.x + v.x / polygon.size(), mean.y + v.y / polygon.size()};
  const Pixel centre = canvasPixel(graphics, mean);
  for (const Point& v : polygon) {
    const Pixel p = canvasPixel(graphics, v);
    EXPECT_TRUE(colourNear(graphics, p, colour, 1)) << "(" << v.x << "/" << v.y << ")";
    const double dx = p.x - centre.x, dy = p.y - centre.y, d = std::hypot(dx, dy);
    const Pixel outside{p.x + static_cast<int>(std::lround(5 * dx / d)),
                        p.y + static_cast<int>(std::lround(5 * dy / d))};
    EXPECT_FALSE(colourNear(graphics, outside, colour, 0)) << "(" << v.x << "/" << v.y << ")";
  }
}

const Points kSquare = {{"0", "0"}, {"4", "0"}, {"4", "4"}, {"0", "4"}};

TEST(PolygonTopic, AreaPerimeterAndCentroids) {
  const struct {
    const char* name;
    Points points;
    const char* area;
    const char* perimeter;
    const char* vertexMean;  // "" when the centroid lines are left out
    const char* areaCentroid;
  } cases[] = {
      {"square", kSquare, "A = 16 cm²", "p = 16 cm", "CV(2/2)", "CA(2/2)"},
      // The last vertex is the origin: the polygon ends at C.
      {"origin last",
       {{"4", "0"}, {"4", "4"}, {"0", "4"}, {"0", "0"}},
       "A = 8 cm²",
       "p = 13.657 cm",
       "CV(2.667/2.667)",
       "CA(2.667/2.667)"},
      {"clockwise",
       {{"0", "0"}, {"0", "4"}, {"4", "4"}, {"4", "0"}},
       "A = -16 cm²",
       "p = 16 cm",
       "CV(2/2)",
       "CA(2/2)"},
      {"collinear", {{"1", "1"}, {"2", "2"}, {"3", "3"}}, "A = 0 cm²", "p = 5.6569 cm", "", ""},
      {"L shape",
       {{"0", "0"}, {"2", "0"}, {"2", "1"}, {"1", "1"}, {"1", "2"}, {"0", "2"}},
       "A = 3 cm²",
       "p = 8 cm",
       "CV(1/1)",
       "CA(.8333/.8333)"},
  };
  for (const auto& c : cases) {
    const ProgramRun result = testing_support::runChecked(
        std::string("poly_") + c.name, item(4) + vertices(c.points) + "{snap result}");
    EXPECT_EQ(text(result, "result", 13), "area and perimeter:") << c.name;
    EXPECT_EQ(text(result, "result", 15), c.area) << c.name;
    EXPECT_EQ(text(result, "result", 16), c.perimeter) << c.name;
    EXPECT_EQ(text(result, "result", 19), *c.vertexMean ? "centroid of vertices and area:" : "")
        << c.name;
    EXPECT_EQ(text(result, "result", 21), c.vertexMean) << c.name;
    EXPECT_EQ(text(result, "result", 22), c.areaCentroid) << c.name;
  }
}

TEST(PolygonTopic, VertexListInTwoColumns) {
  Points points;
  for (int i = 1; i <= 14; ++i) points.push_back({std::to_string(i), std::to_string(-i)});
  const ProgramRun result =
      testing_support::runChecked("poly_list", item(4) + vertices(points) + "{snap result}");
  EXPECT_EQ(text(result, "result", 4), "A(1/-1)       H(8/-8)");
  EXPECT_EQ(text(result, "result", 10), "G(7/-7)       N(14/-14)");
}

TEST(PolygonTopic, RefusedPolygonsKeepThePointMask) {
  const struct {
    const char* name;
    Points points;
    const char* message;  // in the box at row 21
  } cases[] = {
      {"one vertex", {{"1", "1"}}, "Too few data"},
      {"all origin", {{"0", "0"}}, "Too few data"},
      {"bow tie", {{"1", "1"}, {"3", "3"}, {"3", "1"}, {"1", "3"}}, "Improper data"},
      {"huge", {{"1e200", "0"}, {"0", "1e200"}, {"-1e200", "0"}}, "*** overflow ***"},
  };
  for (const auto& c : cases) {
    const ProgramRun result = testing_support::runChecked(
        std::string("poly_bad_") + c.name,
        item(4) + vertices(c.points) + "{snap refused}{Enter}{snap again}");
    EXPECT_NE(result.row("refused", 21).find(c.message), std::string::npos)
        << c.name << "\n"
        << result.snap("refused");
    // The point mask, not the result screen.
    for (const char* snap : {"refused", "again"}) {
      EXPECT_EQ(text(result, snap, 4),
                "Area, perimeter and centroid of a polygon will be calculated.")
          << c.name << " " << snap;
      EXPECT_EQ(text(result, snap, 7).substr(0, 3), "A (") << c.name << " " << snap;
    }
    expectFiniteScreens(result);
  }
}

// A 14-gon on a circle, hatched: its picture, and its vertices where their
// coordinates map.
TEST(PolygonTopic, HatchedFourteenGon) {
  Points points;
  std::vector<Point> polygon;
  for (int k = 0; k < 14; ++k) {
    const double a = 2 * M_PI * k / 14;
    const double x = std::round((3 + 5 * std::cos(a)) * 100) / 100;
    const double y = std::round((2 + 5 * std::sin(a)) * 100) / 100;
    polygon.push_back({x, y});
    char xs[16], ys[16];
    std::snprintf(xs, sizeof xs, "%.2f", x);
    std::snprintf(ys, sizeof ys, "%.2f", y);
    points.push_back({xs, ys});
  }
  const ProgramRun result =
      testing_support::runChecked("poly_14", item(4) + vertices(points) + "{snap plot}");
  testing_support::expectGoldenPicture(
      readPng(result.png("plot").string()),
      std::string(KALMIRO_SOURCE_DIR) + "/tests/geometry/golden/polygon_hatch.png");

  testing_support::ProgramSession session("poly_pixels");
  session.run(vertices(points), [](TopicContext& c) { c.module<PlaneTopics>().vielecke(c); });
  expectVerticesDrawn(session.display().graphics(), polygon, session.screen().farbe('R'));
}

TEST(MappingTopic, RowOneMustHoldAMapping) {
  const ProgramRun result = testing_support::runChecked(
      "map_row1", item(5) + vertices({{"1", "1"}}) + "{PgDn}{snap still}" +
                      selection("V", "1", "B") + "{PgDn}{snap parameters}");
  EXPECT_EQ(text(result, "still", 16), "Code letter for the              Line style and color");
  EXPECT_EQ(text(result, "parameters", 4), "Determine the parameters of the mappings.");
  EXPECT_EQ(text(result, "parameters", 7), "translation by  dx=0        and dy=0");
}

// A polygon with no vertex apart from the origin is refused with a message
// and the point mask stays.
TEST(MappingTopic, PolygonAtTheOriginIsRefused) {
  const ProgramRun result = testing_support::runChecked(
      "map_origin", item(5) + vertices({{"0", "0"}}) + "{snap refused}{Enter}{snap again}");
  EXPECT_NE(result.row("refused", 21).find("Too few data"), std::string::npos)
      << result.snap("refused");
  EXPECT_EQ(text(result, "again", 4), "First input the polygon that you want to map.");
}

// Row 1 reflects, row 2 rotates the reflected triangle, not the given one.
TEST(MappingTopic, MappingsAreChained) {
  const ProgramRun result = testing_support::runChecked(
      "map_chain", item(5) + vertices({{"1", "1"}, {"3", "1"}, {"3", "2"}}) +
                       selection("G", "1", "R") + selection("D", "2", "G") + "{PgDn}" +
                       parameters({"0", "0", "1", "1", "0", "0", "90"}) + "{PgDn}{snap plot}");
  const std::vector<std::pair<int, std::string>> legend = {
      {4, "original:"},
      {5, "A(1/1) B(3/1) C(3/2)"},
      {7, "axe of symmetry P(0/0)-Q(1/1)"},
      {8, "A(1/1) B(1/3) C(2/3)"},
      {10, "rotation about Z(0/0) with α=90°"},
      {11, "A(-1/1) B(-3/1) C(-3/2)"},
  };
  for (const auto& [row, line] : legend) EXPECT_EQ(text(result, "plot", row), line) << row;
}

// Rows 1 and 3 filled: set 3 stays at the origin, and row 3, with its own
// parameter line, maps that degenerate set.
TEST(MappingTopic, EmptyMiddleRow) {
  const ProgramRun result = testing_support::runChecked(
      "map_gap", item(5) + vertices({{"1", "1"}, {"3", "1"}, {"3", "2"}}) +
                     selection("V", "1", "B") + selection("", "1", "B") + selection("V", "1", "G") +
                     "{PgDn}{snap parameters}" + parameters({"1", "0", "1", "2"}) +
                     "{PgDn}{snap plot}");
  EXPECT_EQ(text(result, "parameters", 7), "translation by  dx=0        and dy=0");
  EXPECT_EQ(text(result, "parameters", 9), "");
  EXPECT_EQ(text(result, "parameters", 11), "translation by  dx=0        and dy=0");
  EXPECT_EQ(text(result, "plot", 7), "translation by  dx=1 and dy=0");
  EXPECT_EQ(text(result, "plot", 8), "A(2/1) B(4/1) C(4/2)");
  EXPECT_EQ(text(result, "plot", 10), "");
  EXPECT_EQ(text(result, "plot", 11), "");
  EXPECT_EQ(text(result, "plot", 13), "translation by  dx=1 and dy=2");
  EXPECT_EQ(text(result, "plot", 14), "A(1/2) B(1/2) C(1/2)");
}

// Styles "0" and "5": the image is computed but neither drawn nor listed.
TEST(MappingTopic, UndrawnStylesAreNotListed) {
  const ProgramRun result = testing_support::runChecked(
      "map_styles", item(5) + vertices({{"1", "1"}, {"3", "1"}}) + selection("V", "0", "R") +
                        selection("P", "5", "G") + selection("Z", "1", "B") + "{PgDn}" +
                        parameters({"1", "0", "0", "0", "0", "0", "2"}) + "{PgDn}{snap plot}");
  EXPECT_EQ(text(result, "plot", 7), "translation by  dx=1 and dy=0");
  EXPECT_EQ(text(result, "plot", 8), "");
  EXPECT_EQ(text(result, "plot", 9), "center of symmetry Z(0/0)");
  EXPECT_EQ(text(result, "plot", 10), "");
  // Folded at 32 characters.
  EXPECT_EQ(text(result, "plot", 11), "stretching out of Z(0/0) with");
  EXPECT_EQ(text(result, "plot", 12), "k=2");
  // (1/1) moved to (2/1), reflected to (-2/-1), stretched to (-4/-2).
  EXPECT_EQ(text(result, "plot", 13), "A(-4/-2) B(-8/-2)");
}

// A coordinate without one digit that fits its places is written as "*",
// not left out of the vertex text.
TEST(MappingTopic, UnfitCoordinatesShowStars) {
  const ProgramRun result = testing_support::runChecked(
      "map_stars", item(5) + vertices({{"1e-10", "1"}, {"2", "1"}}) + selection("V", "1", "B") +
                       "{PgDn}" + parameters({"1", "0"}) + "{PgDn}{snap plot}");
  EXPECT_EQ(text(result, "plot", 5), "A(****/1) B(2/1)");
  EXPECT_EQ(text(result, "plot", 8), "A(1/1) B(3/1)");
}

TEST(MappingTopic, DegenerateOrOverflowingParametersAreRefused) {
  const struct {
    const char* name;
    const char* code;
    std::vector<std::string> parameters;
    const char* message;
  } cases[] = {
      {"stretch by 0", "Z", {"1", "1", "0"}, "Improper input"},
      {"shear by 90", "S", {"0", "0", "1", "0", "90"}, "Improper input"},
      {"shear by -270", "S", {"0", "0", "0", "1", "-270"}, "Improper input"},
      {"overflow", "Z", {"0", "0", "1e300"}, "*** overflow ***"},
  };
  for (const auto& c : cases) {
    const ProgramRun result = testing_support::runChecked(
        std::string("map_bad_") + c.name,
        item(5) + vertices({{"1e10", "1"}, {"3", "1"}}) + selection(c.code, "1", "B") + "{PgDn}" +
            parameters(c.parameters) + "{PgDn}{snap refused}{Enter}{snap again}");
    EXPECT_NE(result.row("refused", 19).find(c.message), std::string::npos)
        << c.name << "\n"
        << result.snap("refused");
    EXPECT_EQ(text(result, "again", 4), "Determine the parameters of the mappings.") << c.name;
    expectFiniteScreens(result);
  }
}

// A square under five chained mappings in four styles and colours: the
// picture, and the last image's vertices where their coordinates map.
TEST(MappingTopic, FiveMappingsDrawn) {
  const Points square = {{"1", "1"}, {"3", "1"}, {"3", "3"}, {"1", "3"}};
  const std::string steps = selection("V", "1", "R") + selection("D", "2", "G") +
                            selection("G", "3", "S") + selection("Z", "4", "G") +
                            selection("S", "1", "B") + "{PgDn}" +
                            parameters({"2", "1", "0", "0", "45", "0", "0", "0", "1", "0", "0",
                                        "0.5", "0", "-4", "1", "-4", "20"}) +
                            "{PgDn}";
  const ProgramRun result =
      testing_support::runChecked("map_five", item(5) + vertices(square) + steps + "{snap plot}");
  testing_support::expectGoldenPicture(
      readPng(result.png("plot").string()),
      std::string(KALMIRO_SOURCE_DIR) + "/tests/geometry/golden/mappings_five.png");
  // Five legends do not fit with blank rows between them: packed, the last
  // one still shows, above the key bar.
  EXPECT_EQ(text(result, "plot", 5), "A(1/1) B(3/1) C(3/3) D(1/3)");
  EXPECT_EQ(text(result, "plot", 6), "translation by  dx=2 and dy=1");
  EXPECT_EQ(text(result, "plot", 18), "shear axe P(0/-4)-Q(1/-4) and");
  EXPECT_EQ(text(result, "plot", 19), "α=20°");
  EXPECT_NE(text(result, "plot", 20).find("A("), std::string::npos) << result.snap("plot");

  std::vector<Point> image = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
  const std::pair<char, MappingParameters> chain[] = {
      {'V', {2, 1, 0, 0, 0}},   {'D', {0, 0, 45, 0, 0}},   {'G', {0, 0, 0, 1, 0}},
      {'Z', {0, 0, 0.5, 0, 0}}, {'S', {0, -4, 1, -4, 20}},
  };
  for (const auto& [code, p] : chain)
    for (Point& v : image) v = abbild(v, code, p);
  testing_support::ProgramSession session("map_pixels");
  session.run(vertices(square) + steps, [](TopicContext& c) { c.module<PlaneTopics>().abb(c); });
  // The last row is blue: colour 2 * 3 + 7.
  expectVerticesDrawn(session.display().graphics(), image, 13);
}

// The mappings show themselves: a reflection's axis (here y = x + 1, red)
// and a shear's axis as lines from edge to edge of the canvas, a rotation's
// centre (blue) as a disc, each in its image's colour; an axis far from
// the figure (y = -6, black) is brought into the window.
TEST(MappingTopic, AxesAndCentresAreDrawn) {
  const Points square = {{"1", "1"}, {"3", "1"}, {"3", "3"}, {"1", "3"}};
  const std::string steps =
      selection("G", "1", "R") + selection("D", "1", "B") + selection("S", "1", "S") + "{PgDn}" +
      parameters({"0", "1", "1", "2", "2", "-1", "90", "0", "-6", "1", "-6", "10"}) + "{PgDn}";
  testing_support::ProgramSession session("map_marks");
  session.run(vertices(square) + steps, [](TopicContext& c) { c.module<PlaneTopics>().abb(c); });
  Graphics& graphics = session.display().graphics();
  graphics.selectWindow(kCanvasWindow);
  const WorldWindow w = graphics.world();
  const ScreenRect canvas = graphics.screenRect();
  struct Axis {
    double slope, intercept;
    int colour;
  };
  for (const Axis& axis : {Axis{1, 1, 9}, Axis{0, -6, 15}}) {
    // Sample the axis across the canvas: the dash-dot line leaves gaps, but
    // most samples and both ends lie on it.
    int hits = 0, samples = 0;
    Pixel first{1 << 30, 0}, last{-1, 0};
    for (double x = w.x1; x <= w.x2; x += (w.x2 - w.x1) / 200) {
      const double y = axis.slope * x + axis.intercept;
      if (y < w.y1 || y > w.y2) continue;
      const Pixel p = canvasPixel(graphics, {x, y});
      ++samples;
      if (!colourNear(graphics, p, axis.colour, 1)) continue;
      ++hits;
      if (p.x < first.x) first = p;
      if (p.x > last.x) last = p;
    }
    EXPECT_GT(samples, 50) << axis.intercept;
    EXPECT_GT(hits * 10, samples * 6) << axis.intercept << ": " << hits << " of " << samples;
    EXPECT_LE(std::min(first.x - canvas.x,
                       std::min(first.y - canvas.y, canvas.y + canvas.height - 1 - first.y)),
              8)
        << axis.intercept;
    EXPECT_LE(std::min(canvas.x + canvas.width - 1 - last.x,
                       std::min(last.y - canvas.y, canvas.y + canvas.height - 1 - last.y)),
              8)
        << axis.intercept;
  }
  const Pixel centre = canvasPixel(graphics, {2, -1});
  for (const auto& [dx, dy] : {std::pair{0, 0}, {2, 0}, {-2, 0}, {0, 2}, {0, -2}})
    EXPECT_EQ(graphics.framebuffer().at(centre.x + dx, centre.y + dy), 13) << dx << ", " << dy;
}

TEST(CoordinateSystemTopic, ConvertsFromEachSystem) {
  const struct {
    const char* name;
    const char* switchKeys;  // to the system's mask
    std::vector<std::string> values;
    std::vector<std::string> column15, column38, column61;
  } cases[] = {
      {"x = 0, y = -2",
       "",
       {"0", "-2", "0"},
       {"0", "-2", "0"},
       {"2", "270°", "90°"},
       {"2", "270°", "0"}},
      {"origin", "", {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0°", "0°"}, {"0", "0°", "0"}},
      {"below the xy-plane",
       "",
       {"0", "3", "-3"},
       {"0", "3", "-3"},
       {"4.24264069", "90°", "135°"},
       {"3", "90°", "-3"}},
      // Theta from the z-axis in the polar mask too.
      {"polar",
       "{Right}",
       {"2", "30", "60"},
       {"1.5", "0.8660254", "1"},
       {"2", "30°", "60°"},
       {"1.73205081", "30°", "1"}},
      {"cylindrical",
       "{Left}",
       {"1", "90", "-1"},
       {"0", "1", "-1"},
       {"1.41421356", "90°", "135°"},
       {"1", "90°", "-1"}},
      // The cylindrical phi is shown as entered in the polar column too.
      {"cylindrical phi",
       "{Left}",
       {"2", "-90", "0"},
       {"0", "-2", "0"},
       {"2", "-90°", "90°"},
       {"2", "-90°", "0"}},
  };
  for (const auto& c : cases) {
    std::string keys = item(6) + c.switchKeys;
    for (const std::string& v : c.values) keys += fieldKeys(v, 10);
    const ProgramRun result =
        testing_support::runChecked(std::string("ko_") + c.name, keys + "{PgDn}{snap result}");
    const std::vector<std::string>* columns[] = {&c.column15, &c.column38, &c.column61};
    const int starts[] = {15, 38, 61};
    for (int s = 0; s < 3; ++s)
      for (int line = 0; line < 3; ++line) {
        const std::string row = result.row("result", 10 + 2 * line);
        const std::string value = testing_support::fromColumn(row, starts[s]);
        EXPECT_EQ(trimmed(value.substr(0, value.find("  "))), (*columns[s])[line])
            << c.name << " column " << starts[s] << " row " << 10 + 2 * line << "\n"
            << result.snap("result");
      }
  }
}

TEST(CoordinateSystemTopic, ArrowsSwitchTheMaskWithoutResults) {
  const ProgramRun result = testing_support::runChecked(
      "ko_switch", item(6) + fieldKeys("3", 10) + "{Right}{snap polar}{Left}{Left}{snap cylinder}" +
                       "{Right}{snap cartesian}");
  // The switched-to mask shows its own fields; the other columns are blank.
  const struct {
    const char* snap;
    int column;
  } masks[] = {{"polar", 38}, {"cylinder", 61}, {"cartesian", 15}};
  for (const auto& m : masks)
    for (int column : {15, 38, 61}) {
      const std::string value =
          testing_support::fromColumn(result.row(m.snap, 10), column).substr(0, 10);
      EXPECT_EQ(trimmed(value).empty(), column != m.column) << m.snap << " " << column << "\n"
                                                            << result.snap(m.snap);
    }
  // The cartesian mask keeps what was typed before switching.
  EXPECT_EQ(trimmed(testing_support::fromColumn(result.row("cartesian", 10), 15).substr(0, 10)),
            "3");
  EXPECT_NE(result.row("polar", 15).find("(Theta from z-axis)"), std::string::npos);
}

TEST(CoordinateSystemTopic, HugeCoordinatesReportTheOverflow) {
  const ProgramRun result = testing_support::runChecked(
      "ko_huge", item(6) + fieldKeys("1.7e308", 10) + fieldKeys("1.7e308", 10) + "{PgDn}" +
                     "{snap overflow}{Enter}{snap again}");
  EXPECT_NE(result.row("overflow", 18).find("*** overflow ***"), std::string::npos)
      << result.snap("overflow");
  EXPECT_EQ(trimmed(testing_support::fromColumn(result.row("again", 10), 38).substr(0, 10)), "");
  expectFiniteScreens(result);
}

}  // namespace
}  // namespace kalmiro

// The plane geometry library: the polygon length rule, area, perimeter and
// centroids, crossing edges, the selection-row codes, the six mappings with
// their vertical and degenerate axes, and the coordinate conversions.
#include "geometry/plane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "data/messages.h"
#include "tests/support/expect_error.h"

namespace kalmiro {
namespace {

using Polygon = std::vector<Point>;

// polygonLength counts up to the last vertex that is not (0, 0). Only trailing origins are
// dropped, so a list of nothing but origins gives 0.
TEST(PolygonLength, EndsAtTheLastVertexThatIsNotTheOrigin) {
  const struct {
    Polygon points;
    int n;
  } cases[] = {
      {{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {0, 0}}, 4},
      // Origins before the last vertex stay; one at the end is dropped.
      {{{4, 0}, {0, 0}, {0, 4}, {0, 0}}, 3},
      {{{0, 0}, {0, 0}}, 0},
      {{{0, 1}}, 1},
      {{}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(polygonLength(c.points), c.n) << c.points.size();
}

// twiceArea is signed, negative for clockwise order. A polygon without area has no areaCentroid,
// while the vertex mean is always given.
TEST(Quer, AreaPerimeterAndBothCentroids) {
  const struct {
    const char* name;
    Polygon p;
    double twiceArea, perimeter, cvx, cvy;
    bool centroid;
    double cax, cay;
  } cases[] = {
      {"square", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 32, 16, 2, 2, true, 2, 2},
      {"square clockwise", {{0, 0}, {0, 4}, {4, 4}, {4, 0}}, -32, 16, 2, 2, true, 2, 2},
      {"triangle",
       {{4, 0}, {4, 4}, {0, 4}},
       16,
       8 + std::sqrt(32.0),
       8 / 3.0,
       8 / 3.0,
       true,
       8 / 3.0,
       8 / 3.0},
      // The vertex mean and the area centroid differ for an L shape.
      {"L shape",
       {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
       6,
       8,
       1,
       1,
       true,
       5 / 6.0,
       5 / 6.0},
      {"collinear", {{1, 1}, {2, 2}, {3, 3}}, 0, 4 * std::sqrt(2.0), 2, 2, false, 0, 0},
      // Collinear in decimals: the area is rounding noise, not a region.
      {"collinear decimals",
       {{0.1, 0.3}, {0.7, 0.9}, {0.3, 0.5}},
       0,
       2 * std::sqrt(0.72),
       1.1 / 3,
       1.7 / 3,
       false,
       0,
       0},
      {"repeated vertex",
       {{0, 0}, {4, 0}, {4, 0}, {4, 4}},
       16,
       8 + std::sqrt(32.0),
       3,
       1,
       true,
       8 / 3.0,
       4 / 3.0},
  };
  for (const auto& c : cases) {
    const PolygonMeasures m = quer(c.p);
    EXPECT_NEAR(m.twiceArea, c.twiceArea, 1e-12) << c.name;
    EXPECT_NEAR(m.perimeter, c.perimeter, 1e-12) << c.name;
    EXPECT_NEAR(m.vertexMean.x, c.cvx, 1e-12) << c.name;
    EXPECT_NEAR(m.vertexMean.y, c.cvy, 1e-12) << c.name;
    // ASSERT ends this check before areaCentroid is dereferenced when it is absent.
    ASSERT_EQ(m.areaCentroid.has_value(), c.centroid) << c.name;
    if (c.centroid) {
      EXPECT_NEAR(m.areaCentroid->x, c.cax, 1e-12) << c.name;
      EXPECT_NEAR(m.areaCentroid->y, c.cay, 1e-12) << c.name;
    }
  }
}

TEST(Quer, CoordinatesBeyondTheArithmeticOverflow) {
  // Products of coordinates near 1e200 overflow a double, and quer reports this as the kOverflow
  // error with its message text.
  EXPECT_ERROR(quer(Polygon{{1e200, 0}, {0, 1e200}, {-1e200, 0}}), static_cast<int>(Msg::kOverflow),
               messageText(Msg::kOverflow));
}

// Only proper crossings count: touching at a vertex, repeated vertices and collinear edges do not.
TEST(SelfIntersecting, OnlyProperCrossingsCount) {
  const struct {
    const char* name;
    Polygon p;
    bool crossing;
  } cases[] = {
      {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, true},
      {"pentagram", {{0, 3}, {2, -3}, {-3, 1}, {3, 1}, {-2, -3}}, true},
      {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, false},
      {"concave", {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}}, false},
      {"collinear", {{1, 1}, {2, 2}, {3, 3}, {4, 4}}, false},
      {"repeated vertex", {{0, 0}, {2, 0}, {2, 0}, {2, 2}}, false},
      // Two loops that touch at a vertex do not cross.
      {"touching", {{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}, {1, 1}}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(selfIntersecting(c.p), c.crossing) << c.name;
}

// Single letters V, G, P, D, Z, S give codes 2 to 7, and case does not matter ("g" gives 3).
// Digits 1 to 4 give a style, and the letters g, S, R and B also give a colour. Empty or blank
// text gives 0 everywhere, while other text gives code 0 and -1 for style and colour.
TEST(SelectionRows, CodeIndexStyleAndColour) {
  const struct {
    const char* text;
    int code, style, colour;
  } cases[] = {
      {"", 0, 0, 0},    {" ", 0, 0, 0},   {"V", 2, -1, -1}, {"g", 3, -1, 2},
      {"P", 4, -1, -1}, {"D", 5, -1, -1}, {"Z", 6, -1, -1}, {"S", 7, -1, 4},
      {"X", 0, -1, -1}, {"0", 0, -1, -1}, {"1", 0, 1, -1},  {"4", 0, 4, -1},
      {"5", 0, -1, -1}, {"R", 0, -1, 1},  {"B", 0, -1, 3},  {"VG", 0, -1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(codeIndex(c.text), c.code) << '"' << c.text << '"';
    EXPECT_EQ(imageStyle(c.text), c.style) << '"' << c.text << '"';
    EXPECT_EQ(imageColour(c.text), c.colour) << '"' << c.text << '"';
  }
}

// Worked example for the point symmetry about (1, 1): (3, 0) maps to (2·1 − 3, 2·1 − 0) = (−1, 2).
// For the rotation by 90 about (1, 0): (2, 0) is one unit right of the centre and lands one unit
// above it, at (1, 1).
TEST(Abbild, TheSixMappings) {
  const struct {
    const char* name;
    char code;
    MappingParameters p;
    Point in, out;
  } cases[] = {
      {"translation", 'V', {1, -2, 0, 0, 0}, {3, 4}, {4, 2}},
      {"axis y = x", 'G', {0, 0, 1, 1, 0}, {3, 1}, {1, 3}},
      {"axis y = 1", 'G', {0, 1, 5, 1, 0}, {2, 4}, {2, -2}},
      // A vertical axis through P and Q, and P = Q: the line x = p1.
      {"vertical axis", 'G', {2, 0, 2, 5, 0}, {5, 3}, {-1, 3}},
      {"P = Q", 'G', {2, 7, 2, 7, 0}, {5, 3}, {-1, 3}},
      {"point symmetry", 'P', {1, 1, 0, 0, 0}, {3, 0}, {-1, 2}},
      {"rotation 90", 'D', {1, 0, 90, 0, 0}, {2, 0}, {1, 1}},
      {"rotation -180", 'D', {0, 0, -180, 0, 0}, {2, 3}, {-2, -3}},
      {"stretch", 'Z', {1, 1, 3, 0, 0}, {2, 2}, {4, 4}},
      {"stretch negative", 'Z', {0, 0, -0.5, 0, 0}, {2, 4}, {-1, -2}},
      // Shear along the x-axis by 45 degrees: x moves by the distance y.
      {"shear x-axis", 'S', {0, 0, 1, 0, 45}, {1, 2}, {-1, 2}},
      {"shear vertical axis", 'S', {0, 0, 0, 1, 45}, {2, 1}, {2, 3}},
      {"shear by 90", 'S', {0, 0, 1, 0, 90}, {1, 2}, {1, 2}},
      {"unknown code", 'Q', {5, 5, 5, 5, 5}, {1, 2}, {1, 2}},
  };
  for (const auto& c : cases) {
    const Point q = abbild(c.in, c.code, c.p);
    EXPECT_NEAR(q.x, c.out.x, 1e-12) << c.name;
    EXPECT_NEAR(q.y, c.out.y, 1e-12) << c.name;
  }
}

TEST(Abbild, SteepAxesGiveFiniteImages) {
  // A slope whose square overflows acts as the vertical axis.
  for (char code : {'G', 'S'}) {
    // An x difference of 1e-200 gives a slope of 1e200, whose square overflows. The G mapping
    // still reflects in the line x = 0, so (5, 3) goes to (−5, 3).
    const Point q = abbild({5, 3}, code, {0, 0, 1e-200, 1, 30});
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y)) << code;
    if (code == 'G') {
      EXPECT_NEAR(q.x, -5, 1e-12);
      EXPECT_NEAR(q.y, 3, 1e-12);
    }
  }
}

// Degenerate means the mapping cannot be undone: a stretch by 0, or a shear by 90 or −270 degrees.
// Lower-case codes count too.
TEST(DegenerateMapping, StretchByZeroAndShearByNinety) {
  EXPECT_TRUE(degenerateMapping('Z', {1, 1, 0, 0, 0}));
  EXPECT_TRUE(degenerateMapping('s', {0, 0, 1, 0, 90}));
  EXPECT_TRUE(degenerateMapping('S', {0, 0, 1, 0, -270}));
  EXPECT_FALSE(degenerateMapping('S', {0, 0, 1, 0, 180}));
  EXPECT_FALSE(degenerateMapping('Z', {1, 1, -1, 0, 0}));
  // P = Q is a vertical axis, not a degenerate one.
  EXPECT_FALSE(degenerateMapping('G', {0, 0, 0, 0, 0}));
}

// phi is measured in [0, 360) in the x-y plane, and theta from the +z axis in [0, 180]. For
// example, (0, −2, 0) gives r = 2, phi = 270, theta = 90. The origin gives all zeros, including
// with −0.0.
TEST(Kart2pol, AnglesOfTheAxesAndQuadrants) {
  const struct {
    double x, y, z, r, phi, theta;
  } cases[] = {
      {0, -2, 0, 2, 270, 90},
      {0, 0, 0, 0, 0, 0},
      {0, 0, -0.0, 0, 0, 0},
      {0, 0, 3, 3, 0, 0},
      {0, 0, -3, 3, 0, 180},
      {-1, 0, 0, 1, 180, 90},
      {-1, -0.0, 0, 1, 180, 90},
      {1, -1, 0, std::sqrt(2.0), 315, 90},
      {-1, 1, -std::sqrt(2.0), 2, 135, 135},
      {1, 1, std::sqrt(2.0), 2, 45, 45},
      {1e300, 1e300, 1e300, std::sqrt(3.0) * 1e300, 45, 54.735610317245346},
  };
  for (const auto& c : cases) {
    const Spherical s = kart2pol(c.x, c.y, c.z);
    EXPECT_NEAR(s.r, c.r, 1e-12 * std::max(1.0, c.r)) << c.x << " " << c.y << " " << c.z;
    EXPECT_NEAR(s.phi, c.phi, 1e-12) << c.x << " " << c.y << " " << c.z;
    EXPECT_NEAR(s.theta, c.theta, 1e-12) << c.x << " " << c.y << " " << c.z;
  }
}

TEST(CoordinateConversions, ThetaFromTheZAxisInBothDirections) {
  // x = 2·sin 60°·cos 30° = 2·(√3/2)·(√3/2) = 1.5, y = 2·sin 60°·sin 30° = √3/2, and z = 2·cos 60°
  // = 1.
  const Cartesian c = fromSpherical(2, 30, 60);
  EXPECT_NEAR(c.x, 1.5, 1e-15);
  EXPECT_NEAR(c.y, std::sqrt(3.0) / 2, 1e-15);
  EXPECT_NEAR(c.z, 1, 1e-15);
  const Spherical back = kart2pol(c.x, c.y, c.z);
  EXPECT_NEAR(back.r, 2, 1e-15);
  EXPECT_NEAR(back.phi, 30, 1e-12);
  EXPECT_NEAR(back.theta, 60, 1e-12);
  // Multiples of 90 degrees give exact zeros.
  const Cartesian pole = fromSpherical(5, 0, 180);
  EXPECT_EQ(pole.x, 0);
  EXPECT_EQ(pole.z, -5);
  const Cartesian cylinder = fromCylindrical(2, 90, -1);
  EXPECT_EQ(cylinder.x, 0);
  EXPECT_EQ(cylinder.y, 2);
  EXPECT_EQ(cylinder.z, -1);
}

}  // namespace
}  // namespace kalmiro

// The plane geometry library against one Python process: area, perimeter
// and centroids of 300 random simple polygons and the crossing test of 200
// random polygons against Shapely; chains of random mappings against NumPy
// affine matrices built from the axis direction; coordinate conversions
// against NumPy's formulas, and their round trips.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/plane.h"
#include "tests/support/python_reference.h"

namespace kalmiro {
namespace {

using testing_support::exactText;
using testing_support::PythonRun;
using Polygon = std::vector<Point>;
using Words = std::vector<std::string>;

// One step of a mapping chain: a code letter from "VGPDZS" and its parameters, handed unchanged to
// abbild and written in full with exactText for the Python side.
struct Mapping {
  char code;
  MappingParameters p;
};
// The chain is applied in order to every vertex of the polygon. The reference line for the case
// then lists the image vertices as x, y pairs from word 2 on.
struct MappingCase {
  Polygon polygon;
  std::vector<Mapping> chain;
};

// Star-shaped about a random centre inside, each vertex in its own sector,
// so simple; every other one clockwise.
std::vector<Polygon> simplePolygons(std::mt19937& random) {
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<Polygon> polygons;
  for (int i = 0; i < 300; ++i) {
    // Between 3 and 14 vertices, since random() % 12 ranges over 0..11.
    const int n = 3 + static_cast<int>(random() % 12);
    const double cx = 20 * unit(random) - 10, cy = 20 * unit(random) - 10;
    const double sector = 2 * std::numbers::pi / n;
    Polygon p;
    for (int k = 0; k < n; ++k) {
      // Vertex k takes an angle in the first 90% of sector k, so the angles rise strictly around
      // the centre. With a positive radius from 0.5 to 10, the polygon is star-shaped about (cx,
      // cy) and so has no crossing edges.
      const double a = sector * (k + 0.9 * unit(random));
      const double r = 0.5 + 9.5 * unit(random);
      p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    // Odd i are reversed, so exactly 150 of the 300 polygons run clockwise. The test later counts
    // negative twiceArea against that 150.
    if (i % 2) std::reverse(p.begin(), p.end());
    polygons.push_back(p);
  }
  return polygons;
}

// 200 polygons of 4 to 14 unordered random vertices in [-10, 10]², so some have crossing edges and
// some do not. The test only requires both kinds to occur.
std::vector<Polygon> anyPolygons(std::mt19937& random) {
  std::uniform_real_distribution<double> coordinate(-10, 10);
  std::vector<Polygon> polygons;
  for (int i = 0; i < 200; ++i) {
    Polygon p(4 + random() % 11);
    for (Point& v : p) v = {coordinate(random), coordinate(random)};
    polygons.push_back(p);
  }
  return polygons;
}

// 300 cases, each a polygon of 1 to 14 random vertices and a chain of 1 to 5 mappings.
std::vector<MappingCase> mappingCases(std::mt19937& random) {
  std::uniform_real_distribution<double> coordinate(-10, 10);
  std::vector<MappingCase> cases;
  const std::string codes = "VGPDZS";
  for (int i = 0; i < 300; ++i) {
    MappingCase c;
    c.polygon.resize(1 + random() % 14);
    for (Point& v : c.polygon) v = {coordinate(random), coordinate(random)};
    const int k = 1 + static_cast<int>(random() % 5);
    for (int j = 0; j < k; ++j) {
      // Each code in turn first, so every code appears alone too.
      Mapping m{codes[(i + j * (random() % 6)) % 6], {}};
      // Each parameter becomes a multiple of 0.01 in [-10, 10].
      for (double& p : m.p) p = std::round(coordinate(random) * 100) / 100;
      // Axes through P = Q, and vertical ones.
      if (i % 7 == 0) m.p[2] = m.p[0], m.p[3] = m.p[1];
      if (i % 11 == 0) m.p[2] = m.p[0];
      // A stretch factor of 0 is degenerate (see DegenerateMapping in plane_test), so it is
      // replaced by 1.5.
      if (m.code == 'Z' && m.p[2] == 0) m.p[2] = 1.5;
      // Shear angles up to 75 degrees.
      if (m.code == 'S') m.p[4] = std::fmod(m.p[4] * 9, 75);
      // Rotation angles become multiples of 0.36 within ±360 degrees.
      if (m.code == 'D') m.p[2] *= 36;
      c.chain.push_back(m);
    }
    cases.push_back(c);
  }
  return cases;
}

// Writes the vertex count, then every coordinate with exactText, so the script reads the same
// doubles the C++ side uses. The leading space separates the count from the id.
void writePolygon(std::ostringstream& out, const Polygon& p) {
  out << " " << p.size();
  for (const Point& v : p) out << " " << exactText(v.x) << " " << exactText(v.y);
}

// A missing word yields NaN instead of throwing. NaN then fails every near() comparison, so a
// short answer line shows up as a failed check.
double number(const Words& w, size_t i) {
  return i < w.size() ? std::stod(w[i]) : std::nan("");
}

// The tolerance is 1e-9 absolute while |scale| ≤ 1, and relative above that. For example, scale
// 1000 allows 1e-6, so 1000.0000005 matches 1000.
bool near(double ours, double theirs, double scale) {
  return std::fabs(ours - theirs) <= 1e-9 * std::max(1.0, std::fabs(scale));
}

// Angles in degrees compared on the circle.
bool nearAngle(double ours, double theirs) {
  // remainder by 360 maps the difference into [-180, 180]. So 360 - 1e-12 against 0 differs by
  // only 1e-12.
  const double d = std::fabs(std::remainder(ours - theirs, 360.0));
  return d <= 1e-9;
}

TEST(PlaneReference, PolygonsMappingsAndCoordinatesAgreeWithShapelyAndNumPy) {
  // The fixed seed keeps every run's cases, and so the answer lines, the same. The three
  // generators share this engine, so their call order fixes their contents.
  std::mt19937 random(20);
  const std::vector<Polygon> simple = simplePolygons(random);
  const std::vector<Polygon> any = anyPolygons(random);
  const std::vector<MappingCase> mappings = mappingCases(random);
  std::vector<Cartesian> points;
  std::uniform_real_distribution<double> coordinate(-100, 100);
  // 200 random points, plus six on the axes and coordinate planes where the angle formulas have
  // special cases.
  for (int i = 0; i < 200; ++i)
    points.push_back({coordinate(random), coordinate(random), coordinate(random)});
  // Points on the axes and planes.
  for (Cartesian c : {Cartesian{0, -2, 0}, Cartesian{0, 0, 5}, Cartesian{0, 0, -5},
                      Cartesian{-3, 0, 0}, Cartesian{3, 4, 0}, Cartesian{0, 7, -7}})
    points.push_back(c);

  // Each line is a tag letter, a running id and the data. Ids count every line, so id ends as the
  // number of answer lines expected.
  std::ostringstream cases;
  int id = 0;
  for (const Polygon& p : simple) cases << "Q " << id++, writePolygon(cases, p), cases << "\n";
  for (const Polygon& p : any) cases << "X " << id++, writePolygon(cases, p), cases << "\n";
  for (const MappingCase& c : mappings) {
    cases << "M " << id++;
    writePolygon(cases, c.polygon);
    cases << " " << c.chain.size();
    for (const Mapping& m : c.chain) {
      cases << " " << m.code;
      for (double p : m.p) cases << " " << exactText(p);
    }
    cases << "\n";
  }
  for (const Cartesian& c : points)
    cases << "C " << id++ << " " << exactText(c.x) << " " << exactText(c.y) << " " << exactText(c.z)
          << "\n";
  // Each point is sent a second time as our own spherical result, for the script to turn back into
  // cartesian values and a cylinder radius.
  for (const Cartesian& c : points) {
    const Spherical s = kart2pol(c.x, c.y, c.z);
    cases << "S " << id++ << " " << exactText(s.r) << " " << exactText(s.phi) << " "
          << exactText(s.theta) << "\n";
  }

  const testing_support::ReferenceAnswers answers = testing_support::answerCases(
      "plane_reference", "tests/geometry/plane_reference.py", cases.str(), "numpy, shapely");
  // Without a Python that has NumPy and Shapely the comparison is skipped rather than failed.
  if (answers.run == PythonRun::kNoPython) GTEST_SKIP() << "no Python with NumPy and Shapely";
  ASSERT_EQ(answers.run, PythonRun::kDone);
  ASSERT_EQ(answers.lines.size(), static_cast<size_t>(id));

  // line walks the answers in the order the cases were written: simple polygons, any polygons,
  // mappings, C points, S points. Word 0 is the case id, and reference values start at word 2.
  size_t line = 0;
  int clockwise = 0;
  for (const Polygon& p : simple) {
    const Words& w = answers.lines[line++];
    const PolygonMeasures m = quer(p);
    // Star-shaped polygons have nonzero area, so an area centroid must exist.
    ASSERT_TRUE(m.areaCentroid) << w[0];
    const double ours[] = {m.twiceArea,    m.perimeter,       m.vertexMean.x,
                           m.vertexMean.y, m.areaCentroid->x, m.areaCentroid->y};
    // Words 2 to 7 hold twice the area, the perimeter and both centroids. Each is compared
    // relative to its own reference value.
    for (size_t k = 0; k < 6; ++k)
      EXPECT_TRUE(near(ours[k], number(w, 2 + k), number(w, 2 + k)))
          << "polygon " << w[0] << " value " << k << ": " << ours[k] << " vs " << w[2 + k];
    EXPECT_EQ(w.at(8), "1") << "polygon " << w[0] << " is not simple";
    clockwise += m.twiceArea < 0;
    EXPECT_FALSE(selfIntersecting(p)) << "polygon " << w[0];
  }
  // The 150 clockwise polygons are exactly the reversed odd-indexed ones.
  EXPECT_EQ(clockwise, 150);

  int crossing = 0;
  for (const Polygon& p : any) {
    const Words& w = answers.lines[line++];
    EXPECT_EQ(selfIntersecting(p), w.at(2) == "1") << "polygon " << w[0];
    crossing += selfIntersecting(p);
  }
  // Both kinds occur among the random polygons.
  EXPECT_GT(crossing, 20);
  EXPECT_LT(crossing, 200);

  for (const MappingCase& c : mappings) {
    const Words& w = answers.lines[line++];
    // The whole chain is applied to a copy, vertex by vertex, in chain order.
    Polygon image = c.polygon;
    for (const Mapping& m : c.chain)
      for (Point& v : image) v = abbild(v, m.code, m.p);
    std::string chain;
    for (const Mapping& m : c.chain) chain += m.code;
    for (size_t v = 0; v < image.size(); ++v) {
      // Vertex v's reference coordinates are at words 2 + 2v and 3 + 2v.
      const double x = number(w, 2 + 2 * v), y = number(w, 3 + 2 * v);
      EXPECT_TRUE(near(image[v].x, x, x) && near(image[v].y, y, y))
          << "mappings " << w[0] << " " << chain << " vertex " << v << ": (" << image[v].x << "/"
          << image[v].y << ") vs (" << x << "/" << y << ")";
    }
  }

  for (const Cartesian& c : points) {
    const Words& w = answers.lines[line++];
    const Spherical s = kart2pol(c.x, c.y, c.z);
    // r is checked relative to itself and phi on the circle. theta uses scale 1, so its tolerance
    // is an absolute 1e-9.
    EXPECT_TRUE(near(s.r, number(w, 2), s.r)) << w[0];
    EXPECT_TRUE(nearAngle(s.phi, number(w, 3))) << w[0] << " " << s.phi << " " << w[3];
    EXPECT_TRUE(near(s.theta, number(w, 4), 1)) << w[0] << " " << s.theta << " " << w[4];
    EXPECT_TRUE(s.phi >= 0 && s.phi < 360 && s.theta >= 0 && s.theta <= 180) << w[0];
    // Back to cartesian through both other systems.
    const Cartesian back = fromSpherical(s.r, s.phi, s.theta);
    // The cylinder radius is hypot(x, y), with the same phi and the original z.
    const Cartesian cylinder = fromCylindrical(std::hypot(c.x, c.y), s.phi, c.z);
    for (const Cartesian& b : {back, cylinder})
      EXPECT_TRUE(near(b.x, c.x, s.r) && near(b.y, c.y, s.r) && near(b.z, c.z, s.r))
          << w[0] << ": (" << b.x << ", " << b.y << ", " << b.z << ")";
  }
  for (const Cartesian& c : points) {
    const Words& w = answers.lines[line++];
    const Spherical s = kart2pol(c.x, c.y, c.z);
    const Cartesian ours = fromSpherical(s.r, s.phi, s.theta);
    // rho = r·sin(theta) is the cylinder radius implied by the spherical values. It is compared
    // with the fourth reference value.
    const double rho = s.r * sinDegrees(s.theta);
    const double mine[] = {ours.x, ours.y, ours.z, rho};
    for (size_t k = 0; k < 4; ++k)
      EXPECT_TRUE(near(mine[k], number(w, 2 + k), s.r)) << w[0] << " value " << k;
  }
}

// Polygons mirrored about an axis (a y-monotone chain and its mirror image,
// shifted along the axis), at sizes from hundredths to millions: where the
// exact centroid has a coordinate 0, ours is exactly 0 (the screen shows 0,
// no residue such as 4e-17); the others agree to 1e-9 of the figure's size.
TEST(PlaneReference, CentroidsOnAnAxisAreExactlyZero) {
  std::mt19937 random(44);
  // A random multiple of 0.01 in [0.01, high]. For example, high = 20 gives random() % 2000 + 1 in
  // 1..2000, which is 0.01..20.00.
  auto hundredths = [&](int high) {
    return static_cast<double>(1 + static_cast<int>(random() % (100 * high))) / 100;
  };
  std::vector<Polygon> polygons;
  for (double scale : {1.0, 1e3, 1e6}) {
    for (int k = 0; k < 20; ++k) {
      const int half = 2 + static_cast<int>(random() % 6);
      std::vector<double> heights;
      while (static_cast<int>(heights.size()) < half) {
        // Heights lie in [-19.99, 20] times scale. Duplicates are rejected so the chain never
        // repeats a height.
        const double y = (hundredths(40) - 20) * scale;
        if (std::find(heights.begin(), heights.end(), y) == heights.end()) heights.push_back(y);
      }
      // Sorted downwards, the right chain (positive x) runs top to bottom. The mirrored left chain
      // below then runs back up, closing a polygon symmetric about the y-axis.
      std::sort(heights.begin(), heights.end(), std::greater<>());
      Polygon p;
      for (double y : heights) p.push_back({hundredths(20) * scale, y});
      for (int i = half - 1; i >= 0; --i)
        p.push_back({-p[static_cast<size_t>(i)].x, heights[static_cast<size_t>(i)]});
      if (k % 2)
        for (Point& v : p) v = {v.y, v.x};  // mirrored about the x-axis
      // Rotating the start vertex checks that the exact zero does not depend on where the vertex
      // list begins.
      std::rotate(p.begin(), p.begin() + static_cast<long>(random() % p.size()), p.end());
      polygons.push_back(p);
    }
  }
  std::ostringstream cases;
  for (size_t i = 0; i < polygons.size(); ++i) {
    cases << "Z " << i;
    writePolygon(cases, polygons[i]);
    cases << "\n";
  }
  const testing_support::ReferenceAnswers answers = testing_support::answerCases(
      "plane_centroids", "tests/geometry/plane_reference.py", cases.str(), "numpy, shapely");
  if (answers.run == PythonRun::kNoPython) GTEST_SKIP() << "no Python with NumPy and Shapely";
  ASSERT_EQ(answers.run, PythonRun::kDone);
  ASSERT_EQ(answers.lines.size(), polygons.size());
  int zeros = 0;
  for (const Words& w : answers.lines) {
    // Answer lines are matched to polygons by the id in word 0.
    const Polygon& p = polygons.at(static_cast<size_t>(std::stoi(w[0])));
    const PolygonMeasures m = quer(p);
    ASSERT_TRUE(m.areaCentroid) << "polygon " << w[0];
    const double ours[] = {m.vertexMean.x, m.vertexMean.y, m.areaCentroid->x, m.areaCentroid->y};
    double size = 0;
    // The largest coordinate magnitude sets the tolerance for the nonzero coordinates.
    for (const Point& v : p) size = std::max({size, std::fabs(v.x), std::fabs(v.y)});
    for (size_t k = 0; k < 4; ++k) {
      const double exact = number(w, 2 + k);
      if (exact == 0) {
        ++zeros;
        // Where the reference is exactly 0, ours must equal 0 exactly, not just be near it.
        EXPECT_EQ(ours[k], 0.0) << "polygon " << w[0] << " coordinate " << k;
      } else {
        EXPECT_NEAR(ours[k], exact, 1e-9 * size) << "polygon " << w[0] << " coordinate " << k;
      }
    }
  }
  // Each of the 60 polygons has a symmetric axis, so its vertex mean and area centroid each give
  // at least one zero: at least 120 in all.
  EXPECT_GE(zeros, 120);
}

}  // namespace
}  // namespace kalmiro

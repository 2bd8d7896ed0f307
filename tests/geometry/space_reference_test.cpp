// The space geometry solvers against one Python process: 500 cases per
// solver, every other one of whole numbers (exact verdicts, exact integer
// normals and fraction texts from SymPy's Rational arithmetic), the others
// random doubles (NumPy). Whole-number cases include built degenerate ones:
// collinear and coplanar points, parallel, skew and intersecting lines,
// parallel planes, concentric, identical and touching spheres, tangent
// planes.

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/space.h"
#include "platform/error.h"
#include "platform/text_trim.h"
#include "tests/support/expect_error.h"
#include "tests/support/python_reference.h"

namespace kalmiro {
namespace {

using ::testing_support::errorOf;
using testing_support::exactText;
using testing_support::PythonRun;
using Words = std::vector<std::string>;

// A double as the shortest decimal text that reads back as it, the way a
// user types it ("8.8", not exactText's 17 digits).
std::string typedText(double v) {
  // std::to_chars with no format or precision writes the shortest text that reads back as exactly
  // v, so what the reference reads is the value the solver gets; 40 characters hold any double's
  // shortest form.
  char buffer[40];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
  return std::string(buffer, end);
}

// The number of cases for each of the six solvers, so one batch holds 3000 lines.
constexpr int kCases = 500;

// One input line: the letter picks the check (E plane through three points, K sphere through four,
// G two lines, X two planes, S two spheres, anything else plane and sphere); whole marks
// even-numbered cases built from integers; v holds all coordinates flat in the order the check
// reads them.
struct Case {
  char letter;
  bool whole;
  std::vector<double> v;
};

// A missing word or "-" gives NaN, and NaN fails both near and EXPECT_EQ, so an answer the
// reference leaves out can never pass by accident; std::stod throws on any other text that is not
// a number.
double number(const Words& w, size_t i) {
  return i < w.size() && w[i] != "-" ? std::stod(w[i]) : std::nan("");
}

// Absolute tolerance that widens with |scale| only above 1: tolerance 1e-9 with scale 10 allows
// 1e-8, with scale 0.5 still 1e-9.
bool near(double ours, double theirs, double tolerance, double scale = 1) {
  return std::fabs(ours - theirs) <= tolerance * std::max(1.0, std::fabs(scale));
}

// The solvers' normals and directions have arbitrary length, so they are compared as unit vectors;
// a zero vector gives NaN components, which fail every comparison.
Vec3 unitOf(const Vec3& v) {
  const double l = std::hypot(v.x, v.y, v.z);
  return {v.x / l, v.y / l, v.z / l};
}

// Compares x, y and z against words i, i+1 and i+2 of the answer.
bool nearVec(const Vec3& ours, const Words& w, size_t i, double tolerance, double scale = 1) {
  return near(ours.x, number(w, i), tolerance, scale) &&
         near(ours.y, number(w, i + 1), tolerance, scale) &&
         near(ours.z, number(w, i + 2), tolerance, scale);
}

// Only for failure messages.
std::string text(const Vec3& v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

// Seeded with a fixed value, so every run builds the same cases; each draw shifts all later
// values, so adding or reordering draws changes every case after it.
class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}
  // Both bounds are inclusive.
  double whole(int from, int to) {
    return static_cast<double>(std::uniform_int_distribution<int>(from, to)(random_));
  }
  double real(double from, double to) {
    return std::uniform_real_distribution<double>(from, to)(random_);
  }
  Vec3 wholeVec(int from, int to) { return {whole(from, to), whole(from, to), whole(from, to)}; }
  Vec3 realVec(double from, double to) { return {real(from, to), real(from, to), real(from, to)}; }
  // One case in `every`.
  bool oneIn(int every) { return std::uniform_int_distribution<int>(1, every)(random_) == 1; }

 private:
  std::mt19937 random_;
};

// a + k·u; called with a = (0,0,0) it just scales u.
Vec3 plus(const Vec3& a, double k, const Vec3& u) {
  return {a.x + k * u.x, a.y + k * u.y, a.z + k * u.z};
}
Vec3 minus(const Vec3& a, const Vec3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// Appends p as three consecutive entries of v.
void add(std::vector<double>& v, const Vec3& p) {
  v.insert(v.end(), {p.x, p.y, p.z});
}

// Six blocks of kCases in the order E, K, G, X, S, P; a case's batch index is block·500 + i, and
// within each block even i are whole-number cases.
std::vector<Case> makeCases() {
  Generator g(21);
  std::vector<Case> cases;
  for (int i = 0; i < kCases; ++i) {
    const bool whole = i % 2 == 0;
    Case c{'E', whole, {}};
    if (whole) {
      const Vec3 a = g.wholeVec(-9, 9), b = g.wholeVec(-9, 9);
      // One time in four the third point is a + t(b − a) with t in −2..2, so the three points are
      // collinear; t = 0 or 1 even repeats a or b.
      const Vec3 third = g.oneIn(4) ? plus(a, g.whole(-2, 2), minus(b, a)) : g.wholeVec(-9, 9);
      add(c.v, a), add(c.v, b), add(c.v, third);
    } else {
      for (int k = 0; k < 3; ++k) add(c.v, g.realVec(-10, 10));
    }
    cases.push_back(c);
  }
  for (int i = 0; i < kCases; ++i) {
    const bool whole = i % 2 == 0;
    Case c{'K', whole, {}};
    if (whole) {
      const Vec3 a = g.wholeVec(-6, 6), b = g.wholeVec(-6, 6), p = g.wholeVec(-6, 6);
      Vec3 d = g.wholeVec(-6, 6);
      // One time in four d lies in the plane of a, b and p, built as a + t(b − a) + u(p − a).
      if (g.oneIn(4)) d = plus(plus(a, g.whole(-2, 2), minus(b, a)), g.whole(-2, 2), minus(p, a));
      // One time in ten b and p both become a, leaving only two distinct points.
      const bool coincide = g.oneIn(10);
      add(c.v, a), add(c.v, coincide ? a : b), add(c.v, coincide ? a : p), add(c.v, d);
    } else {
      for (int k = 0; k < 4; ++k) add(c.v, g.realVec(-10, 10));
    }
    cases.push_back(c);
  }
  for (int i = 0; i < kCases; ++i) {
    const bool whole = i % 2 == 0;
    Case c{'G', whole, {}};
    // i / 2 gives a whole case and the real case after it the same kind: i = 12 and 13 are both
    // kind 6.
    const int kind = i / 2 % 10;  // 0..5 meeting, 6..7 parallel, 8 skew, 9 a zero direction
    Vec3 a, u, v;
    double r, s;
    if (whole)
      a = g.wholeVec(-5, 5), u = g.wholeVec(-5, 5), v = g.wholeVec(-5, 5), r = g.whole(-3, 3),
      s = g.whole(-3, 3);
    else
      a = g.realVec(-3, 3), u = g.realVec(-3, 3), v = g.realVec(-3, 3), r = g.real(-3, 3),
      s = g.real(-3, 3);
    // b = a + r·u − s·v makes a + r·u equal to b + s·v, so the line through a along u and the line
    // through b along v meet there at parameters r and s.
    Vec3 b = plus(plus(a, r, u), -s, v);
    // v becomes −2u or 3u while b keeps its place, so the directions are parallel.
    if (kind >= 6 && kind <= 7) v = plus({0, 0, 0}, kind == 6 ? -2 : 3, u);
    // Moves b off the meeting point built above.
    if (kind == 8) b = plus(b, 1, whole ? g.wholeVec(1, 3) : g.realVec(0.5, 1));
    // Kind 9 falls on i = 18, 19 (i / 20 even, u zeroed), then 38, 39 (v zeroed), alternating.
    if (kind == 9) (i / 20 % 2 == 0 ? u : v) = {0, 0, 0};
    // Order a, u, b, v, the order in which checkLines passes them to xg.
    add(c.v, a), add(c.v, u), add(c.v, b), add(c.v, v);
    cases.push_back(c);
  }
  for (int i = 0; i < kCases; ++i) {
    const bool whole = i % 2 == 0;
    Case c{'X', whole, {}};
    if (whole) {
      const Vec3 n1 = g.wholeVec(-9, 9);
      Vec3 n2 = g.wholeVec(-9, 9);
      // One time in five the second normal is n1 or −2·n1, so the planes are parallel or, with
      // equal constants after scaling, the same.
      if (g.oneIn(5)) n2 = plus({0, 0, 0}, g.oneIn(2) ? -2 : 1, n1);
      // Some normals along the axes, so every case of the point occurs.
      Vec3 m1 = n1, m2 = n2;
      if (g.oneIn(4)) m1.x = 0, m2.x = 0;
      // Normal then constant for each plane, the layout checkPlanes reads into SpacePlane.
      c.v = {m1.x, m1.y, m1.z, g.whole(-9, 9), m2.x, m2.y, m2.z, g.whole(-9, 9)};
    } else {
      for (int k = 0; k < 8; ++k) c.v.push_back(g.real(-10, 10));
    }
    cases.push_back(c);
  }
  for (int i = 0; i < kCases; ++i) {
    const bool whole = i % 2 == 0;
    Case c{'S', whole, {}};
    if (whole) {
      const Vec3 m1 = g.wholeVec(-5, 5);
      Vec3 m2 = g.wholeVec(-5, 5);
      double r1 = g.whole(1, 6), r2 = g.whole(1, 6);
      // The built cases take kinds 0..3 of every ten; the rest stay random.
      switch (i / 2 % 10) {
        case 0:  // concentric
          m2 = m1;
          break;
        case 1:  // identical
          m2 = m1, r2 = r1;
          break;
        case 2:  // touching from outside: |(3, 4, 0)| = 5
          // The centres are 5 apart and r1 + r2 = 5, e.g. r1 = 2 and r2 = 3.
          m2 = plus(m1, 1, {3, 4, 0}), r1 = g.whole(1, 4), r2 = 5 - r1;
          break;
        case 3:  // touching from inside
          // The centres are 2 apart and r1 − r2 = 2; r1 of at least 3 keeps r2 at 1 or more.
          m2 = plus(m1, 1, {0, 0, 2}), r1 = g.whole(3, 6), r2 = r1 - 2;
          break;
        default:
          break;
      }
      // Centre then radius for each sphere, matching Sphere{at(c.v, 0), c.v[3]} in checkSpheres.
      c.v = {m1.x, m1.y, m1.z, r1, m2.x, m2.y, m2.z, r2};
    } else {
      const Vec3 m1 = g.realVec(-5, 5), m2 = g.realVec(-5, 5);
      c.v = {m1.x, m1.y, m1.z, g.real(0.5, 6), m2.x, m2.y, m2.z, g.real(0.5, 6)};
    }
    cases.push_back(c);
  }
  for (int i = 0; i < kCases; ++i) {
    const bool whole = i % 2 == 0;
    Case c{'P', whole, {}};
    if (whole) {
      Vec3 n = g.wholeVec(-3, 3);
      const Vec3 m = g.wholeVec(-5, 5);
      const double r = g.whole(1, 6);
      double d = g.whole(-9, 9);
      // Normal (0, 0, k) with d = k·(m.z + r): dividing by k gives the height m.z + r, one radius
      // above the centre.
      if (i / 2 % 10 == 0) n = {0, 0, g.whole(1, 3)}, d = n.z * (m.z + r);  // tangent
      if (i / 2 % 10 == 1) n = {0, 0, 0};
      c.v = {n.x, n.y, n.z, d, m.x, m.y, m.z, r};
    } else {
      const Vec3 n = g.realVec(-3, 3), m = g.realVec(-5, 5);
      c.v = {n.x, n.y, n.z, g.real(-9, 9), m.x, m.y, m.z, g.real(0.5, 6)};
    }
    cases.push_back(c);
  }
  return cases;
}

// The three values from index i as a point.
Vec3 at(const std::vector<double>& v, size_t i) {
  return {v[i], v[i + 1], v[i + 2]};
}

// Random doubles go through the rounding of directions to 8 decimals;
// whole numbers do not.
double directionTolerance(const Case& c) {
  return c.whole ? 1e-12 : 1e-6;
}

// Answer words: index, verdict, then either "M" and a message number, or the unit normal (2..4),
// d/|n| (5), delta (6), L (7), axis traces (8..10, "-" where absent) and the exact integer normal
// and d (11..14). errorOf runs the solver once only to learn its message, 0 for none, before the
// second call takes the result.
void checkPlane(const Case& c, const Words& w, const std::string& id) {
  const int message = errorOf([&] { ebene({at(c.v, 0), at(c.v, 3), at(c.v, 6)}); });
  if (w.at(1) == "M") {
    EXPECT_EQ(message, std::stoi(w.at(2))) << id;
    return;
  }
  ASSERT_EQ(message, 0) << id;
  const PlaneThroughPoints e = ebene({at(c.v, 0), at(c.v, 3), at(c.v, 6)});
  const double tolerance = directionTolerance(c);
  EXPECT_TRUE(nearVec(unitOf(e.plane.n), w, 2, tolerance)) << id << " " << text(e.plane.n);
  const double length = std::hypot(e.plane.n.x, e.plane.n.y, e.plane.n.z);
  // The constant is divided by the normal's length, since the two normals may differ in scale.
  EXPECT_TRUE(near(e.plane.d / length, number(w, 5), tolerance, 10)) << id;
  EXPECT_TRUE(near(e.delta, number(w, 6), tolerance, 10)) << id;
  EXPECT_EQ(e.L, number(w, 7)) << id;
  // traces holds only the axes the reference lists, in x, y, z order; this counter walks them in
  // step.
  size_t trace = 0;
  for (size_t axis = 0; axis < 3; ++axis) {
    if (w.at(8 + axis) == "-") continue;
    ASSERT_LT(trace, e.traces.size()) << id;
    const TracePoint& t = e.traces[trace++];
    EXPECT_EQ(t.axis, static_cast<char>('x' + axis)) << id;
    const double value = axis == 0 ? t.point.x : axis == 1 ? t.point.y : t.point.z;
    // A small normal component magnifies the direction's rounding.
    const double component = axis == 0 ? e.plane.n.x : axis == 1 ? e.plane.n.y : e.plane.n.z;
    // A normal component of 0.1 on a normal of length 1 lets the error be ten times larger, and
    // the trace value's own size widens it further.
    EXPECT_TRUE(near(value, number(w, 8 + axis), tolerance * length / std::fabs(component), value))
        << id << " axis " << axis << ": " << value << " vs " << w.at(8 + axis) << ", normal "
        << text(e.plane.n);
  }
  EXPECT_EQ(trace, e.traces.size()) << id;
  // Whole-number input must give exactly the reference's integer normal and constant, not merely a
  // parallel one.
  if (c.whole) {
    EXPECT_EQ(e.plane.n.x, number(w, 11)) << id;
    EXPECT_EQ(e.plane.n.y, number(w, 12)) << id;
    EXPECT_EQ(e.plane.n.z, number(w, 13)) << id;
    EXPECT_EQ(e.plane.d, number(w, 14)) << id;
  }
}

// Answer words: centre (2..4), squared radius (5), L (6); the centre's length sets the scale, so
// large centres get proportionally wider tolerance.
void checkSphere(const Case& c, const Words& w, const std::string& id) {
  const std::array<Vec3, 4> points{at(c.v, 0), at(c.v, 3), at(c.v, 6), at(c.v, 9)};
  const int message = errorOf([&] { kugel(points); });
  if (w.at(1) == "M") {
    EXPECT_EQ(message, std::stoi(w.at(2))) << id;
    return;
  }
  ASSERT_EQ(message, 0) << id;
  const SphereThroughPoints k = kugel(points);
  const double scale = std::hypot(number(w, 2), number(w, 3), number(w, 4));
  EXPECT_TRUE(nearVec(k.centre, w, 2, 1e-9, scale)) << id << " " << text(k.centre);
  EXPECT_TRUE(near(k.r2, number(w, 5), 1e-9, number(w, 5))) << id;
  EXPECT_EQ(k.L, number(w, 6)) << id;
}

void checkLines(const Case& c, const Words& w, const std::string& id) {
  // Such cases call no solver at all, not even for the message.
  if (w.at(1) == "A") return;  // mixed product between the rounding limits
  const int message = errorOf([&] { xg(at(c.v, 0), at(c.v, 3), at(c.v, 6), at(c.v, 9)); });
  if (w.at(1) == "M") {
    EXPECT_EQ(message, std::stoi(w.at(2))) << id;
    return;
  }
  ASSERT_EQ(message, 0) << id;
  // Answer words: point (2..4), r and s (5, 6) checked relative to their own size, angle (7), the
  // two distances (8, 9).
  const LineIntersection x = xg(at(c.v, 0), at(c.v, 3), at(c.v, 6), at(c.v, 9));
  EXPECT_TRUE(nearVec(x.point, w, 2, 1e-9, 10)) << id << " " << text(x.point);
  EXPECT_TRUE(near(x.r, number(w, 5), 1e-9, x.r)) << id;
  EXPECT_TRUE(near(x.s, number(w, 6), 1e-9, x.s)) << id;
  EXPECT_TRUE(near(x.angle, number(w, 7), 1e-9)) << id;
  EXPECT_TRUE(near(x.distanceG, number(w, 8), 1e-9, 10)) << id;
  EXPECT_TRUE(near(x.distanceH, number(w, 9), 1e-9, 10)) << id;
}

// Answer words: point (2..4), its fraction texts (5..7), direction (8..10), distance (11), angle
// (12), L (13).
void checkPlanes(const Case& c, const Words& w, const std::string& id) {
  const SpacePlane e1{c.v[0], c.v[1], c.v[2], c.v[3]}, e2{c.v[4], c.v[5], c.v[6], c.v[7]};
  const int message = errorOf([&] { xe(e1, e2); });
  if (w.at(1) == "M") {
    EXPECT_EQ(message, std::stoi(w.at(2))) << id;
    return;
  }
  ASSERT_EQ(message, 0) << id;
  const PlaneIntersection x = xe(e1, e2);
  const double scale = std::hypot(number(w, 2), number(w, 3), number(w, 4));
  EXPECT_TRUE(nearVec(x.point, w, 2, 1e-9, scale)) << id << " " << text(x.point);
  if (c.whole) {
    // Whole-number cases must give exactly the reference's reduced fraction texts, compared after
    // trimming.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(trimmed(x.pointTexts[i]), w.at(5 + i)) << id;
  }
  const double tolerance = directionTolerance(c);
  EXPECT_TRUE(nearVec(unitOf(x.direction), w, 8, tolerance)) << id << " " << text(x.direction);
  EXPECT_TRUE(near(x.distance, number(w, 11), tolerance, scale)) << id;
  EXPECT_TRUE(near(x.angle, number(w, 12), 1e-9)) << id;
  EXPECT_EQ(x.L, number(w, 13)) << id;
}

// Answer words: which sphere comes first (2), centre (3..5), radius (6), normal (7..9), constant
// (10), L (11).
void checkSpheres(const Case& c, const Words& w, const std::string& id) {
  const Sphere s1{at(c.v, 0), c.v[3]}, s2{at(c.v, 4), c.v[7]};
  const int message = errorOf([&] { xk(s1, s2); });
  if (w.at(1) == "M") {
    EXPECT_EQ(message, std::stoi(w.at(2))) << id;
    return;
  }
  ASSERT_EQ(message, 0) << id;
  const SphereIntersection x = xk(s1, s2);
  // "1" means the solver keeps the given order in k1 and k2; any other word means it swapped the
  // two spheres.
  EXPECT_EQ(x.k1.r, w.at(2) == "1" ? s1.r : s2.r) << id;
  EXPECT_EQ(x.k2.r, w.at(2) == "1" ? s2.r : s1.r) << id;
  EXPECT_TRUE(nearVec(x.centre, w, 3, 1e-9, 10)) << id << " " << text(x.centre);
  // The radius from a difference of squares: compared as its square.
  EXPECT_TRUE(near(x.rho * x.rho, number(w, 6) * number(w, 6), 1e-9, 100)) << id;
  // The touching cases give an exact 0, which the solver must reach exactly, not just
  // approximately.
  if (c.whole && w.at(6) == "0") {
    EXPECT_EQ(x.rho, 0) << id;
  }
  const double tolerance = directionTolerance(c);
  EXPECT_TRUE(nearVec(unitOf(x.normal), w, 7, tolerance)) << id << " " << text(x.normal);
  const double length = std::hypot(x.normal.x, x.normal.y, x.normal.z);
  EXPECT_TRUE(near(x.e / length, number(w, 10), tolerance, 10)) << id;
  EXPECT_EQ(x.L, number(w, 11)) << id;
}

void checkPlaneSphere(const Case& c, const Words& w, const std::string& id) {
  const SpacePlane plane{c.v[0], c.v[1], c.v[2], c.v[3]};
  const Sphere sphere{at(c.v, 4), c.v[7]};
  // Stays empty when the solver throws or returns no intersection; the "N" verdict expects the
  // second, with no message.
  std::optional<PlaneSphereIntersection> x;
  const int message = errorOf([&] { x = xek(plane, sphere); });
  if (w.at(1) == "N") {
    EXPECT_EQ(message, 0) << id;
    EXPECT_FALSE(x) << id;
    return;
  }
  if (w.at(1) == "M") {
    EXPECT_EQ(message, std::stoi(w.at(2))) << id;
    return;
  }
  ASSERT_EQ(message, 0) << id;
  ASSERT_TRUE(x) << id;
  // Answer words: centre (2..4), radius (5), r2 (6), L (7).
  EXPECT_TRUE(nearVec(x->centre, w, 2, 1e-9, 10)) << id << " " << text(x->centre);
  EXPECT_TRUE(near(x->rho * x->rho, number(w, 5) * number(w, 5), 1e-9, 100)) << id;
  if (c.whole && w.at(5) == "0") {
    EXPECT_EQ(x->rho, 0) << id;
  }
  EXPECT_TRUE(near(x->r2, number(w, 6), 1e-12, 100)) << id;
  EXPECT_EQ(x->L, number(w, 7)) << id;
}

// Each batch line reads "letter index I|F values", with every value in exactText form so the
// reference gets the very doubles the solvers get.
TEST(SpaceReference, SolversAgreeWithSymPyAndNumPy) {
  const std::vector<Case> cases = makeCases();
  std::ostringstream batch;
  for (size_t i = 0; i < cases.size(); ++i) {
    batch << cases[i].letter << " " << i << " " << (cases[i].whole ? "I" : "F");
    for (double v : cases[i].v) batch << " " << exactText(v);
    batch << "\n";
  }
  const testing_support::ReferenceAnswers answers = testing_support::answerCases(
      "space_reference", "tests/geometry/space_reference.py", batch.str(), "numpy, sympy");
  // Without a Python that has NumPy and SymPy the test is skipped, not failed.
  if (answers.run == PythonRun::kNoPython) GTEST_SKIP() << "no Python with NumPy and SymPy";
  ASSERT_EQ(answers.run, PythonRun::kDone);
  ASSERT_EQ(answers.lines.size(), cases.size());

  // How often each answer kind occurs, so the built degenerate cases are
  // known to reach their verdicts.
  std::map<std::string, int> seen;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const Words& w = answers.lines[i];
    ASSERT_GE(w.size(), 2u) << i;
    ASSERT_EQ(w[0], std::to_string(i));
    const std::string id = std::string(1, c.letter) + " " + w[0] + (c.whole ? " whole" : " real");
    // The letter and verdict, plus the message number for "M": a refusal of G with message 10
    // counts as "GM10".
    std::string kind = std::string(1, c.letter) + w[1];
    if (w[1] == "M") kind += w.at(2);
    ++seen[kind];
    // 'P' cases reach checkPlaneSphere through default.
    switch (c.letter) {
      case 'E':
        checkPlane(c, w, id);
        break;
      case 'K':
        checkSphere(c, w, id);
        break;
      case 'G':
        checkLines(c, w, id);
        break;
      case 'X':
        checkPlanes(c, w, id);
        break;
      case 'S':
        checkSpheres(c, w, id);
        break;
      default:
        checkPlaneSphere(c, w, id);
        break;
    }
  }
  // Each listed kind must occur more than five times in the 3000 cases.
  for (const char* kind : {"EM8", "EP", "KM9", "KS", "GM10", "GM11", "GM12", "GM13", "GS", "XM14",
                           "XL", "SM15", "SM36", "SC", "PN", "PM16", "PC"})
    EXPECT_GT(seen[kind], 5) << kind;
}

// Decimals as typed (tenths and hundredths, the reproducer's points first)
// are exact rationals: the plane through three such points has the
// primitive integer normal and the d nearest to the exact one (-2946.2, not
// -2946.19999999999), and two such planes meet in a point whose fraction
// texts are the exact reduced ones (1/100, not 0.0099999999999999); a
// sphere's centre in a plane of symmetry has that coordinate exactly 0.
// SymPy takes the decimal texts as rationals.
TEST(SpaceReference, DecimalInputGivesExactResults) {
  Generator g(55);
  // One place gives tenths, two give hundredths, within ±20: a draw of −37 with one place is −3.7.
  auto decimal = [&](int places) {
    const double unit = places == 1 ? 10 : 100;
    return g.whole(-20 * static_cast<int>(unit), 20 * static_cast<int>(unit)) / unit;
  };
  // Two fixed cases come first; every later case follows them in the batch.
  std::vector<Case> cases = {
      {'E', false, {8.8, 7, -3.8, -8, -2.1, 4.8, 1, -3, -3.2}},
      {'X', false, {0.1, 0.2, 0.3, 0.5, 1.1, -0.7, 0.2, 0.3}},
  };
  // Spheres through A and its mirror image B at a coordinate plane: the
  // centre lies in that plane, its coordinate exactly 0.
  for (int i = 0; i < 60; ++i) {
    const int places = 1 + i % 2;
    Case c{'K', false, {}};
    for (int k = 0; k < 12; ++k) c.v.push_back(decimal(places));
    // The axis cycles x, y, z; B copies A's other two coordinates and negates this one, so A =
    // (1.5, 2, 3) on axis x gives B = (−1.5, 2, 3), while points C and D stay random.
    const size_t axis = static_cast<size_t>(i % 3);
    c.v[3 + axis] = -c.v[axis];
    for (size_t k = 0; k < 3; ++k)
      if (k != axis) c.v[3 + k] = c.v[k];
    cases.push_back(c);
  }
  for (int i = 0; i < 200; ++i) {
    Case c{i % 2 ? 'X' : 'E', false, {}};
    // i % 4 / 2 gives tenths for i = 0, 1 and hundredths for 2, 3, so both letters get both kinds
    // of decimals.
    const int places = 1 + i % 4 / 2;
    for (int k = 0; k < (c.letter == 'E' ? 9 : 8); ++k) c.v.push_back(decimal(places));
    cases.push_back(c);
  }
  std::ostringstream batch;
  for (size_t i = 0; i < cases.size(); ++i) {
    // "D" marks decimal texts, which the reference reads as exact rationals; typedText supplies
    // the shortest form that the solver's double reads back as.
    batch << cases[i].letter << " " << i << " D";
    for (double v : cases[i].v) batch << " " << typedText(v);
    batch << "\n";
  }
  const testing_support::ReferenceAnswers answers = testing_support::answerCases(
      "space_decimals", "tests/geometry/space_reference.py", batch.str(), "numpy, sympy");
  if (answers.run == PythonRun::kNoPython) GTEST_SKIP() << "no Python with NumPy and SymPy";
  ASSERT_EQ(answers.run, PythonRun::kDone);
  ASSERT_EQ(answers.lines.size(), cases.size());
  int planes = 0, lines = 0, zeros = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const Words& w = answers.lines[i];
    std::string input;
    for (double v : c.v) input += " " + typedText(v);
    SCOPED_TRACE(std::string(1, c.letter) + " " + w.at(0) + ":" + input);
    // Refused cases are skipped here; only the exactness of results is tested.
    if (w.at(1) == "M") continue;
    if (c.letter == 'K') {
      // A sphere answer has seven words: index, verdict, centre (2..4), squared radius, L.
      ASSERT_EQ(w.size(), 7u);
      const SphereThroughPoints k = kugel({at(c.v, 0), at(c.v, 3), at(c.v, 6), at(c.v, 9)});
      const double centre[] = {k.centre.x, k.centre.y, k.centre.z};
      for (size_t j = 0; j < 3; ++j) {
        // A reference coordinate of 0 must come out as exactly 0.0; the others get relative plus
        // absolute tolerance.
        if (number(w, 2 + j) == 0) {
          EXPECT_EQ(centre[j], 0.0) << "coordinate " << j;
          ++zeros;
        } else {
          EXPECT_NEAR(centre[j], number(w, 2 + j), 1e-9 * std::fabs(number(w, 2 + j)) + 1e-9)
              << "coordinate " << j;
        }
      }
    } else if (c.letter == 'E') {
      ASSERT_EQ(w.size(), 15u);
      const PlaneThroughPoints e = ebene({at(c.v, 0), at(c.v, 3), at(c.v, 6)});
      EXPECT_EQ(e.plane.n.x, number(w, 11));
      EXPECT_EQ(e.plane.n.y, number(w, 12));
      EXPECT_EQ(e.plane.n.z, number(w, 13));
      EXPECT_EQ(e.plane.d, number(w, 14)) << exactText(e.plane.d) << " vs " << w[14];
      ++planes;
    } else {
      // The two-planes answer keeps the fraction texts at words 5..7, as in checkPlanes.
      ASSERT_EQ(w.size(), 14u);
      const PlaneIntersection x =
          xe({c.v[0], c.v[1], c.v[2], c.v[3]}, {c.v[4], c.v[5], c.v[6], c.v[7]});
      for (size_t k = 0; k < 3; ++k) EXPECT_EQ(trimmed(x.pointTexts[k]), w.at(5 + k));
      ++lines;
    }
  }
  // There are 101 plane cases and 101 two-plane cases, so at most about ten may be refused; 60
  // spheres, each with a mirror plane, must give more than 50 exact zeros.
  EXPECT_GT(planes, 90);
  EXPECT_GT(lines, 90);
  EXPECT_GT(zeros, 50);
}

}  // namespace
}  // namespace kalmiro

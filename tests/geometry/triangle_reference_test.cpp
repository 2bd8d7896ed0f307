// The triangle solvers on a thousand random triangles against one Python
// process: right-angled triangles from every pair of their nine quantities
// (a few pairs drawn at random, which may fit no triangle), general
// triangles from three sides, two sides and the angle between, one side and
// two angles, two sides and an angle facing one of them (with none, one
// and two solutions), and triangles by three points. The reference solves
// them by its own means (see triangle_reference.py) and computes every
// element with NumPy, and SymPy's geometry module checks a part of the
// triangles by points. Deliberately wrong answers must be rejected.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/triangle.h"
#include "platform/error.h"
#include "tests/support/python_reference.h"

namespace kalmiro {
namespace {

using testing_support::answerNumber;
using testing_support::exactText;
using testing_support::PythonRun;
using Words = std::vector<std::string>;

// A double as the shortest decimal text that reads back as it, the way a
// user types it ("8.8", not exactText's 17 digits).
std::string typedText(double v) {
  char buffer[40];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
  return std::string(buffer, end);
}

struct RightCase {
  int i = 0, j = 0;
  double vi = 0, vj = 0;
};

struct PointCase {
  std::array<Point, 3> vertices;
  bool sympy = false;
  bool bisectors = false;
};

// The quantities a b c alpha beta p q h A of the right-angled triangle
// with legs a and b.
std::array<double, 9> nineOf(double a, double b) {
  const double c = std::hypot(a, b);
  const double alpha = std::atan2(a, b) / kDegree;
  return {a, b, c, alpha, 90 - alpha, a * a / c, b * b / c, a * b / c, a * b / 2};
}

class Generator {
 public:
  double uniform(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(random_); }
  int index(int n) { return static_cast<int>(random_() % n); }

  // Legs whose ratio stays away from 1, so that the mirror images of the
  // symmetric pairs (c with h, ...) are told apart well.
  std::vector<RightCase> rightCases(int count) {
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < 9; ++i)
      for (int j = i + 1; j < 9; ++j)
        if (!(i == 3 && j == 4)) pairs.push_back({i, j});
    std::vector<RightCase> cases;
    for (int n = 0; n < count; ++n) {
      const auto [i, j] = pairs[n % pairs.size()];
      RightCase c{i, j};
      if (n % 10 == 9) {
        // Two values drawn on their own: they may fit no triangle.
        auto value = [&](int k) { return k == 3 || k == 4 ? uniform(1, 89) : uniform(0.5, 60); };
        c.vi = value(i);
        c.vj = value(j);
      } else {
        const double a = uniform(0.5, 200);
        double ratio = std::exp(uniform(std::log(0.1), std::log(10.0)));
        while (ratio > 0.8 && ratio < 1.25)
          ratio = std::exp(uniform(std::log(0.1), std::log(10.0)));
        const std::array<double, 9> nine = nineOf(a, a * ratio);
        c.vi = nine[i];
        c.vj = nine[j];
      }
      cases.push_back(c);
    }
    return cases;
  }

  // Sides of a random triangle with every angle at least 8 degrees.
  void baseTriangle(std::array<double, 3>& sides, std::array<double, 3>& angles) {
    do {
      angles[0] = uniform(8, 150);
      angles[1] = uniform(8, 150);
      angles[2] = 180 - angles[0] - angles[1];
    } while (angles[2] < 8);
    const double diameter = uniform(0.5, 100);
    for (int k = 0; k < 3; ++k) sides[k] = diameter * std::sin(angles[k] * kDegree);
  }

  std::vector<TriangleInput> generalCases(int count) {
    std::vector<TriangleInput> cases;
    for (int n = 0; n < count; ++n) {
      std::array<double, 3> sides, angles;
      baseTriangle(sides, angles);
      TriangleInput in;
      const int m = index(3);
      switch (n % 6) {
        case 0:  // three sides
          in.sides = sides;
          break;
        case 1:  // two sides and the angle between them
          in.sides = sides;
          in.sides[m] = 0;
          in.angles[m] = angles[m];
          break;
        case 2: {  // one side and two angles
          in.sides[m] = sides[m];
          const int left = index(3);
          in.angles = angles;
          in.angles[left] = 0;
          break;
        }
        default:  // an angle facing one of two given sides: none, one or two triangles
          in = angleFacingSide(n % 6 - 3, m, (m + 1 + index(2)) % 3);
      }
      cases.push_back(in);
    }
    return cases;
  }

  // The angle phi faces the side u (index m), v (index n) is the other side.
  TriangleInput angleFacingSide(int solutions, int m, int n) {
    double phi, u, v = uniform(1, 100);
    if (solutions == 2) {
      double d;
      do {
        phi = uniform(8, 80);
        const double k = v * std::sin(phi * kDegree);
        u = k + uniform(0.15, 0.9) * (v - k);
        d = std::sqrt(u * u - k * k);
      } while (d < 0.05);
    } else if (solutions == 1) {
      phi = uniform(8, 150);
      u = v * uniform(1.05, 3);
    } else if (index(2) == 0) {
      phi = uniform(8, 80);
      u = v * std::sin(phi * kDegree) * uniform(0.3, 0.97);
    } else {
      phi = uniform(90, 160);  // an obtuse angle facing the shorter side
      u = v * uniform(0.3, 0.97);
    }
    TriangleInput in;
    in.sides[m] = u;
    in.sides[n] = v;
    in.angles[m] = phi;
    return in;
  }

  // Hundredths in -20..20; no triangle thinner than an area of 2 or an
  // angle of 3 degrees.
  std::vector<PointCase> pointCases(int count, int sympy, int bisectors) {
    std::vector<PointCase> cases;
    while (static_cast<int>(cases.size()) < count) {
      PointCase c;
      for (Point& p : c.vertices) p = {index(4001) / 100.0 - 20, index(4001) / 100.0 - 20};
      const Point &a = c.vertices[0], &b = c.vertices[1], &d = c.vertices[2];
      const double area = std::fabs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) / 2;
      if (area < 2) continue;
      const double sides[] = {std::hypot(d.x - b.x, d.y - b.y), std::hypot(a.x - d.x, a.y - d.y),
                              std::hypot(b.x - a.x, b.y - a.y)};
      bool thin = false;
      for (int k = 0; k < 3; ++k)
        thin = thin || 2 * area / (sides[(k + 1) % 3] * sides[(k + 2) % 3]) < std::sin(3 * kDegree);
      if (thin) continue;
      const int n = static_cast<int>(cases.size());
      c.sympy = n < sympy;
      c.bisectors = n < bisectors;
      cases.push_back(c);
    }
    return cases;
  }

 private:
  std::mt19937 random_{20};
};

// The elements in the reference's order: a b c al be ga perimeter area R r
// ha hb hc ma mb mc wa wb wc Mx My Ox Oy.
std::vector<double> elementsOf(const TriangleReport& r) {
  std::vector<double> v = {r.a,     r.b,         r.c,    r.alpha,        r.beta,
                           r.gamma, r.perimeter, r.area, r.circumradius, r.inradius};
  for (const auto* list : {&r.altitudes, &r.medians, &r.bisectors})
    v.insert(v.end(), list->begin(), list->end());
  v.insert(v.end(), {r.circumcentre.x, r.circumcentre.y, r.incentre.x, r.incentre.y});
  return v;
}

const char* const kElementNames[] = {
    "a",  "b",  "c",  "alpha", "beta", "gamma", "perimeter", "area", "R",  "r",  "ha", "hb",
    "hc", "ma", "mb", "mc",    "wa",   "wb",    "wc",        "Mx",   "My", "Ox", "Oy"};

// Agreement far inside the 5 significant digits the result screen shows;
// coordinates relative to the size of the figure.
std::vector<std::string> compareElements(const std::vector<double>& ours, const Words& theirs,
                                         size_t first) {
  std::vector<std::string> faults;
  if (theirs.size() != first + ours.size())
    return {"answer of " + std::to_string(theirs.size()) + " words"};
  double scale = 1;
  for (size_t k = 0; k < ours.size(); ++k) scale = std::max(scale, std::fabs(ours[k]));
  for (size_t k = 0; k < ours.size(); ++k) {
    const double value = answerNumber(theirs[first + k]);
    const double tolerance = k >= 19 ? 1e-7 * scale : 1e-7 * std::fabs(value);
    if (!(std::fabs(ours[k] - value) <= tolerance))
      faults.push_back(std::string(kElementNames[k]) + " " + exactText(ours[k]) + " against " +
                       theirs[first + k]);
  }
  return faults;
}

// Eight significant digits, as the right-angled mask shows them.
std::vector<std::string> compareRight(const RightTriangle& t, const Words& theirs) {
  std::vector<std::string> faults;
  RightTriangle copy = t;
  for (int k = 0; k < 9; ++k) {
    const double value = answerNumber(theirs[2 + k]);
    if (!(std::fabs(*quantities(copy)[k] - value) <= 1e-9 * value))
      faults.push_back("quantity " + std::to_string(k) + " " + exactText(*quantities(copy)[k]) +
                       " against " + theirs[2 + k]);
  }
  return faults;
}

// The solutions of a general triangle, none when it raises "No solution".
std::vector<TriangleSides> oursFor(const TriangleInput& in) {
  try {
    const TriangleSolutions s = solveTriangle(in);
    std::vector<TriangleSides> all = {s.first};
    if (s.second) all.push_back(*s.second);
    EXPECT_EQ(s.ambiguous, s.second.has_value());
    return all;
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 5) << e.text();
    return {};
  }
}

struct Batch {
  std::vector<RightCase> right;
  std::vector<TriangleInput> general;
  std::vector<PointCase> points;
};

// How the reference ran, and its answer lines by case id.
struct Reference {
  PythonRun run = PythonRun::kFailed;
  std::multimap<int, Words> byId;
};

Reference referenceAnswers(const Batch& batch) {
  std::ostringstream cases;
  int id = 0;
  for (const RightCase& c : batch.right)
    cases << "R " << id++ << " " << c.i << " " << exactText(c.vi) << " " << c.j << " "
          << exactText(c.vj) << "\n";
  for (const TriangleInput& in : batch.general) {
    cases << "G " << id++;
    for (double v : in.sides) cases << " " << exactText(v);
    for (double v : in.angles) cases << " " << exactText(v);
    cases << "\n";
  }
  for (const PointCase& c : batch.points) {
    cases << (c.sympy ? "Y " : "P ") << id++;
    for (const Point& p : c.vertices) cases << " " << exactText(p.x) << " " << exactText(p.y);
    if (c.sympy) cases << " " << (c.bisectors ? 1 : 0);
    cases << "\n";
  }
  const testing_support::ReferenceAnswers answers =
      testing_support::answerCases("triangle_reference", "tests/geometry/triangle_reference.py",
                                   cases.str(), "numpy, scipy, sympy");
  Reference reference{answers.run, {}};
  for (const Words& w : answers.lines)
    if (w.size() >= 2) reference.byId.emplace(std::stoi(w[0]), w);
  return reference;
}

// The reference's lines of one case and kind, in their order.
std::vector<Words> linesOf(const std::multimap<int, Words>& answers, int id,
                           const std::string& kind) {
  std::vector<Words> lines;
  const auto [from, to] = answers.equal_range(id);
  for (auto it = from; it != to; ++it)
    if (it->second[1] == kind) lines.push_back(it->second);
  return lines;
}

TEST(TriangleReference, RandomTrianglesAgainstNumPyAndSymPy) {
  Generator generator;
  Batch batch;
  batch.right = generator.rightCases(250);
  batch.general = generator.generalCases(570);
  batch.points = generator.pointCases(180, 80, 25);
  const Reference reference = referenceAnswers(batch);
  if (reference.run == PythonRun::kNoPython)
    GTEST_SKIP() << "no Python with NumPy, SciPy and SymPy";
  ASSERT_EQ(reference.run, PythonRun::kDone);
  const std::multimap<int, Words>& answers = reference.byId;

  int id = 0, impossibleRight = 0;
  for (const RightCase& c : batch.right) {
    SCOPED_TRACE("right-angled case " + std::to_string(id) + ": quantity " + std::to_string(c.i) +
                 " = " + exactText(c.vi) + ", quantity " + std::to_string(c.j) + " = " +
                 exactText(c.vj));
    const std::vector<Words> lines = linesOf(answers, id++, "R");
    ASSERT_EQ(lines.size(), 1u);
    RightTriangle t;
    *quantities(t)[c.i] = c.vi;
    *quantities(t)[c.j] = c.vj;
    int error = 0;
    try {
      rwdrei(t);
    } catch (const Error& e) {
      error = e.number();
    }
    if (lines[0][2] == "none") {
      ++impossibleRight;
      EXPECT_EQ(error, 5);
      continue;
    }
    ASSERT_EQ(error, 0);
    for (const std::string& fault : compareRight(t, lines[0])) ADD_FAILURE() << fault;
  }
  EXPECT_GT(impossibleRight, 0) << "no right-angled case without a triangle";

  std::map<int, int> counts;
  for (const TriangleInput& in : batch.general) {
    SCOPED_TRACE(::testing::Message()
                 << "general case " << id << ": sides " << exactText(in.sides[0]) << " "
                 << exactText(in.sides[1]) << " " << exactText(in.sides[2]) << ", angles "
                 << exactText(in.angles[0]) << " " << exactText(in.angles[1]) << " "
                 << exactText(in.angles[2]));
    const std::vector<Words> count = linesOf(answers, id, "N");
    const std::vector<Words> solutions = linesOf(answers, id++, "E");
    ASSERT_EQ(count.size(), 1u);
    const std::vector<TriangleSides> ours = oursFor(in);
    ASSERT_EQ(ours.size(), static_cast<size_t>(std::stoi(count[0][2])));
    ASSERT_EQ(solutions.size(), ours.size());
    ++counts[static_cast<int>(ours.size())];
    for (size_t k = 0; k < ours.size(); ++k) {
      const TriangleReport report = triangleReport(placeVertices(ours[k]));
      for (const std::string& fault : compareElements(elementsOf(report), solutions[k], 3))
        ADD_FAILURE() << "solution " << k + 1 << ": " << fault;
    }
  }
  EXPECT_GT(counts[0], 20);
  EXPECT_GT(counts[2], 20);

  int sympyChecked = 0;
  for (const PointCase& c : batch.points) {
    SCOPED_TRACE(::testing::Message()
                 << "points case " << id << ": " << c.vertices[0].x << "/" << c.vertices[0].y << " "
                 << c.vertices[1].x << "/" << c.vertices[1].y << " " << c.vertices[2].x << "/"
                 << c.vertices[2].y);
    const std::vector<Words> numpy = linesOf(answers, id, "E");
    const std::vector<Words> sympy = linesOf(answers, id++, "S");
    ASSERT_EQ(numpy.size(), 1u);
    ASSERT_EQ(sympy.size(), c.sympy ? 1u : 0u);
    const TriangleReport r = triangleReport(c.vertices);
    const std::vector<double> ours = elementsOf(r);
    for (const std::string& fault : compareElements(ours, numpy[0], 3)) ADD_FAILURE() << fault;
    if (!c.sympy) continue;
    ++sympyChecked;
    // SymPy's order: area R r al be ga ha hb hc ma mb mc Mx My Ox Oy [wa wb wc].
    std::vector<double> ordered = {r.area, r.circumradius, r.inradius, r.alpha, r.beta, r.gamma};
    for (const auto* list : {&r.altitudes, &r.medians})
      ordered.insert(ordered.end(), list->begin(), list->end());
    ordered.insert(ordered.end(), {r.circumcentre.x, r.circumcentre.y, r.incentre.x, r.incentre.y});
    if (c.bisectors) ordered.insert(ordered.end(), r.bisectors.begin(), r.bisectors.end());
    ASSERT_EQ(sympy[0].size(), ordered.size() + 2);
    double scale = 1;
    for (double v : ordered) scale = std::max(scale, std::fabs(v));
    for (size_t k = 0; k < ordered.size(); ++k)
      EXPECT_NEAR(ordered[k], answerNumber(sympy[0][2 + k]), 1e-9 * scale) << "SymPy value " << k;
  }
  EXPECT_EQ(sympyChecked, 80);

  // The comparisons reject an element off in the seventh digit and a
  // right-angled quantity off in the eighth.
  const int firstGeneral = static_cast<int>(batch.right.size());
  const std::vector<Words> sss = linesOf(answers, firstGeneral, "E");
  ASSERT_EQ(sss.size(), 1u);
  const std::vector<double> ours =
      elementsOf(triangleReport(placeVertices(oursFor(batch.general[0])[0])));
  ASSERT_TRUE(compareElements(ours, sss[0], 3).empty());
  double scale = 1;
  for (double v : ours) scale = std::max(scale, std::fabs(v));
  for (int k : {8, 17, 21}) {
    Words wrong = sss[0];
    wrong[3 + k] = exactText(answerNumber(wrong[3 + k]) + 1e-6 * scale);
    EXPECT_FALSE(compareElements(ours, wrong, 3).empty())
        << kElementNames[k] << " off was accepted";
  }
  const std::vector<Words> right = linesOf(answers, 0, "R");
  RightTriangle t;
  *quantities(t)[batch.right[0].i] = batch.right[0].vi;
  *quantities(t)[batch.right[0].j] = batch.right[0].vj;
  rwdrei(t);
  ASSERT_TRUE(compareRight(t, right[0]).empty());
  Words wrong = right[0];
  wrong[7] = exactText(answerNumber(wrong[7]) * (1 + 2e-8));
  EXPECT_FALSE(compareRight(t, wrong).empty()) << "q off in the eighth digit was accepted";
}

// Triangles with a centre on an axis: mirrored about the y- or x-axis (M and
// O on it), or with a hypotenuse through the origin (M the origin), at
// sizes from hundredths to millions, the vertices in any order. Where the
// exact centre has a coordinate 0 ours is exactly 0 (the screen shows 0, no
// residue such as 4e-17); the others agree to 1e-9 of the figure's size.
TEST(TriangleReference, CentresOnAnAxisAreExactlyZero) {
  std::mt19937 random(33);
  auto hundredths = [&](int high) {
    return static_cast<double>(1 + static_cast<int>(random() % (100 * high))) / 100;
  };
  std::vector<std::array<Point, 3>> cases;
  for (double scale : {1.0, 1e3, 1e6}) {
    for (int k = 0; k < 20; ++k) {
      const double p = hundredths(20) * scale, q = (hundredths(40) - 20) * scale;
      double r = (hundredths(40) - 20) * scale;
      if (r == q) r += scale;
      std::array<Point, 3> t;
      switch (k % 3) {
        case 0:  // mirrored about the y-axis
          t = {Point{-p, q}, Point{p, q}, Point{0, r}};
          break;
        case 1:  // mirrored about the x-axis
          t = {Point{q, -p}, Point{q, p}, Point{r, 0}};
          break;
        default:  // a right angle at (p, -q) over the hypotenuse through 0
          t = {Point{-p, -q == 0 ? -scale : -q}, Point{p, q == 0 ? scale : q},
               Point{p, q == 0 ? -scale : -q}};
      }
      std::shuffle(t.begin(), t.end(), random);
      cases.push_back(t);
    }
  }
  // The reference's own figures first: the triangle (-3,0), (3,0), (0,1).
  cases.insert(cases.begin(), {Point{-3, 0}, Point{3, 0}, Point{0, 1}});

  std::ostringstream lines;
  for (size_t i = 0; i < cases.size(); ++i) {
    lines << "Z " << i;
    for (const Point& v : cases[i]) lines << " " << typedText(v.x) << " " << typedText(v.y);
    lines << "\n";
  }
  const testing_support::ReferenceAnswers answers =
      testing_support::answerCases("triangle_centres", "tests/geometry/triangle_reference.py",
                                   lines.str(), "numpy, scipy, sympy");
  if (answers.run == PythonRun::kNoPython) GTEST_SKIP() << "no Python with NumPy, SciPy and SymPy";
  ASSERT_EQ(answers.run, PythonRun::kDone);
  ASSERT_EQ(answers.lines.size(), cases.size());
  int zeros = 0;
  for (const Words& w : answers.lines) {
    ASSERT_EQ(w.size(), 6u);
    const std::array<Point, 3>& t = cases.at(static_cast<size_t>(std::stoi(w[0])));
    SCOPED_TRACE(::testing::Message()
                 << "triangle " << w[0] << ": " << t[0].x << "/" << t[0].y << " " << t[1].x << "/"
                 << t[1].y << " " << t[2].x << "/" << t[2].y);
    const TriangleReport r = triangleReport(t);
    const double ours[] = {r.circumcentre.x, r.circumcentre.y, r.incentre.x, r.incentre.y};
    double size = 0;
    for (const Point& v : t) size = std::max({size, std::fabs(v.x), std::fabs(v.y)});
    for (int k = 0; k < 4; ++k) {
      const double exact = answerNumber(w[2 + k]);
      if (exact == 0) {
        ++zeros;
        EXPECT_EQ(ours[k], 0.0) << "coordinate " << k;
      } else {
        EXPECT_NEAR(ours[k], exact, 1e-9 * size) << "coordinate " << k;
      }
    }
  }
  EXPECT_GE(zeros, 60);
}

}  // namespace
}  // namespace kalmiro

// The linear-algebra routines on about a thousand random matrices and
// systems of orders 2 to 9 and on a thousand cases of each small routine,
// against NumPy, SymPy's exact rationals and Python's fractions and gcd. The
// cases are made here with a fixed seed; one Python process answers them
// all. A few cases hand the reference deliberately different data, and the
// comparison must reject them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "linalg/linalg.h"
#include "platform/error.h"
#include "tests/support/files.h"
#include "tests/support/python_reference.h"
#include "tests/support/temp_dir.h"

namespace kalmiro {
namespace {

using testing_support::exactText;
using testing_support::PythonRun;

// How a matrix case was made. Integer matrices are exactly singular when
// one row equals another, is twice another or is zero, or when a column is
// zero: elimination with partial pivoting keeps such relations between rows
// exact (equal rows get equal updates and then cancel to exact zeros), so
// our verdicts must match exact arithmetic. A row that is the sum of two
// others keeps its relation only in the fixed formulas of orders 2 and 3;
// from order 4 on the elimination leaves rounding residues of about 1e-16
// times the size of the intermediate determinants, beyond the absolute
// tolerance 1e-12, which only the whole-number rule of the determinant (a
// whole determinant below 1/2 is 0) tells from a true determinant.
enum class Make { kRandom, kEqualRow, kDoubleRow, kZeroRow, kZeroColumn, kSumRow };

struct MatrixCase {
  std::string kind;  // int, dec or hilbert
  Make make = Make::kRandom;
  Matrix a, b;  // a is n x n, b the second factor
  std::vector<double> rhs;
  bool wrong = false;
};

struct SmallCase {
  char tag;
  std::vector<std::string> args;
  bool wrong = false;
};

class Random {
 public:
  int integer(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }
  double decimal(double lo, double hi, int places) {
    const double scale = std::pow(10.0, places);
    return integer(static_cast<int>(lo * scale), static_cast<int>(hi * scale)) / scale;
  }

 private:
  std::mt19937_64 engine_{20241217};
};

Matrix randomMatrix(Random& r, int n, bool integers) {
  Matrix m(n, n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) m(i, j) = integers ? r.integer(-9, 9) : r.decimal(-10, 10, 3);
  return m;
}

std::vector<MatrixCase> matrixCases() {
  Random r;
  std::vector<MatrixCase> cases;
  // Integer matrices: random ones, then each singular make, with a
  // right-hand side that keeps the row relation (infinitely many
  // solutions) or breaks it (none).
  for (int i = 0; i < 480; ++i) {
    MatrixCase c;
    c.kind = "int";
    const int n = 2 + i % 8;
    c.make = i < 240 ? Make::kRandom : static_cast<Make>(1 + i % 5);
    c.a = randomMatrix(r, n, true);
    c.b = randomMatrix(r, n, true);
    for (int k = 0; k < n; ++k) c.rhs.push_back(r.integer(-20, 20));
    const int p = r.integer(1, n), q = 1 + (p % n);  // two different rows
    const bool keep = i % 2 == 0;
    switch (c.make) {
      case Make::kRandom:
        break;
      case Make::kEqualRow:
        for (int j = 1; j <= n; ++j) c.a(q, j) = c.a(p, j);
        c.rhs[q - 1] = c.rhs[p - 1] + (keep ? 0 : 1);
        break;
      case Make::kDoubleRow:
        for (int j = 1; j <= n; ++j) c.a(q, j) = 2 * c.a(p, j);
        c.rhs[q - 1] = 2 * c.rhs[p - 1] + (keep ? 0 : 1);
        break;
      case Make::kZeroRow:
        for (int j = 1; j <= n; ++j) c.a(p, j) = 0;
        c.rhs[p - 1] = keep ? 0 : 3;
        break;
      case Make::kZeroColumn:
        for (int j = 1; j <= n; ++j) c.a(j, p) = 0;
        break;
      case Make::kSumRow: {
        const int s = 1 + (q % n);
        if (s == p) break;
        for (int j = 1; j <= n; ++j) c.a(s, j) = c.a(p, j) + c.a(q, j);
        c.rhs[s - 1] = c.rhs[p - 1] + c.rhs[q - 1] + (keep ? 0 : 1);
        break;
      }
    }
    cases.push_back(c);
  }
  for (int i = 0; i < 480; ++i) {
    MatrixCase c;
    c.kind = "dec";
    const int n = 2 + i % 8;
    c.a = randomMatrix(r, n, false);
    c.b = randomMatrix(r, n, false);
    for (int k = 0; k < n; ++k) c.rhs.push_back(r.decimal(-100, 100, 2));
    cases.push_back(c);
  }
  for (int n = 2; n <= 9; ++n)
    for (int k = 0; k < 5; ++k) {
      MatrixCase c;
      c.kind = "hilbert";
      c.a = Matrix(n, n);
      for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) c.a(i, j) = 1.0 / (i + j - 1);
      c.b = randomMatrix(r, n, false);
      for (int i = 0; i < n; ++i) c.rhs.push_back(r.integer(-5, 5));
      cases.push_back(c);
    }
  // The reference gets a matrix with one element changed.
  for (int k : {3, 500}) {
    MatrixCase c = cases[static_cast<size_t>(k)];
    c.wrong = true;
    cases.push_back(c);
  }
  return cases;
}

std::string matrixCaseText(int id, const MatrixCase& c) {
  const int n = c.a.rows();
  std::string s = "M " + std::to_string(id) + " " + c.kind + " " + std::to_string(n) + "\n";
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j)
      s += exactText(c.a(i, j) + (c.wrong && i == 1 && j == 1 ? 1 : 0)) + " ";
  s += "\n";
  for (double v : c.rhs) s += exactText(v) + " ";
  s += "\n";
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) s += exactText(c.b(i, j)) + " ";
  return s + "\n";
}

// The reference's answer to one matrix case.
struct MatrixAnswer {
  double det = 0, cond = 0;
  int numpyRank = 0;
  bool exact = false;
  double exactDet = 0;
  int rankA = 0, rankAb = 0, byRanks = 0, cramer = 0;
  std::vector<double> x, inverse, product;
};

std::vector<double> values(const std::vector<std::string>& t, size_t from, size_t to) {
  std::vector<double> v;
  for (size_t i = from; i < to; ++i)
    if (t[i] != "-") v.push_back(std::strtod(t[i].c_str(), nullptr));
  return v;
}

MatrixAnswer parseMatrixAnswer(const std::vector<std::string>& t) {
  MatrixAnswer a;
  a.det = std::strtod(t[1].c_str(), nullptr);
  a.cond = std::strtod(t[2].c_str(), nullptr);
  a.numpyRank = std::atoi(t[3].c_str());
  a.exact = t[4] != "-";
  if (a.exact) {
    a.exactDet = std::strtod(t[4].c_str(), nullptr);
    a.rankA = std::atoi(t[5].c_str());
    a.rankAb = std::atoi(t[6].c_str());
    a.byRanks = std::atoi(t[7].c_str());
    a.cramer = std::atoi(t[8].c_str());
  }
  std::vector<size_t> bars;
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i] == "|") bars.push_back(i);
  if (bars.size() != 3) return a;
  a.x = values(t, bars[0] + 1, bars[1]);
  a.inverse = values(t, bars[1] + 1, bars[2]);
  a.product = values(t, bars[2] + 1, t.size());
  return a;
}

double maxAbs(const std::vector<double>& v) {
  double m = 0;
  for (double x : v) m = std::max(m, std::fabs(x));
  return m;
}

// Vectors agree to about six significant digits, measured against the
// largest element.
bool close(const std::vector<double>& ours, const std::vector<double>& ref, double rel = 1e-6) {
  if (ours.size() != ref.size()) return false;
  const double scale = std::max(maxAbs(ref), 1e-300);
  for (size_t i = 0; i < ours.size(); ++i)
    if (!(std::fabs(ours[i] - ref[i]) <= rel * scale)) return false;
  return true;
}

std::vector<double> cells(const Matrix& m) {
  std::vector<double> v;
  for (int i = 1; i <= m.rows(); ++i)
    for (int j = 1; j <= m.columns(); ++j) v.push_back(m(i, j));
  return v;
}

// Our routines on one case against the reference; the faults found.
std::vector<std::string> compareMatrix(const MatrixCase& c, const MatrixAnswer& ref) {
  std::vector<std::string> faults;
  auto fault = [&](const std::string& s) { faults.push_back(s); };
  const int n = c.a.rows();
  Matrix augmented(n, n + 1);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) augmented(i, j) = c.a(i, j);
    augmented(i, n + 1) = c.rhs[static_cast<size_t>(i - 1)];
  }
  const double d = deter(c.a);
  const SystemSolution s = lgs(augmented);
  const int flag = static_cast<int>(s.flag);
  // Condition numbers up to 1e6 leave about ten good digits of the
  // solutions and the inverse: six must agree.
  const bool wellConditioned = ref.cond < 1e6;

  // The product has no conditioning: each element to rounding of the sum
  // of the magnitudes of its terms.
  const Matrix p = product(c.a, c.b);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      double size = 0;
      for (int k = 1; k <= n; ++k) size += std::fabs(c.a(i, k) * c.b(k, j));
      const double expected = ref.product[static_cast<size_t>((i - 1) * n + (j - 1))];
      if (!(std::fabs(p(i, j) - expected) <= 1e-13 * size + 1e-300))
        fault("product element " + std::to_string(i) + "," + std::to_string(j) + " " +
              exactText(p(i, j)) + " against " + exactText(expected));
    }

  if (c.kind == "int") {
    if (ref.rankA != rang(c.a))
      fault("rank " + std::to_string(rang(c.a)) + " against " + std::to_string(ref.rankA));
    if (ref.exactDet != 0) {
      // A non-zero integer determinant is at least 1: never taken for 0.
      if (flag != 0)
        fault("system not solved although the determinant is " + exactText(ref.exactDet));
      if (wellConditioned && !(std::fabs(d - ref.exactDet) <= 1e-6 * std::fabs(ref.exactDet)))
        fault("determinant " + exactText(d) + " against " + exactText(ref.exactDet));
    } else {
      if (d != 0) fault("determinant " + exactText(d) + " of a singular matrix");
      // Cramer's rule decides by the numerators; where the rank of A is
      // n - 1 that is the true verdict too.
      if (flag != ref.cramer)
        fault("verdict " + std::to_string(flag) + " against " + std::to_string(ref.cramer));
      if (ref.rankA == n - 1 && flag != ref.byRanks)
        fault("verdict " + std::to_string(flag) + " against the ranks' " +
              std::to_string(ref.byRanks));
      // Gauss-Jordan meets an exact zero pivot only where the rows are equal,
      // doubles or zero.
      if (c.make != Make::kSumRow) try {
          inverse(c.a);
          fault("a singular matrix was inverted");
        } catch (const Error& e) {
          if (e.number() != Error::kSingularMatrix) fault(std::string("inverse: ") + e.what());
        }
    }
  } else {
    // Our tolerance is absolute: a determinant below 1e-12 counts as 0 (the
    // Hilbert matrices from order 6 on). Near the tolerance itself the two
    // computations may fall on different sides: no verdict there.
    const double size = std::fabs(ref.det);
    if (size < 0.5e-12 && flag == 0)
      fault("a system with determinant " + exactText(ref.det) + " solved");
    if (size > 2e-12 && flag != 0)
      fault("system not solved although the determinant is " + exactText(ref.det));
    if (wellConditioned && !(std::fabs(d - ref.det) <= 1e-6 * size))
      fault("determinant " + exactText(d) + " against " + exactText(ref.det));
  }

  if (wellConditioned && flag == 0 && !ref.x.empty() && !close(s.x, ref.x))
    fault("solution differs from numpy.linalg.solve");
  if (wellConditioned && !ref.inverse.empty()) {
    try {
      if (!close(cells(inverse(c.a)), ref.inverse)) fault("inverse differs from numpy.linalg.inv");
    } catch (const Error& e) {
      fault(std::string("inverse: ") + e.what());
    }
  }
  return faults;
}

std::string show(const Matrix& m) {
  std::ostringstream out;
  for (int i = 1; i <= m.rows(); ++i) {
    out << " (";
    for (int j = 1; j <= m.columns(); ++j) out << (j == 1 ? "" : ", ") << m(i, j);
    out << ")";
  }
  return out.str();
}

// The small routines and the vectors, as their Python lines.
std::vector<SmallCase> smallCases() {
  Random r;
  std::vector<SmallCase> cases;
  auto str = [](double v) { return exactText(v); };
  for (int i = 0; i < 1000; ++i) {
    const int big = i % 4 == 0 ? 1000000000 : 1000;
    double a = r.integer(-big, big), b = r.integer(-big, big);
    if (i % 10 == 0) a = 0;
    if (i % 20 == 0) b = 0;
    if (i % 7 == 0) b = a * r.integer(-30, 30);  // exact in a double
    cases.push_back({'G', {str(a), str(b)}});
  }
  const char ops[] = {'+', '-', '*', '/', '^'};
  for (int i = 0; i < 1000; ++i) {
    const char op = ops[i % 5];
    int p1 = r.integer(-999, 999), q1 = r.integer(1, 999), p2 = r.integer(-999, 999),
        q2 = r.integer(1, 999);
    if (i % 3 == 0) q1 = -q1;
    if (op == '/' && p2 == 0) p2 = 7;
    if (op == '^') {
      p1 = r.integer(-40, 40);
      if (p1 == 0) p1 = 3;
      q1 = r.integer(1, 40);
      p2 = r.integer(-4, 4);
      q2 = i % 2 == 0 ? 1 : r.integer(1, 5);
    }
    cases.push_back({'F', {str(p1), str(q1), str(p2), str(q2), std::string(1, op)}});
  }
  for (int i = 0; i < 1000; ++i) {
    std::vector<std::string> v;
    const int places = r.integer(0, 8);
    for (int k = 0; k < 3; ++k) {
      int m = r.integer(-99999, 99999);
      if (r.integer(0, 3) == 0) m = 0;
      char buffer[40];
      std::snprintf(buffer, sizeof buffer, "%.*f", places, m / std::pow(10.0, places));
      v.push_back(buffer);
    }
    cases.push_back({'N', v});
  }
  for (int i = 0; i < 1000; ++i) {
    const double x = r.decimal(-1, 1, 6) * std::pow(10.0, r.integer(-300, 300));
    cases.push_back({'K', {str(x)}});
  }
  for (int i = 0; i < 1000; ++i) cases.push_back({'R', {str(r.decimal(-10, 1100, 2))}});
  for (int i = 0; i < 1000; ++i) {
    std::vector<std::string> v;
    std::vector<double> comps;
    for (int k = 0; k < 12; ++k) comps.push_back(i % 2 ? r.integer(-9, 9) : r.decimal(-50, 50, 3));
    // Every tenth set has u3 = u1 + u2 in whole numbers: dependent, and
    // exactly so in the fixed formula of the determinant.
    if (i % 10 == 1)
      for (int k = 0; k < 3; ++k) comps[6 + k] = comps[k] + comps[3 + k];
    for (double c : comps) v.push_back(str(c));
    cases.push_back({'V', v});
  }
  // Deliberately different data for the reference.
  cases.push_back({'G', {"12", "18"}, true});
  cases.push_back({'F', {"1", "2", "1", "3", "+"}, true});
  cases.push_back({'N', {"2", "-4", "6"}, true});
  cases.push_back({'K', {"27"}, true});
  cases.push_back({'R', {"3"}, true});
  cases.push_back({'V', {"1", "2", "3", "4", "5", "6", "7", "8", "10", "1", "2", "3"}, true});
  return cases;
}

// What the reference is handed for a wrong case: the first argument changed.
std::string smallCaseText(int id, const SmallCase& c) {
  std::string s(1, c.tag);
  s += " " + std::to_string(id);
  for (size_t i = 0; i < c.args.size(); ++i) {
    std::string a = c.args[i];
    if (c.wrong && i == 0) a = exactText(std::strtod(a.c_str(), nullptr) + 2);
    s += " " + a;
  }
  return s + "\n";
}

double arg(const SmallCase& c, size_t i) {
  return std::strtod(c.args[i].c_str(), nullptr);
}

// Our routine on one small case against the reference's tokens.
std::vector<std::string> compareSmall(const SmallCase& c, const std::vector<std::string>& t) {
  std::vector<std::string> faults;
  auto number = [&](size_t i) { return std::strtod(t[i].c_str(), nullptr); };
  auto expectEqual = [&](const std::string& what, double ours, double ref) {
    if (ours != ref) faults.push_back(what + " " + exactText(ours) + " against " + exactText(ref));
  };
  auto expectNear = [&](const std::string& what, double ours, double ref, double tolerance) {
    if (!(std::fabs(ours - ref) <= tolerance))
      faults.push_back(what + " " + exactText(ours) + " against " + exactText(ref));
  };
  switch (c.tag) {
    case 'G':
      expectEqual("gcd", ggt(arg(c, 0), arg(c, 1)), number(1));
      break;
    case 'F': {
      const Fraction f = brop(arg(c, 0), arg(c, 1), arg(c, 2), arg(c, 3), c.args[4][0]);
      expectEqual("numerator", f.p, number(1));
      expectEqual("denominator", f.q, number(2));
      break;
    }
    case 'N': {
      double x = arg(c, 0), y = arg(c, 1), z = arg(c, 2);
      norm(x, y, z);
      expectEqual("x", x, number(1));
      expectEqual("y", y, number(2));
      expectEqual("z", z, number(3));
      break;
    }
    case 'K':
      // The true cube root rounded: ours within four units of the last
      // place (the C library's cbrt is off by up to about three).
      expectNear("cube root", kubiw(arg(c, 0)), number(1), 8.9e-16 * std::fabs(number(1)));
      break;
    case 'R':
      expectEqual("scale", bereich(arg(c, 0)), number(1));
      break;
    case 'V': {
      const Vec3 a{arg(c, 0), arg(c, 1), arg(c, 2)}, b{arg(c, 3), arg(c, 4), arg(c, 5)},
          u3{arg(c, 6), arg(c, 7), arg(c, 8)}, w{arg(c, 9), arg(c, 10), arg(c, 11)};
      const double size = length(a) * length(b);
      expectNear("dot", dot(a, b), number(1), 1e-13 * size);
      const Vec3 x = cross(a, b);
      expectNear("cross x", x.x, number(2), 1e-13 * size);
      expectNear("cross y", x.y, number(3), 1e-13 * size);
      expectNear("cross z", x.z, number(4), 1e-13 * size);
      // Our triple product counts values below 1e-12 as 0.
      expectNear("triple", triple(a, b, u3), number(5), 1e-12 * size * length(u3) + 1e-12);
      if (t[6] != "-") expectNear("angle", angleDegrees(a, b), number(6), 1e-6);
      const double cond = number(7);
      const SystemSolution s =
          lgs(Matrix{{a.x, b.x, u3.x, w.x}, {a.y, b.y, u3.y, w.y}, {a.z, b.z, u3.z, w.z}});
      if (t[8] == "-" || cond > 1e12) {
        if (s.flag == SystemFlag::kUnique) faults.push_back("dependent vectors combined");
      } else if (cond < 1e6) {
        if (s.flag != SystemFlag::kUnique) {
          faults.push_back("independent vectors found dependent");
        } else if (!close(s.x, {number(8), number(9), number(10)})) {
          faults.push_back("combination differs from numpy.linalg.solve");
        }
      }
      break;
    }
  }
  return faults;
}

// Writes every case, runs the reference once, and keeps its answers by id.
class LinalgReference : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    matrices_ = matrixCases();
    small_ = smallCases();
    std::string input;
    for (size_t i = 0; i < matrices_.size(); ++i)
      input += matrixCaseText(static_cast<int>(i), matrices_[i]);
    for (size_t i = 0; i < small_.size(); ++i)
      input += smallCaseText(static_cast<int>(matrices_.size() + i), small_[i]);
    const testing_support::ReferenceAnswers answers = testing_support::answerCases(
        "linalg_reference", "tests/linalg/linalg_reference.py", input, "numpy, sympy");
    run_ = answers.run;
    for (const std::vector<std::string>& t : answers.lines)
      if (!t.empty()) answers_[std::atoi(t[0].c_str())] = t;
  }

  void SetUp() override {
    if (run_ == PythonRun::kNoPython) GTEST_SKIP() << "python3-numpy or python3-sympy missing";
    ASSERT_EQ(run_, PythonRun::kDone) << "the reference script failed";
  }

  static inline std::vector<MatrixCase> matrices_;
  static inline std::vector<SmallCase> small_;
  static inline PythonRun run_ = PythonRun::kFailed;
  static inline std::map<int, std::vector<std::string>> answers_;
};

TEST_F(LinalgReference, MatricesAndSystems) {
  int singular = 0;
  for (size_t i = 0; i < matrices_.size(); ++i) {
    const MatrixCase& c = matrices_[i];
    SCOPED_TRACE(c.kind + " case " + std::to_string(i) + ":" + show(c.a));
    ASSERT_EQ(answers_.count(static_cast<int>(i)), 1u);
    const MatrixAnswer ref = parseMatrixAnswer(answers_[static_cast<int>(i)]);
    ASSERT_EQ(ref.product.size(), static_cast<size_t>(c.a.rows() * c.a.rows()));
    if (ref.exact && ref.exactDet == 0) ++singular;
    const std::vector<std::string> faults = compareMatrix(c, ref);
    if (c.wrong) {
      EXPECT_FALSE(faults.empty()) << "a wrong reference was accepted";
      continue;
    }
    for (const std::string& f : faults) ADD_FAILURE() << f;
  }
  // The singular makes must really have made singular matrices.
  EXPECT_GE(singular, 200);
}

TEST_F(LinalgReference, SmallRoutinesAndVectors) {
  const size_t first = matrices_.size();
  for (size_t i = 0; i < small_.size(); ++i) {
    const SmallCase& c = small_[i];
    std::string args;
    for (const std::string& a : c.args) args += " " + a;
    SCOPED_TRACE(std::string(1, c.tag) + args);
    const int id = static_cast<int>(first + i);
    ASSERT_EQ(answers_.count(id), 1u);
    const std::vector<std::string> faults = compareSmall(c, answers_[id]);
    if (c.wrong) {
      EXPECT_FALSE(faults.empty()) << "a wrong reference was accepted";
      continue;
    }
    for (const std::string& f : faults) ADD_FAILURE() << f;
  }
}

}  // namespace
}  // namespace kalmiro

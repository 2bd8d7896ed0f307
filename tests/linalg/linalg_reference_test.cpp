// The linear-algebra routines on about fifteen hundred random matrices and
// systems of orders 2 to 9 (whole numbers, decimals, Hilbert matrices,
// matrices scaled by powers of ten, exactly singular decimals) and on a
// thousand cases of each small routine, against SymPy's exact rationals of
// the typed entries, NumPy, and Python's fractions and gcd. The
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
// one row equals another, is twice another, is the sum of two others or is
// zero, or when a column is zero; decimal ones when a row is a decimal
// combination of two others. The reference takes every entry as the exact
// decimal the user typed, so an exactly singular matrix must be found
// singular whatever the rounding of its entries to doubles, and a regular
// one, however small or large its entries, must be solved.
enum class Make { kRandom, kEqualRow, kDoubleRow, kZeroRow, kZeroColumn, kSumRow };

struct MatrixCase {
  std::string kind;  // int, dec, hilbert, scaled, singular or fixed
  Make make = Make::kRandom;
  std::vector<std::string> a;    // n x n entries as typed, row by row
  std::vector<std::string> rhs;  // n entries
  Matrix b;                      // the second factor
  bool wrong = false;

  int order() const { return static_cast<int>(rhs.size()); }
  Matrix matrix() const {
    const int n = order();
    Matrix m(n, n);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j)
        m(i, j) = std::strtod(a[static_cast<size_t>((i - 1) * n + j - 1)].c_str(), nullptr);
    return m;
  }
  Matrix augmented() const {
    const int n = order();
    const Matrix m = matrix();
    Matrix g(n, n + 1);
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) g(i, j) = m(i, j);
      g(i, n + 1) = std::strtod(rhs[static_cast<size_t>(i - 1)].c_str(), nullptr);
    }
    return g;
  }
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

// A whole number of units of 10^-places as a decimal text, with an optional
// power of ten after it.
std::string decimalText(long long units, int places, int power = 0) {
  std::string digits = std::to_string(units < 0 ? -units : units);
  if (places > 0) {
    if (static_cast<int>(digits.size()) <= places)
      digits.insert(0, static_cast<size_t>(places + 1) - digits.size(), '0');
    digits.insert(digits.size() - static_cast<size_t>(places), ".");
  }
  std::string text = (units < 0 ? "-" : "") + digits;
  return power == 0 ? text : text + "e" + std::to_string(power);
}

std::vector<std::string> texts(const Matrix& m) {
  std::vector<std::string> t;
  for (int i = 1; i <= m.rows(); ++i)
    for (int j = 1; j <= m.columns(); ++j) t.push_back(exactText(m(i, j)));
  return t;
}

// The systems of the failures found before, typed as a user would.
std::vector<MatrixCase> fixedCases() {
  struct Fixed {
    std::vector<std::string> a, rhs;
  };
  const Fixed fixed[] = {
      // 0 x + 0 y = 1, 0 = 0: no solution.
      {{"0", "0", "0", "0"}, {"1", "0"}},
      // Three parallel planes: no solution, although every Cramer numerator
      // vanishes.
      {{"1", "1", "1", "1", "1", "1", "1", "1", "1"}, {"1", "2", "3"}},
      // Small and large entries: regular.
      {{"1e-5", "0", "0", "0", "2e-5", "0", "0", "0", "3e-5"}, {"1", "2", "3"}},
      {{"1e-10", "0", "0", "1e-10"}, {"3e-10", "1"}},
      {{"0.001", "0", "0", "0", "0", "0",     "0.001", "0", "0", "0", "0", "0",    "0.001",
        "0",     "0", "0", "0", "0", "0.001", "0",     "0", "0", "0", "0", "0.001"},
       {"1", "2", "3", "4", "5"}},
      {{"2e12", "1e12", "1e12", "3e12"}, {"5e12", "1e12"}},
      // Equations in very different units.
      {{"1e-8", "2e-8", "3e8", "-1e8"}, {"5e-8", "2e8"}},
  };
  std::vector<MatrixCase> cases;
  for (const Fixed& f : fixed) {
    MatrixCase c;
    c.kind = "fixed";
    c.a = f.a;
    c.rhs = f.rhs;
    c.b = Matrix(c.order(), c.order());
    cases.push_back(c);
  }
  return cases;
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
    Matrix a = randomMatrix(r, n, true);
    c.b = randomMatrix(r, n, true);
    std::vector<double> rhs;
    for (int k = 0; k < n; ++k) rhs.push_back(r.integer(-20, 20));
    const int p = r.integer(1, n), q = 1 + (p % n);  // two different rows
    const bool keep = i % 2 == 0;
    switch (c.make) {
      case Make::kRandom:
        break;
      case Make::kEqualRow:
        for (int j = 1; j <= n; ++j) a(q, j) = a(p, j);
        rhs[q - 1] = rhs[p - 1] + (keep ? 0 : 1);
        break;
      case Make::kDoubleRow:
        for (int j = 1; j <= n; ++j) a(q, j) = 2 * a(p, j);
        rhs[q - 1] = 2 * rhs[p - 1] + (keep ? 0 : 1);
        break;
      case Make::kZeroRow:
        for (int j = 1; j <= n; ++j) a(p, j) = 0;
        rhs[p - 1] = keep ? 0 : 3;
        break;
      case Make::kZeroColumn:
        for (int j = 1; j <= n; ++j) a(j, p) = 0;
        break;
      case Make::kSumRow: {
        const int s = 1 + (q % n);
        if (s == p) break;
        for (int j = 1; j <= n; ++j) a(s, j) = a(p, j) + a(q, j);
        rhs[s - 1] = rhs[p - 1] + rhs[q - 1] + (keep ? 0 : 1);
        break;
      }
    }
    c.a = texts(a);
    for (double v : rhs) c.rhs.push_back(exactText(v));
    cases.push_back(c);
  }
  for (int i = 0; i < 480; ++i) {
    MatrixCase c;
    c.kind = "dec";
    const int n = 2 + i % 8;
    for (int k = 0; k < n * n; ++k) c.a.push_back(decimalText(r.integer(-10000, 10000), 3));
    c.b = randomMatrix(r, n, false);
    for (int k = 0; k < n; ++k) c.rhs.push_back(decimalText(r.integer(-10000, 10000), 2));
    cases.push_back(c);
  }
  // Hilbert matrices rounded to 10 places: regular, but ill-conditioned.
  for (int n = 2; n <= 9; ++n)
    for (int k = 0; k < 5; ++k) {
      MatrixCase c;
      c.kind = "hilbert";
      char buffer[40];
      for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
          std::snprintf(buffer, sizeof buffer, "%.10f", 1.0 / (i + j - 1));
          c.a.push_back(buffer);
        }
      c.b = randomMatrix(r, n, false);
      for (int i = 0; i < n; ++i) c.rhs.push_back(std::to_string(r.integer(-5, 5)));
      cases.push_back(c);
    }
  // Random decimals scaled by one power of ten, or each row by its own (the
  // units of the equations): as regular as the unscaled matrix.
  for (int i = 0; i < 240; ++i) {
    MatrixCase c;
    c.kind = "scaled";
    const int n = 2 + i % 8;
    const bool byRow = i % 2 == 1;
    int power = r.integer(-12, 12);
    for (int row = 0; row < n; ++row) {
      if (byRow) power = r.integer(-12, 12);
      for (int j = 0; j < n; ++j) c.a.push_back(decimalText(r.integer(-10000, 10000), 3, power));
      c.rhs.push_back(decimalText(r.integer(-10000, 10000), 2, power));
    }
    c.b = randomMatrix(r, n, false);
    cases.push_back(c);
  }
  // Decimals, one row a decimal combination of two others (or one column,
  // for a quarter of them), the whole matrix scaled by a power of ten:
  // exactly singular, though not in doubles. The right-hand side keeps the
  // combination or breaks it.
  for (int i = 0; i < 240; ++i) {
    MatrixCase c;
    c.kind = "singular";
    const int n = 2 + i % 8;
    // Entries in units of 10^-4: three places times tenths.
    std::vector<std::vector<long long>> m(static_cast<size_t>(n),
                                          std::vector<long long>(static_cast<size_t>(n + 1)));
    for (auto& row : m)
      for (long long& v : row) v = 10LL * r.integer(-10000, 10000);
    const int p = r.integer(0, n - 1), q = (p + 1) % n, s = (p + n - 1) % n;
    const long long f = r.integer(-30, 30), g = n > 2 ? r.integer(-30, 30) : 0;
    const bool transposed = i % 4 == 2;
    for (int j = 0; j <= n; ++j) {
      const size_t sj = static_cast<size_t>(j);
      if (transposed) {
        if (j == n) break;
        m[sj][static_cast<size_t>(s)] =
            f * m[sj][static_cast<size_t>(p)] / 10 + g * m[sj][static_cast<size_t>(q)] / 10;
      } else {
        m[static_cast<size_t>(s)][sj] =
            f * m[static_cast<size_t>(p)][sj] / 10 + g * m[static_cast<size_t>(q)][sj] / 10;
      }
    }
    if (i % 2 == 1) m[static_cast<size_t>(s)][static_cast<size_t>(n)] += 10;
    const int power = r.integer(-12, 12);
    for (int row = 0; row < n; ++row) {
      for (int j = 0; j < n; ++j)
        c.a.push_back(decimalText(m[static_cast<size_t>(row)][static_cast<size_t>(j)], 4, power));
      c.rhs.push_back(decimalText(m[static_cast<size_t>(row)][static_cast<size_t>(n)], 4, power));
    }
    c.b = randomMatrix(r, n, false);
    cases.push_back(c);
  }
  for (const MatrixCase& c : fixedCases()) cases.push_back(c);
  // The reference gets a matrix with one element changed.
  for (int k : {3, 500, 1480}) {
    MatrixCase c = cases[static_cast<size_t>(k)];
    c.wrong = true;
    cases.push_back(c);
  }
  return cases;
}

std::string matrixCaseText(int id, const MatrixCase& c) {
  const int n = c.order();
  std::string s = "M " + std::to_string(id) + " " + c.kind + " " + std::to_string(n) + "\n";
  for (size_t k = 0; k < c.a.size(); ++k)
    s += (c.wrong && k == 0 ? exactText(std::strtod(c.a[k].c_str(), nullptr) + 1) : c.a[k]) + " ";
  s += "\n";
  for (const std::string& v : c.rhs) s += v + " ";
  s += "\n";
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) s += exactText(c.b(i, j)) + " ";
  return s + "\n";
}

// The reference's answer to one matrix case.
struct MatrixAnswer {
  double det = 0, cond = 0;
  int numpyRank = 0;
  double exactDet = 0;
  int rankA = 0, rankAb = 0, byRanks = 0;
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
  if (t.size() < 8) return a;
  a.det = std::strtod(t[1].c_str(), nullptr);
  a.cond = std::strtod(t[2].c_str(), nullptr);
  a.numpyRank = std::atoi(t[3].c_str());
  a.exactDet = std::strtod(t[4].c_str(), nullptr);
  a.rankA = std::atoi(t[5].c_str());
  a.rankAb = std::atoi(t[6].c_str());
  a.byRanks = std::atoi(t[7].c_str());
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

// Vectors agree to `rel`, measured against the largest element.
bool close(const std::vector<double>& ours, const std::vector<double>& ref, double rel) {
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
  const int n = c.order();
  const Matrix a = c.matrix();
  const double d = deter(a);
  const int rank = rang(a);
  const SystemSolution s = solveSystem(c.augmented());
  const int flag = static_cast<int>(s.flag);

  // The product has no conditioning: each element to rounding of the sum
  // of the magnitudes of its terms.
  const Matrix p = product(a, c.b);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      double size = 0;
      for (int k = 1; k <= n; ++k) size += std::fabs(a(i, k) * c.b(k, j));
      const double expected = ref.product[static_cast<size_t>((i - 1) * n + (j - 1))];
      if (!(std::fabs(p(i, j) - expected) <= 1e-13 * size + 1e-300))
        fault("product element " + std::to_string(i) + "," + std::to_string(j) + " " +
              exactText(p(i, j)) + " against " + exactText(expected));
    }

  if (ref.rankA < n) {
    // Exactly singular as typed: the verdict, the rank and the determinant
    // say so together, and the inverse is refused.
    if (rank != ref.rankA)
      fault("rank " + std::to_string(rank) + " against " + std::to_string(ref.rankA));
    if (d != 0) fault("determinant " + exactText(d) + " of a singular matrix");
    if (flag != ref.byRanks)
      fault("verdict " + std::to_string(flag) + " against the ranks' " +
            std::to_string(ref.byRanks));
    try {
      inverse(a);
      fault("a singular matrix was inverted");
    } catch (const Error& e) {
      if (e.number() != Error::kSingularMatrix) fault(std::string("inverse: ") + e.what());
    }
    return faults;
  }
  // Regular: a condition number far from the tolerance (1e13) must give a
  // solution, full rank and a determinant that is not 0. The entries as
  // doubles differ from the typed decimals by half a unit of the last place,
  // which moves the exact answers by about the condition number times that.
  if (!(ref.cond < 1e11)) return faults;
  if (rank != n) fault("rank " + std::to_string(rank) + " of a regular matrix");
  if (flag != 0) fault("regular system not solved, verdict " + std::to_string(flag));
  const double rel = 1e-14 + 4e-16 * ref.cond;
  if (!(std::fabs(d - ref.exactDet) <= (1e-13 + 4e-16 * n * ref.cond) * std::fabs(ref.exactDet)))
    fault("determinant " + exactText(d) + " against " + exactText(ref.exactDet));
  if (flag == 0 && !close(s.x, ref.x, rel)) fault("solution differs from the exact one");
  try {
    if (!close(cells(inverse(a)), ref.inverse, rel)) fault("inverse differs from the exact one");
  } catch (const Error& e) {
    fault(std::string("inverse: ") + e.what());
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
          solveSystem(Matrix{{a.x, b.x, u3.x, w.x}, {a.y, b.y, u3.y, w.y}, {a.z, b.z, u3.z, w.z}});
      if (t[8] == "-" || cond > 1e12) {
        if (s.flag == SystemFlag::kUnique) faults.push_back("dependent vectors combined");
      } else if (cond < 1e6) {
        if (s.flag != SystemFlag::kUnique) {
          faults.push_back("independent vectors found dependent");
        } else if (!close(s.x, {number(8), number(9), number(10)}, 1e-6)) {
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
    SCOPED_TRACE(c.kind + " case " + std::to_string(i) + ":" + show(c.augmented()));
    ASSERT_EQ(answers_.count(static_cast<int>(i)), 1u);
    const MatrixAnswer ref = parseMatrixAnswer(answers_[static_cast<int>(i)]);
    ASSERT_EQ(ref.product.size(), static_cast<size_t>(c.order() * c.order()));
    if (ref.rankA < c.order()) ++singular;
    const std::vector<std::string> faults = compareMatrix(c, ref);
    if (c.wrong) {
      EXPECT_FALSE(faults.empty()) << "a wrong reference was accepted";
      continue;
    }
    for (const std::string& f : faults) ADD_FAILURE() << f;
  }
  // The singular makes must really have made singular matrices.
  EXPECT_GE(singular, 400);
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

// The routines the linear-algebra topics and other subsystems share: the
// determinant and rank with their fixed absolute tolerances, Cramer's rule,
// the fraction and gcd helpers, and the vector operations.

#include "linalg/linalg.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/check.h"
#include "platform/checked_math.h"

namespace kalmiro {

namespace {

// A determinant smaller than this in magnitude counts as 0.
constexpr double kDeterminantZero = 1e-12;
// Elements smaller than this in magnitude are set to 0 during the rank
// elimination.
constexpr double kEliminationZero = 1e-9;

// A matrix of whole numbers has a whole determinant, so one below 1/2 in
// magnitude is 0: rounding residues of the elimination (about 1e-16 of the
// intermediate products, beyond the absolute tolerance from order 4 on) must
// not make a singular system of whole numbers look solvable.
bool wholeNumbers(const Matrix& m) {
  for (int i = 1; i <= m.rows(); ++i)
    for (int j = 1; j <= m.columns(); ++j)
      if (m(i, j) != std::floor(m(i, j)) || std::fabs(m(i, j)) > 0x1p53) return false;
  return true;
}

// Rounds halves up, the rounding of fractions and directions.
double roundHalfUp(double x) {
  return std::floor(x + 0.5);
}

// Turns a negative zero into zero, so a flipped sign never shows "-0".
double plainZero(double x) {
  return x + 0.0;
}

double sign(double x) {
  return x > 0 ? 1 : (x < 0 ? -1 : 0);
}

// The number of non-zero rows of the row echelon form (partial pivoting,
// elements below the elimination tolerance set to 0).
int echelonRank(Matrix m) {
  const int n = m.rows();
  int rank = 0;
  for (int c = 1; c <= n && rank < n; ++c) {
    int pivot = rank + 1;
    for (int r = rank + 2; r <= n; ++r)
      if (std::fabs(m(r, c)) > std::fabs(m(pivot, c))) pivot = r;
    if (std::fabs(m(pivot, c)) < kEliminationZero) continue;
    ++rank;
    for (int j = 1; j <= n; ++j) std::swap(m(pivot, j), m(rank, j));
    for (int r = rank + 1; r <= n; ++r) {
      const double f = m(r, c) / m(rank, c);
      for (int j = c; j <= n; ++j) {
        m(r, j) -= f * m(rank, j);
        if (std::fabs(m(r, j)) < kEliminationZero) m(r, j) = 0;
      }
    }
  }
  return rank;
}

}  // namespace

double deter(const Matrix& m) {
  KALMIRO_CHECK(m.rows() == m.columns());
  double d;
  switch (m.rows()) {
    case 1:
      d = m(1, 1);
      break;
    case 2:
      d = m(1, 1) * m(2, 2) - m(2, 1) * m(1, 2);
      break;
    case 3:
      d = m(1, 1) * m(2, 2) * m(3, 3) + m(1, 2) * m(2, 3) * m(3, 1) + m(1, 3) * m(2, 1) * m(3, 2) -
          m(3, 1) * m(2, 2) * m(1, 3) - m(3, 2) * m(2, 3) * m(1, 1) - m(3, 3) * m(2, 1) * m(1, 2);
      break;
    default:
      d = determinant(m);
      break;
  }
  // The fixed formulas may overflow on huge elements; that is an overflow,
  // not a singular matrix.
  checked(d);
  if (std::fabs(d) < kDeterminantZero) return 0;
  if (std::fabs(d) < 0.5 && wholeNumbers(m)) return 0;
  return d;
}

int rang(Matrix m) {
  KALMIRO_CHECK(m.rows() == m.columns());
  const int n = m.rows();
  if (deter(m) != 0) return n;
  // Towards a lower triangular form, from the last column backwards: row i
  // (after bringing up the largest element of column i among rows 1..i)
  // clears column i in every row above it.
  for (int i = n; i >= 2; --i) {
    for (int k = i - 1; k >= 1; --k) {
      int pivot = i;
      double largest = std::fabs(m(i, i));
      for (int r = i - 1; r >= 1; --r)
        if (std::fabs(m(r, i)) > largest) {
          largest = std::fabs(m(r, i));
          pivot = r;
        }
      if (largest == 0) continue;
      if (pivot != i)
        for (int j = 1; j <= n; ++j) std::swap(m(pivot, j), m(i, j));
      // Column i of row k changes last, so every column uses its old value.
      for (int j = 1; j <= i; ++j) {
        m(k, j) = m(k, j) - m(k, i) * m(i, j) / m(i, i);
        if (std::fabs(m(k, j)) < kEliminationZero) m(k, j) = 0;
      }
    }
  }
  int rank = n;
  for (int i = 1; i <= n; ++i)
    if (m(i, i) == 0) --rank;
  // The diagonal elements that are not 0 give a lower bound only: a zero on
  // the diagonal may have non-zero elements below it ((0, 0), (1, 0) counts
  // 0 but has rank 1). Row echelon form of the eliminated matrix, with the
  // same tolerance, finds those.
  return std::max(rank, echelonRank(m));
}

SystemSolution lgs(const Matrix& a) {
  const int n = a.rows();
  KALMIRO_CHECK(a.columns() == n + 1);
  Matrix coefficients(n, n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) coefficients(i, j) = a(i, j);
  const double d = deter(coefficients);

  // The determinant of the coefficients with column j replaced by the
  // right-hand side.
  auto numerator = [&](int j) {
    Matrix mj = coefficients;
    for (int i = 1; i <= n; ++i) mj(i, j) = a(i, n + 1);
    return deter(mj);
  };

  SystemSolution solution;
  if (d != 0) {
    solution.flag = SystemFlag::kUnique;
    solution.x.resize(static_cast<size_t>(n));
    for (int j = 1; j <= n; ++j) solution.x[static_cast<size_t>(j - 1)] = checked(numerator(j) / d);
    return solution;
  }
  // Every numerator is computed (and so may overflow) before the verdict.
  bool allZero = true;
  for (int j = 1; j <= n; ++j)
    if (numerator(j) != 0) allZero = false;
  solution.flag = allZero ? SystemFlag::kNotUnique : SystemFlag::kNone;
  return solution;
}

double ggt(double a, double b) {
  a = std::fabs(std::round(checked(a)));
  b = std::fabs(std::round(checked(b)));
  if (a == 0 || b == 0) return std::max(a + b, 1.0);
  // Euclid; the remainder of two whole doubles is exact.
  while (b != 0) {
    const double r = std::fmod(a, b);
    a = b;
    b = r;
  }
  return a;
}

Fraction brop(double p1, double q1, double p2, double q2, char op) {
  if (const double g = ggt(p1, q1); g > 1) {
    p1 /= g;
    q1 /= g;
  }
  if (const double g = ggt(p2, q2); g > 1) {
    p2 /= g;
    q2 /= g;
  }
  double p = p1, q = q1;
  switch (op) {
    case '+':
    case '-': {
      const double g = ggt(q1, q2);
      const double s = op == '+' ? 1 : -1;
      p = p1 * q2 / g + s * (p2 * q1 / g);
      q = q1 * q2 / g;
      break;
    }
    case '*':
      p = p1 * p2;
      q = q1 * q2;
      break;
    case '/':
      p = p1 * q2;
      q = q1 * p2;
      break;
    case '^': {
      // Only whole exponents; a fractional one counts as 1.
      double e = q2 == 1 ? p2 : 1;
      if (e < 0) {
        std::swap(p1, q1);
        e = -e;
      }
      p = std::pow(p1, e);
      q = std::pow(q1, e);
      break;
    }
    default:
      break;
  }
  p = roundHalfUp(checked(p));
  q = roundHalfUp(checked(q));
  const double g = ggt(p, q);
  p = checked(roundHalfUp(p / g));
  q = checked(roundHalfUp(q / g));
  if (q < 0) {
    p = -p;
    q = -q;
  }
  return {plainZero(p), plainZero(q)};
}

void norm(double& x, double& y, double& z) {
  // Each component rounded to 8 decimals and scaled by 1e8, in one step:
  // floor(c * 1e8 + 0.5).
  double c[3] = {x, y, z};
  for (double& v : c) v = roundHalfUp(checked(checked(v) * 1e8));
  const int zeros = static_cast<int>(std::count(c, c + 3, 0.0));
  if (zeros == 2)
    for (double& v : c) v = sign(v);
  const double g = ggt(ggt(c[0], c[1]), c[2]);
  for (double& v : c) v /= g;
  const double* first = std::find_if(c, c + 3, [](double v) { return v != 0; });
  if (first != c + 3 && *first < 0)
    for (double& v : c) v = -v;
  x = plainZero(c[0]);
  y = plainZero(c[1]);
  z = plainZero(c[2]);
}

double kubiw(double x) {
  // cbrt is within a few units of the last place everywhere; the power 1/3
  // is not (1/3 is not a double): 128 units off for 1e-300.
  return checked(std::cbrt(x));
}

double bereich(double x) {
  static constexpr double kScale[] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
  for (double v : kScale)
    if (v > x) return v;
  return 1000;
}

double dot(const Vec3& a, const Vec3& b) {
  return checked(a.x * b.x + a.y * b.y + a.z * b.z);
}

double length(const Vec3& a) {
  return checked(std::hypot(a.x, a.y, a.z));
}

Vec3 cross(const Vec3& a, const Vec3& b) {
  return {checked(a.y * b.z - a.z * b.y), checked(a.z * b.x - a.x * b.z),
          checked(a.x * b.y - a.y * b.x)};
}

double angleDegrees(const Vec3& a, const Vec3& b) {
  // Each vector is first divided by its largest component, so neither its
  // length nor the scalar product can overflow or underflow.
  auto unit = [](const Vec3& v) {
    const double largest = std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
    if (!(largest > 0)) throw Error(Error::kDivisionByZero, "Division by zero");
    const Vec3 s{checked(v.x / largest), checked(v.y / largest), checked(v.z / largest)};
    const double l = std::hypot(s.x, s.y, s.z);
    return Vec3{s.x / l, s.y / l, s.z / l};
  };
  const double cosine = std::clamp(dot(unit(a), unit(b)), -1.0, 1.0);
  return std::acos(cosine) * 180 / std::numbers::pi;
}

double triple(const Vec3& a, const Vec3& b, const Vec3& c) {
  return deter(Matrix{{a.x, b.x, c.x}, {a.y, b.y, c.y}, {a.z, b.z, c.z}});
}

}  // namespace kalmiro

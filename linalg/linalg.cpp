// The routines the linear-algebra topics and other subsystems share: the
// determinant, the rank and the solver, which judge singularity relative to
// the size of the matrix, the fraction and gcd helpers, and the vectors.

#include "linalg/linalg.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/check.h"
#include "platform/checked_math.h"

namespace kalmiro {

namespace {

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

// The determinant of a square matrix: orders 2 and 3 by their formulas
// (Sarrus' rule in its fixed order of terms), larger ones by
// `determinant`, order 1 the element. Overflow when it is not finite.
double formulaDeterminant(const Matrix& m) {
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
  return checked(d);
}

// The determinant of Cramer's rule in `lgs`: `formulaDeterminant` with a
// fixed absolute tolerance; below 1e-12 in magnitude it is 0, and so is one below 1/2
// when every element is a whole number (its true determinant is whole).
double cramerDeterminant(const Matrix& m) {
  const double d = formulaDeterminant(m);
  if (std::fabs(d) < 1e-12) return 0;
  if (std::fabs(d) < 0.5) {
    for (int i = 1; i <= m.rows(); ++i)
      for (int j = 1; j <= m.columns(); ++j)
        if (m(i, j) != std::floor(m(i, j)) || std::fabs(m(i, j)) > 0x1p53) return d;
    return 0;
  }
  return d;
}

}  // namespace

double deter(const Matrix& m) {
  KALMIRO_CHECK(m.rows() == m.columns());
  // A singular matrix has determinant 0, whatever rounding residue the
  // formulas would leave; huge elements of a singular matrix are no overflow.
  if (isSingular(m)) return 0;
  return formulaDeterminant(m);
}

int rang(const Matrix& m) {
  KALMIRO_CHECK(m.rows() == m.columns());
  return numericalRank(m);
}

SystemSolution lgs(const Matrix& a) {
  const int n = a.rows();
  KALMIRO_CHECK(a.columns() == n + 1);
  Matrix coefficients(n, n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) coefficients(i, j) = a(i, j);
  const double d = cramerDeterminant(coefficients);

  // The determinant of the coefficients with column j replaced by the
  // right-hand side.
  auto numerator = [&](int j) {
    Matrix mj = coefficients;
    for (int i = 1; i <= n; ++i) mj(i, j) = a(i, n + 1);
    return cramerDeterminant(mj);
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

SystemSolution solveSystem(const Matrix& a) {
  const int n = a.rows();
  KALMIRO_CHECK(a.columns() == n + 1);
  Matrix coefficients(n, n);
  std::vector<double> rhs(static_cast<size_t>(n));
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) coefficients(i, j) = a(i, j);
    rhs[static_cast<size_t>(i - 1)] = a(i, n + 1);
  }
  SystemSolution solution;
  const int rank = numericalRank(coefficients);
  if (rank == n) {
    solution.flag = SystemFlag::kUnique;
    solution.x = solve(coefficients, rhs);
    return solution;
  }
  // The equations agree when the right-hand side adds no rank.
  solution.flag = numericalRank(a) > rank ? SystemFlag::kNone : SystemFlag::kNotUnique;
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

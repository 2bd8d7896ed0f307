// The matrix type and the three general matrix operations: determinant,
// inverse and product, all with partial pivoting where they eliminate.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "linalg/linalg.h"
#include "platform/check.h"
#include "platform/checked_math.h"

namespace kalmiro {

Matrix::Matrix(std::initializer_list<std::initializer_list<double>> rows)
    : rows_(static_cast<int>(rows.size())),
      columns_(rows.size() == 0 ? 0 : static_cast<int>(rows.begin()->size())) {
  cells_.reserve(static_cast<size_t>(rows_ * columns_));
  for (const auto& row : rows) {
    KALMIRO_CHECK(static_cast<int>(row.size()) == columns_);
    cells_.insert(cells_.end(), row.begin(), row.end());
  }
}

size_t Matrix::index(int row, int column) const {
  KALMIRO_CHECK(row >= 1 && row <= rows_ && column >= 1 && column <= columns_);
  return static_cast<size_t>((row - 1) * columns_ + (column - 1));
}

namespace {

// A square working copy, row-major and addressed from 0, for the
// eliminations.
class Square {
 public:
  explicit Square(const Matrix& m) : n_(m.rows()), cells_(static_cast<size_t>(n_ * n_)) {
    KALMIRO_CHECK(m.rows() == m.columns());
    for (int i = 0; i < n_; ++i)
      for (int j = 0; j < n_; ++j) at(i, j) = checked(m(i + 1, j + 1));
  }
  static Square identity(int n) {
    Square s(n);
    for (int i = 0; i < n; ++i) s.at(i, i) = 1;
    return s;
  }

  int order() const { return n_; }
  double& at(int i, int j) { return cells_[static_cast<size_t>(i * n_ + j)]; }
  double* row(int i) { return &cells_[static_cast<size_t>(i * n_)]; }
  void swapRows(int a, int b) { std::swap_ranges(row(a), row(a) + n_, row(b)); }
  // The row from `from` on whose element in column `column` is largest in
  // magnitude (the first of equals).
  int pivotRow(int column, int from) {
    int best = from;
    for (int r = from + 1; r < n_; ++r)
      if (std::fabs(at(r, column)) > std::fabs(at(best, column))) best = r;
    return best;
  }
  // An element that became infinite or not a number during an elimination
  // means the matrix's numbers overflowed: that is the verdict, whatever
  // else the elimination found.
  void checkFinite() const {
    for (double v : cells_) checked(v);
  }
  Matrix toMatrix() const {
    Matrix m(n_, n_);
    for (int i = 0; i < n_; ++i)
      for (int j = 0; j < n_; ++j) m(i + 1, j + 1) = cells_[static_cast<size_t>(i * n_ + j)];
    return m;
  }

 private:
  explicit Square(int n) : n_(n), cells_(static_cast<size_t>(n * n), 0.0) {}
  int n_;
  std::vector<double> cells_;
};

}  // namespace

double determinant(const Matrix& m) {
  Square a(m);
  const int n = a.order();
  // The product of the pivots is kept as a mantissa and a power of two, so
  // that a large pivot followed by a small one does not overflow on the way.
  double mantissa = 1;
  long exponent = 0;
  for (int c = 0; c < n; ++c) {
    const int p = a.pivotRow(c, c);
    if (a.at(p, c) == 0) {
      a.checkFinite();
      return 0;
    }
    if (p != c) {
      a.swapRows(p, c);
      mantissa = -mantissa;
    }
    const double pivot = a.at(c, c);
    int pivotExponent = 0, productExponent = 0;
    mantissa = std::frexp(mantissa * std::frexp(pivot, &pivotExponent), &productExponent);
    exponent += pivotExponent + productExponent;
    const double* pivotRow = a.row(c);
    for (int r = c + 1; r < n; ++r) {
      double* row = a.row(r);
      const double f = row[c] / pivot;
      if (f == 0) continue;
      for (int k = c + 1; k < n; ++k) row[k] -= f * pivotRow[k];
    }
  }
  a.checkFinite();
  return checked(std::ldexp(mantissa, static_cast<int>(std::clamp(exponent, -100000L, 100000L))));
}

namespace {

// Singular values below this fraction of the largest one, in the balanced
// matrix, count as 0. Decimal entries of an exactly singular matrix differ
// from it by their rounding to doubles, which leaves about 1e-16; a matrix
// this close to a singular one has lost all but about three digits of its
// solutions anyway.
constexpr double kRelativeZero = 1e-13;

// A dense working copy, row-major and addressed from 0, with its rows and
// then its columns scaled by powers of two so that the largest element of
// each is in [0.5, 1). The scaling is exact, and it makes every measure of
// nearness to a singular matrix independent of the units of the equations
// and of the unknowns: 1e-10 times the identity is as regular as the
// identity.
class Balanced {
 public:
  explicit Balanced(const Matrix& m)
      : rows_(m.rows()),
        columns_(m.columns()),
        cells_(static_cast<size_t>(rows_ * columns_)),
        rowScale_(static_cast<size_t>(rows_), 0),
        columnScale_(static_cast<size_t>(columns_), 0) {
    for (int i = 0; i < rows_; ++i)
      for (int j = 0; j < columns_; ++j) at(i, j) = checked(m(i + 1, j + 1));
    for (int i = 0; i < rows_; ++i) {
      double largest = 0;
      for (int j = 0; j < columns_; ++j) largest = std::max(largest, std::fabs(at(i, j)));
      rowScale_[static_cast<size_t>(i)] = exponentBelow(largest);
      for (int j = 0; j < columns_; ++j)
        at(i, j) = std::ldexp(at(i, j), rowScale_[static_cast<size_t>(i)]);
    }
    for (int j = 0; j < columns_; ++j) {
      double largest = 0;
      for (int i = 0; i < rows_; ++i) largest = std::max(largest, std::fabs(at(i, j)));
      columnScale_[static_cast<size_t>(j)] = exponentBelow(largest);
      for (int i = 0; i < rows_; ++i)
        at(i, j) = std::ldexp(at(i, j), columnScale_[static_cast<size_t>(j)]);
    }
  }

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  double& at(int i, int j) { return cells_[static_cast<size_t>(i * columns_ + j)]; }
  double at(int i, int j) const { return cells_[static_cast<size_t>(i * columns_ + j)]; }
  // The power of two row i (column j) was multiplied by.
  int rowScale(int i) const { return rowScale_[static_cast<size_t>(i)]; }
  int columnScale(int j) const { return columnScale_[static_cast<size_t>(j)]; }

 private:
  // The power of two that brings `largest` into [0.5, 1); 0 for 0. (The
  // factor itself may be beyond the doubles: 2^1029 for 1e-310.)
  static int exponentBelow(double largest) {
    if (largest == 0) return 0;
    int exponent = 0;
    std::frexp(largest, &exponent);
    return -exponent;
  }

  int rows_, columns_;
  std::vector<double> cells_;
  std::vector<int> rowScale_, columnScale_;
};

// The singular values of a matrix, largest first, by one-sided Jacobi
// rotations of its columns (accurate for the small orders here).
std::vector<double> singularValues(const Balanced& b) {
  const int m = b.rows(), n = b.columns();
  std::vector<std::vector<double>> column(static_cast<size_t>(n),
                                          std::vector<double>(static_cast<size_t>(m)));
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < m; ++i) column[static_cast<size_t>(j)][static_cast<size_t>(i)] = b.at(i, j);
  const double eps = std::numeric_limits<double>::epsilon();
  for (int sweep = 0; sweep < 60; ++sweep) {
    bool rotated = false;
    for (int p = 0; p + 1 < n; ++p)
      for (int q = p + 1; q < n; ++q) {
        std::vector<double>& x = column[static_cast<size_t>(p)];
        std::vector<double>& y = column[static_cast<size_t>(q)];
        double alpha = 0, beta = 0, gamma = 0;
        for (int i = 0; i < m; ++i) {
          const size_t k = static_cast<size_t>(i);
          alpha += x[k] * x[k];
          beta += y[k] * y[k];
          gamma += x[k] * y[k];
        }
        if (gamma == 0 || std::fabs(gamma) <= eps * std::sqrt(alpha * beta)) continue;
        rotated = true;
        const double zeta = (beta - alpha) / (2 * gamma);
        const double t = (zeta >= 0 ? 1.0 : -1.0) / (std::fabs(zeta) + std::hypot(1.0, zeta));
        const double c = 1 / std::hypot(1.0, t), s = c * t;
        for (int i = 0; i < m; ++i) {
          const size_t k = static_cast<size_t>(i);
          const double u = x[k], v = y[k];
          x[k] = c * u - s * v;
          y[k] = s * u + c * v;
        }
      }
    if (!rotated) break;
  }
  std::vector<double> sigma;
  for (const std::vector<double>& c : column) {
    double sum = 0;
    for (double v : c) sum += v * v;
    sigma.push_back(std::sqrt(sum));
  }
  std::sort(sigma.begin(), sigma.end(), std::greater<>());
  return sigma;
}

int rankOf(const Balanced& b) {
  const std::vector<double> sigma = singularValues(b);
  if (sigma.empty() || sigma.front() == 0) return 0;
  const double zero = kRelativeZero * sigma.front();
  return static_cast<int>(
      std::count_if(sigma.begin(), sigma.end(), [&](double s) { return s > zero; }));
}

// LU factors of a balanced square matrix with partial pivoting, and
// solutions refined with accurate residuals until they stop improving: the
// result is close to the correctly rounded solution even for matrices
// whose condition costs most of the working digits.
class Factored {
 public:
  explicit Factored(const Balanced& b) : n_(b.rows()), a_(b), lu_(static_cast<size_t>(n_)) {
    for (int i = 0; i < n_; ++i) {
      lu_[static_cast<size_t>(i)].resize(static_cast<size_t>(n_));
      for (int j = 0; j < n_; ++j) lu_[static_cast<size_t>(i)][static_cast<size_t>(j)] = b.at(i, j);
    }
    order_.resize(static_cast<size_t>(n_));
    for (int i = 0; i < n_; ++i) order_[static_cast<size_t>(i)] = i;
    for (int c = 0; c < n_; ++c) {
      int p = c;
      for (int r = c + 1; r < n_; ++r)
        if (std::fabs(cell(r, c)) > std::fabs(cell(p, c))) p = r;
      if (cell(p, c) == 0) throw Error(Error::kSingularMatrix, "Singular matrix");
      std::swap(lu_[static_cast<size_t>(p)], lu_[static_cast<size_t>(c)]);
      std::swap(order_[static_cast<size_t>(p)], order_[static_cast<size_t>(c)]);
      for (int r = c + 1; r < n_; ++r) {
        const double f = cell(r, c) / cell(c, c);
        cell(r, c) = f;
        for (int k = c + 1; k < n_; ++k) cell(r, k) -= f * cell(c, k);
      }
    }
  }

  // The solution of the balanced system for the right-hand side `rhs`.
  std::vector<double> solve(const std::vector<double>& rhs) const {
    std::vector<double> x = substitute(rhs);
    double previous = std::numeric_limits<double>::infinity();
    for (int step = 0; step < 8; ++step) {
      std::vector<double> residual(static_cast<size_t>(n_));
      for (int i = 0; i < n_; ++i) residual[static_cast<size_t>(i)] = accurateResidual(i, x, rhs);
      const std::vector<double> d = substitute(residual);
      double size = 0, change = 0;
      for (int j = 0; j < n_; ++j) {
        size = std::max(size, std::fabs(x[static_cast<size_t>(j)]));
        change = std::max(change, std::fabs(d[static_cast<size_t>(j)]));
      }
      if (!(change < previous)) break;  // no longer converging
      for (int j = 0; j < n_; ++j) x[static_cast<size_t>(j)] += d[static_cast<size_t>(j)];
      previous = change;
      if (change <= std::numeric_limits<double>::epsilon() * size) break;
    }
    return x;
  }

  // The solution for `rhs` straight from the factors, unrefined.
  std::vector<double> plainSolve(const std::vector<double>& rhs) const { return substitute(rhs); }

 private:
  double& cell(int i, int j) { return lu_[static_cast<size_t>(i)][static_cast<size_t>(j)]; }
  double cell(int i, int j) const { return lu_[static_cast<size_t>(i)][static_cast<size_t>(j)]; }

  // rhs[i] - sum a(i, j) x[j] with the rounding errors of the products and
  // sums kept (error-free transformations): as if in twice the working
  // precision, so that the residual of a nearly right solution keeps its
  // digits.
  double accurateResidual(int i, const std::vector<double>& x,
                          const std::vector<double>& rhs) const {
    double sum = 0, correction = 0;
    auto add = [&](double a, double b) {
      const double p = a * b;
      const double pError = std::fma(a, b, -p);
      const double t = sum + p;
      const double z = t - sum;
      correction += (sum - (t - z)) + (p - z) + pError;
      sum = t;
    };
    for (int j = 0; j < n_; ++j) add(-a_.at(i, j), x[static_cast<size_t>(j)]);
    add(rhs[static_cast<size_t>(i)], 1);
    return sum + correction;
  }

  std::vector<double> substitute(const std::vector<double>& rhs) const {
    std::vector<double> y(static_cast<size_t>(n_));
    for (int i = 0; i < n_; ++i) {
      double s = rhs[static_cast<size_t>(order_[static_cast<size_t>(i)])];
      for (int k = 0; k < i; ++k) s -= cell(i, k) * y[static_cast<size_t>(k)];
      y[static_cast<size_t>(i)] = s;
    }
    for (int i = n_ - 1; i >= 0; --i) {
      double s = y[static_cast<size_t>(i)];
      for (int k = i + 1; k < n_; ++k) s -= cell(i, k) * y[static_cast<size_t>(k)];
      y[static_cast<size_t>(i)] = s / cell(i, i);
    }
    return y;
  }

  int n_;
  const Balanced& a_;
  std::vector<std::vector<double>> lu_;
  std::vector<int> order_;
};

// Whether a square balanced matrix certainly has full rank, decided
// without its singular values: its factors exist and the condition
// n ||A|| ||inverse(A)|| (maximum row sums), which bounds the ratio of the
// largest to the smallest singular value, stays a thousand times inside
// the tolerance. Most matrices are settled here; the rest go to
// `rankOf`.
bool clearlyRegular(const Balanced& b) {
  const int n = b.rows();
  if (n == 0 || b.columns() != n) return false;
  std::vector<double> inverseRowSums(static_cast<size_t>(n), 0.0);
  try {
    const Factored factors(b);
    for (int j = 0; j < n; ++j) {
      std::vector<double> unit(static_cast<size_t>(n), 0.0);
      unit[static_cast<size_t>(j)] = 1;
      const std::vector<double> column = factors.plainSolve(unit);
      for (int i = 0; i < n; ++i)
        inverseRowSums[static_cast<size_t>(i)] += std::fabs(column[static_cast<size_t>(i)]);
    }
  } catch (const Error&) {
    return false;  // a zero pivot: the singular values decide
  }
  double matrixNorm = 0;
  for (int i = 0; i < n; ++i) {
    double sum = 0;
    for (int j = 0; j < n; ++j) sum += std::fabs(b.at(i, j));
    matrixNorm = std::max(matrixNorm, sum);
  }
  const double inverseNorm = *std::max_element(inverseRowSums.begin(), inverseRowSums.end());
  const double condition = n * matrixNorm * inverseNorm;
  return std::isfinite(condition) && condition <= 1e-3 / kRelativeZero;
}

// The numerical rank, by the quick test where it settles it.
int rankOfBalanced(const Balanced& b) {
  return clearlyRegular(b) ? b.rows() : rankOf(b);
}

}  // namespace

int numericalRank(const Matrix& m) {
  return rankOfBalanced(Balanced(m));
}

bool isSingular(const Matrix& m) {
  KALMIRO_CHECK(m.rows() == m.columns());
  return numericalRank(m) < m.rows();
}

std::vector<double> solve(const Matrix& a, const std::vector<double>& b) {
  const Balanced balanced(a);
  const int n = balanced.rows();
  KALMIRO_CHECK(balanced.columns() == n && static_cast<int>(b.size()) == n);
  if (rankOfBalanced(balanced) < n) throw Error(Error::kSingularMatrix, "Singular matrix");
  for (double v : b) checked(v);
  // The balanced system is (R A C) y = R b with x = C y; the right-hand
  // side is scaled by its own power of two so that no residual overflows.
  // Its exponent is found without forming the scaled values, which may be
  // beyond the doubles.
  int exponent = std::numeric_limits<int>::min();
  for (int i = 0; i < n; ++i) {
    if (b[static_cast<size_t>(i)] == 0) continue;
    int e = 0;
    std::frexp(b[static_cast<size_t>(i)], &e);
    exponent = std::max(exponent, e + balanced.rowScale(i));
  }
  if (exponent == std::numeric_limits<int>::min()) exponent = 0;
  std::vector<double> rhs(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    rhs[static_cast<size_t>(i)] =
        std::ldexp(b[static_cast<size_t>(i)], balanced.rowScale(i) - exponent);
  const std::vector<double> y = Factored(balanced).solve(rhs);
  std::vector<double> x(static_cast<size_t>(n));
  for (int j = 0; j < n; ++j)
    x[static_cast<size_t>(j)] =
        checked(std::ldexp(y[static_cast<size_t>(j)], balanced.columnScale(j) + exponent));
  return x;
}

Matrix inverse(const Matrix& m) {
  const Balanced balanced(m);
  const int n = balanced.rows();
  KALMIRO_CHECK(balanced.columns() == n);
  if (rankOfBalanced(balanced) < n) throw Error(Error::kSingularMatrix, "Singular matrix");
  const Factored factors(balanced);
  // inverse(A) = C inverse(R A C) R, column by column of the identity.
  Matrix inv(n, n);
  for (int j = 0; j < n; ++j) {
    std::vector<double> unit(static_cast<size_t>(n), 0.0);
    unit[static_cast<size_t>(j)] = 1;
    const std::vector<double> y = factors.solve(unit);
    for (int i = 0; i < n; ++i)
      inv(i + 1, j + 1) = checked(
          std::ldexp(y[static_cast<size_t>(i)], balanced.columnScale(i) + balanced.rowScale(j)));
  }
  return inv;
}

Matrix product(const Matrix& a, const Matrix& b) {
  KALMIRO_CHECK(a.columns() == b.rows());
  Matrix c(a.rows(), b.columns());
  for (int i = 1; i <= a.rows(); ++i)
    for (int j = 1; j <= b.columns(); ++j) {
      double sum = 0;
      for (int k = 1; k <= a.columns(); ++k) sum += a(i, k) * b(k, j);
      c(i, j) = checked(sum);
    }
  return c;
}

}  // namespace kalmiro

// The matrix type and the three general matrix operations: determinant,
// inverse and product, all with partial pivoting where they eliminate.

#include <algorithm>
#include <cmath>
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

Matrix inverse(const Matrix& m) {
  Square a(m);
  const int n = a.order();
  Square inv = Square::identity(n);
  for (int c = 0; c < n; ++c) {
    const int p = a.pivotRow(c, c);
    if (a.at(p, c) == 0) {
      a.checkFinite();
      throw Error(Error::kSingularMatrix, "Singular matrix");
    }
    if (p != c) {
      a.swapRows(p, c);
      inv.swapRows(p, c);
    }
    // The other rows are cleared with the pivot row as it stands, and the
    // rows are divided by their pivots only at the end: rows that are equal
    // or twice each other then cancel exactly, so such a matrix is found
    // singular instead of giving huge elements.
    const double pivot = a.at(c, c);
    const double* pivotRow = a.row(c);
    const double* pivotInverse = inv.row(c);
    for (int r = 0; r < n; ++r) {
      if (r == c) continue;
      double* row = a.row(r);
      const double f = row[c] / pivot;
      if (f == 0) continue;
      double* rowInverse = inv.row(r);
      for (int k = c; k < n; ++k) row[k] -= f * pivotRow[k];
      for (int k = 0; k < n; ++k) rowInverse[k] -= f * pivotInverse[k];
    }
  }
  for (int r = 0; r < n; ++r) {
    double* rowInverse = inv.row(r);
    const double pivot = a.at(r, r);
    for (int k = 0; k < n; ++k) rowInverse[k] /= pivot;
  }
  inv.checkFinite();
  return inv.toMatrix();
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

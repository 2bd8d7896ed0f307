#pragma once

// The shared numeric routines of linear algebra: the matrix type, the
// determinant, inverse and product with partial pivoting, the numerical rank
// that judges singularity relative to the size of the matrix, the
// determinant `deter`, the rank `rang` and the linear-system solver `lgs`,
// and the small routines that the geometry, the fraction calculator and the
// equation solver call (`ggt`, `brop`, `norm`, `kubiw`, `bereich`).
//
// Errors: a result that is not finite raises the overflow error (1002), and
// so does an element that is not finite; no routine returns an infinity or
// a NaN. Solving or inverting a singular matrix raises the singular-matrix
// error (3003); the angle with a zero vector raises division
// by zero (3001). Nothing else reports an error.

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace kalmiro {

// A dense matrix of doubles, rows x columns, addressed from 1.
class Matrix {
 public:
  Matrix() = default;
  Matrix(int rows, int columns)
      : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns), 0.0) {}
  // Rows given as lists of equal length.
  Matrix(std::initializer_list<std::initializer_list<double>> rows);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  double& operator()(int row, int column) { return cells_[index(row, column)]; }
  double operator()(int row, int column) const { return cells_[index(row, column)]; }
  bool operator==(const Matrix&) const = default;

 private:
  std::size_t index(int row, int column) const;
  int rows_ = 0;
  int columns_ = 0;
  std::vector<double> cells_;
};

// The determinant of a square matrix by elimination with partial pivoting;
// 0 when a column has no non-zero pivot. Overflow when it is not finite.
double determinant(const Matrix& m);

// The numerical rank of a matrix of any shape: its rows and columns are
// scaled by powers of two to a largest element near 1, and its singular
// values below 1e-13 of the largest count as 0. The scaling makes the rank
// independent of the units of the rows and columns (1e-10 times the
// identity has full rank); an exactly singular matrix of decimals keeps
// only the rounding of its entries, far below that tolerance.
int numericalRank(const Matrix& m);

// Whether a square matrix counts as singular: numerical rank below its order.
bool isSingular(const Matrix& m);

// The solution of a x = b for a square matrix that is not singular, by
// elimination with partial pivoting on the balanced matrix and refinement
// with accurate residuals. Singular-matrix error when `isSingular`;
// overflow when a solution is not finite.
std::vector<double> solve(const Matrix& a, const std::vector<double>& b);

// The inverse of a square matrix, column by column as `solve`.
// Singular-matrix error when `isSingular`; overflow when an element is not
// finite.
Matrix inverse(const Matrix& m);

// a * b (a's columns equal b's rows). Overflow when an element is not finite.
Matrix product(const Matrix& a, const Matrix& b);

// deter: the determinant of a square matrix; orders 2 and 3 by their
// formulas (Sarrus' rule in its fixed order of terms), larger ones by
// `determinant`, order 1 the element. Exactly 0 when the matrix `isSingular`,
// so that the determinant, the rank and the solvability never disagree; a
// value that is not finite is an overflow, never a 0.
double deter(const Matrix& m);

// rang: the rank of a square matrix, its `numericalRank`.
int rang(const Matrix& m);

// The verdict of `lgs`, with the numbers the callers test.
enum class SystemFlag { kUnique = 0, kNotUnique = 1, kNone = 2 };

struct SystemSolution {
  SystemFlag flag = SystemFlag::kUnique;
  std::vector<double> x;  // the n solutions when the flag is kUnique
};

// solveSystem: the n x (n+1) augmented matrix `a` (last column the
// right-hand side). A coefficient matrix that is not singular gives kUnique
// and the solutions by `solve`; otherwise the ranks decide: kNotUnique when
// the right-hand side does not raise the rank (infinitely many solutions),
// kNone when it does (contradicting equations).
SystemSolution solveSystem(const Matrix& a);

// lgs: Cramer's rule on the augmented matrix with the fixed absolute
// determinant tolerance 1e-12 (for whole-number matrices 1/2). Determinant
// 0: kNotUnique when every numerator is 0, kNone when one is not. The
// sphere through four points decides coplanarity with it; the topics of
// linear algebra use `solveSystem`, whose verdict does not depend on the
// size of the numbers.
SystemSolution lgs(const Matrix& a);

// ggt: the greatest common divisor of |a| and |b| (whole numbers, rounded);
// max(|a| + |b|, 1) when one of them is 0, so ggt(0, 0) = 1.
double ggt(double a, double b);

// A fraction p / q.
struct Fraction {
  double p = 0;
  double q = 1;
  bool operator==(const Fraction&) const = default;
};

// brop: p1/q1 op p2/q2 in lowest terms, op one of '+', '-', '*', '/', '^'
// (any other op only reduces p1/q1). "^" raises to the power p2 when q2 is 1
// and to the power 1 otherwise; a negative power inverts first. The result is
// rounded to whole numbers, reduced, and its denominator made positive.
// Overflow when a result is not finite.
Fraction brop(double p1, double q1, double p2, double q2, char op);

// norm: the integer direction of (x, y, z): each component rounded to 8
// decimals and scaled by 1e8, a lone non-zero component replaced by its sign,
// all divided by their gcd, and the first non-zero component made positive.
void norm(double& x, double& y, double& z);

// kubiw: the real cube root, sign(x) * |x|^(1/3), within a few units of the
// last place.
double kubiw(double x);

// bereich: the first scale value 1, 2, 5, 10, ..., 1000 strictly above x;
// 1000 when none is.
double bereich(double x);

// Vectors of three components.
struct Vec3 {
  double x = 0, y = 0, z = 0;
};

// The scalar product; overflow when it is not finite.
double dot(const Vec3& a, const Vec3& b);
// The length, without overflow in the squares of large components.
double length(const Vec3& a);
// The vector product; overflow when a component is not finite.
Vec3 cross(const Vec3& a, const Vec3& b);
// The included angle in degrees, 0..180, from the unit vectors (so no
// square overflows), its cosine clipped to [-1, 1]. A zero vector has no
// direction: division by zero.
double angleDegrees(const Vec3& a, const Vec3& b);
// The mixed product (a x b) . c as `deter` of the matrix with columns a, b, c.
double triple(const Vec3& a, const Vec3& b, const Vec3& c);

}  // namespace kalmiro

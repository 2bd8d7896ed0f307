// The linear-algebra routines on small cases whose answers are known by
// hand: verdicts of the solver, the tolerances of the determinant and rank,
// the fraction and direction helpers, the vectors, and the errors.

#include "linalg/linalg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/error.h"
#include "tests/support/expect_error.h"

namespace kalmiro {
namespace {

std::string show(const Matrix& m) {
  std::ostringstream out;
  for (int i = 1; i <= m.rows(); ++i) {
    out << (i == 1 ? "(" : " (");
    for (int j = 1; j <= m.columns(); ++j) out << (j == 1 ? "" : ", ") << m(i, j);
    out << ")";
  }
  return out.str();
}

TEST(Matrix, RowsAreAddressedFromOne) {
  const Matrix m{{1, 2, 3}, {4, 5, 6}};
  EXPECT_EQ(m.rows(), 2);
  EXPECT_EQ(m.columns(), 3);
  EXPECT_EQ(m(1, 1), 1);
  EXPECT_EQ(m(1, 3), 3);
  EXPECT_EQ(m(2, 1), 4);
  EXPECT_EQ(m(2, 3), 6);
}

struct DeterCase {
  Matrix m;
  double det;
  int rank;
};

TEST(Deter, DeterminantsAndRanksWithTheirTolerances) {
  const DeterCase cases[] = {
      {{{1, 2}, {2, 4}}, 0, 1},
      {{{1, 2}, {3, 4}}, -2, 2},
      {{{0, 0}, {0, 0}}, 0, 0},
      {{{7}}, 7, 1},
      // Small entries are as regular as any others: singularity is judged
      // relative to the size of the rows and columns.
      {{{1e-13}}, 1e-13, 1},
      {{{1e-13, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 1e-13, 3},
      {{{1e-10, 0}, {0, 1e-10}}, 1e-20, 2},
      {{{1e-5, 0, 0}, {0, 2e-5, 0}, {0, 0, 3e-5}}, 6e-15, 3},
      {{{1e-3, 0, 0, 0, 0},
        {0, 1e-3, 0, 0, 0},
        {0, 0, 1e-3, 0, 0},
        {0, 0, 0, 1e-3, 0},
        {0, 0, 0, 0, 1e-3}},
       1e-15,
       5},
      // Equal rows in any units stay singular; rows of different units too.
      {{{1e-20, 2e-20}, {3e-20, 6e-20}}, 0, 1},
      {{{1e12, 1}, {2e12, 2}}, 0, 1},
      {{{1e-9, 1e9}, {2e-9, 3e9}}, 1, 2},
      {{{2, 0, 0}, {0, 3, 0}, {0, 0, 4}}, 24, 3},
      // Sarrus' rule, every term different.
      {{{2, -3, 1}, {4, 5, -2}, {-1, 6, 3}}, 113, 3},
      {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, 0, 1},
      {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, 0, 2},
      // Zero rows and columns.
      {{{0, 0, 0}, {4, 5, 6}, {7, 8, 10}}, 0, 2},
      {{{1, 0, 3}, {4, 0, 6}, {7, 0, 10}}, 0, 2},
      {{{1, 2, 0}, {3, 4, 0}, {5, 7, 0}}, 0, 2},
      // Order 4 and up by elimination; a row exchange flips the sign.
      {{{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, -1, 4},
      {{{2, 1, 0, 0}, {1, 2, 1, 0}, {0, 1, 2, 1}, {0, 0, 1, 2}}, 5, 4},
      {{{1, 2, 3, 4}, {2, 4, 6, 8}, {0, 1, 0, 1}, {1, 0, 1, 0}}, 0, 3},
      {{{1, 2, 3, 4}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, 0, 1},
      // A zero diagonal with elements below it.
      {{{0, 0}, {1, 0}}, 0, 1},
      {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 0, 2},
      {{{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 1, 0}}, 0, 2},
      {{{1e-5, 0, 0, 0}, {0, 1e-5, 0, 0}, {0, 0, 1e-5, 0}, {0, 0, 0, 1}}, 1e-15, 4},
      // Whole numbers, the last row the sum of the first two: the
      // elimination leaves a residue of about 7e-12, far below the size of
      // the matrix.
      {{{6, 3, 8, 9, -9},
        {-5, 4, 6, 3, 7},
        {-6, 8, 4, -9, 1},
        {-1, 2, 9, -8, -2},
        {1, 7, 14, 12, -2}},
       0,
       4},
      {{{0.5, 0}, {0, 0.5}}, 0.25, 2},
      // Decimals, the third row the first plus twice the second: singular,
      // although 0.1, 0.2 and 0.3 are not exact doubles.
      {{{0.1, 0.2, 0.7}, {0.3, 0.5, 1.1}, {0.7, 1.2, 2.9}}, 0, 2},
  };
  for (const DeterCase& c : cases) {
    SCOPED_TRACE(show(c.m));
    EXPECT_DOUBLE_EQ(deter(c.m), c.det);
    EXPECT_EQ(rang(c.m), c.rank);
  }
}

TEST(Determinant, LargeAndSmallPivotsDoNotOverflowOnTheWay) {
  // The product of the pivots passes 1e400 before the last one brings it
  // back to 1e200.
  const Matrix m{{1e200, 0, 0, 0}, {0, 1e200, 0, 0}, {0, 0, 1e-200, 0}, {0, 0, 0, 1}};
  EXPECT_DOUBLE_EQ(determinant(m), 1e200);
  EXPECT_EQ(determinant(Matrix{{0, 0}, {1, 2}}), 0);
}

struct SystemCase {
  Matrix a;
  SystemFlag flag;
  std::vector<double> x;
};

TEST(SolveSystem, VerdictsAndSolutions) {
  const SystemCase cases[] = {
      {{{1, 1, 3}, {1, -1, 1}}, SystemFlag::kUnique, {2, 1}},
      {{{1, 1, 1}, {2, 2, 2}}, SystemFlag::kNotUnique, {}},
      {{{1, 1, 1}, {2, 2, 3}}, SystemFlag::kNone, {}},
      // Three parallel planes: every Cramer numerator vanishes, but the
      // right-hand side raises the rank.
      {{{1, 1, 1, 1}, {1, 1, 1, 2}, {1, 1, 1, 3}}, SystemFlag::kNone, {}},
      {{{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}}, SystemFlag::kNotUnique, {}},
      // 0 x + 0 y = 1 and 0 = 0.
      {{{0, 0, 1}, {0, 0, 0}}, SystemFlag::kNone, {}},
      {{{0, 0, 0}, {0, 0, 0}}, SystemFlag::kNotUnique, {}},
      {{{2, 0, 0, 4}, {0, 4, 0, 2}, {0, 0, 5, -10}}, SystemFlag::kUnique, {2, 0.5, -2}},
      {{{1, 2, 3, 4, 30}, {2, 1, 0, 0, 4}, {0, 0, 1, 1, 7}, {1, 0, 0, 2, 9}},
       SystemFlag::kUnique,
       {1, 2, 3, 4}},
      // Small coefficients are solved like any others.
      {{{1e-13, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}, SystemFlag::kUnique, {1e13, 1, 1}},
      {{{1e-5, 0, 0, 1}, {0, 2e-5, 0, 1}, {0, 0, 3e-5, 3}}, SystemFlag::kUnique, {1e5, 5e4, 1e5}},
      {{{1e-300, 0, 0}, {0, 1e-300, 0}}, SystemFlag::kUnique, {0, 0}},
      // Huge coefficients: nothing overflows on the way to a tiny solution.
      {{{1e300, 1, 1}, {1, 1e300, 1}}, SystemFlag::kUnique, {1e-300, 1e-300}},
      {{{0, 0, 0}, {1, 2, 3}}, SystemFlag::kNotUnique, {}},
      {{{0, 0, 1}, {1, 2, 3}}, SystemFlag::kNone, {}},
  };
  for (const SystemCase& c : cases) {
    SCOPED_TRACE(show(c.a));
    const SystemSolution s = solveSystem(c.a);
    EXPECT_EQ(s.flag, c.flag);
    ASSERT_EQ(s.x.size(), c.x.size());
    for (size_t i = 0; i < c.x.size(); ++i)
      EXPECT_NEAR(s.x[i], c.x[i], c.x[i] == 0 ? 1e-300 : 1e-14 * std::fabs(c.x[i])) << "x" << i + 1;
  }
}

TEST(Lgs, CramersRuleWithTheAbsoluteTolerance) {
  // The coplanarity of four points rests on these verdicts.
  const SystemCase cases[] = {
      {{{1, 1, 3}, {1, -1, 1}}, SystemFlag::kUnique, {2, 1}},
      {{{1e-13, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}, SystemFlag::kNone, {}},
      {{{2e-12, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}, SystemFlag::kUnique, {5e11, 1, 1}},
      // Only determinants: every numerator of three parallel planes is 0.
      {{{1, 1, 1, 1}, {1, 1, 1, 2}, {1, 1, 1, 3}}, SystemFlag::kNotUnique, {}},
  };
  for (const SystemCase& c : cases) {
    SCOPED_TRACE(show(c.a));
    const SystemSolution s = lgs(c.a);
    EXPECT_EQ(s.flag, c.flag);
    ASSERT_EQ(s.x.size(), c.x.size());
    for (size_t i = 0; i < c.x.size(); ++i)
      EXPECT_NEAR(s.x[i], c.x[i], 1e-14 * std::fabs(c.x[i])) << "x" << i + 1;
  }
}

TEST(Inverse, GaussJordanWithRowExchanges) {
  const Matrix m{{0, 1, 2}, {1, 0, 3}, {4, -3, 8}};
  const Matrix expected{{-4.5, 7, -1.5}, {-2, 4, -1}, {1.5, -2, 0.5}};
  const Matrix inv = inverse(m);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(inv(i, j), expected(i, j), 1e-14) << i << "," << j;
  const Matrix identity = product(m, inv);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(identity(i, j), i == j, 1e-14) << i << "," << j;
}

TEST(Product, RectangularFactors) {
  EXPECT_EQ(product(Matrix{{1, 2, 3}, {4, 5, 6}}, Matrix{{7, 8}, {9, 10}, {11, 12}}),
            (Matrix{{58, 64}, {139, 154}}));
}

TEST(Errors, SingularAndOverflowByNumber) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_ERROR(inverse(Matrix{{1, 2}, {2, 4}}), Error::kSingularMatrix, "Singular matrix");
  EXPECT_ERROR(inverse(Matrix{{0, 0}, {0, 0}}), Error::kSingularMatrix, "Singular matrix");
  EXPECT_ERROR(inverse(Matrix{{1, 0, 0}, {2, 0, 0}, {3, 0, 1}}), Error::kSingularMatrix,
               "Singular matrix");
  // 1/1e-310 is past the largest double.
  EXPECT_ERROR(inverse(Matrix{{1e-310, 0}, {0, 1}}), Error::kOverflow, "Overflow");
  const Matrix huge{{1e300, 1}, {1, 1e300}};
  EXPECT_ERROR(product(huge, huge), Error::kOverflow, "Overflow");
  EXPECT_ERROR(deter(huge), Error::kOverflow, "Overflow");
  EXPECT_EQ(rang(huge), 2);
  EXPECT_ERROR(determinant(Matrix{{1e300, 0, 0, 0}, {0, 1e300, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}),
               Error::kOverflow, "Overflow");
  // Huge but singular: the determinant is 0, however its formula overflows.
  EXPECT_EQ(deter(Matrix{{1e300, 1e300}, {1e300, 1e300}}), 0);
  // A solution past the largest double.
  EXPECT_ERROR(solveSystem(Matrix{{1e-10, 0, 1e300}, {0, 1, 1}}), Error::kOverflow, "Overflow");
  EXPECT_ERROR(lgs(Matrix{{1e-10, 0, 1e300}, {0, 1, 1}}), Error::kOverflow, "Overflow");
  EXPECT_ERROR(determinant(Matrix{{inf, 0}, {0, 1}}), Error::kOverflow, "Overflow");
  EXPECT_ERROR(dot(Vec3{1e200, 0, 0}, Vec3{1e200, 0, 0}), Error::kOverflow, "Overflow");
  EXPECT_ERROR(cross(Vec3{1e200, 0, 0}, Vec3{0, 1e200, 0}), Error::kOverflow, "Overflow");
  EXPECT_ERROR(brop(1e200, 1, 1e200, 1, '*'), Error::kOverflow, "Overflow");
  EXPECT_ERROR(ggt(inf, 3), Error::kOverflow, "Overflow");
  EXPECT_ERROR(angleDegrees(Vec3{}, Vec3{1, 0, 0}), Error::kDivisionByZero, "Division by zero");
}

TEST(Ggt, WholeNumbers) {
  struct Case {
    double a, b, g;
  };
  const Case cases[] = {
      {0, 0, 1},
      {-12, 18, 6},
      {0, -7, 7},
      {5, 0, 5},
      {17, 5, 1},
      {1e15, 2.5e14, 2.5e14},
      // Arguments are rounded to whole numbers first.
      {12.4, 17.6, 6},
  };
  for (const Case& c : cases) EXPECT_EQ(ggt(c.a, c.b), c.g) << c.a << ", " << c.b;
}

TEST(Brop, FractionArithmeticInLowestTerms) {
  struct Case {
    double p1, q1, p2, q2;
    char op;
    Fraction result;
  };
  const Case cases[] = {
      {1, 2, 1, 3, '+', {5, 6}},
      {1, 6, 1, 3, '+', {1, 2}},
      {1, 2, 1, 3, '-', {1, 6}},
      {1, 3, 1, 2, '-', {-1, 6}},
      {2, 3, 3, 4, '*', {1, 2}},
      {2, 3, 4, 3, '/', {1, 2}},
      {1, 2, -1, 4, '/', {-2, 1}},
      {2, 3, 1, 2, '^', {2, 3}},
      {2, 3, -2, 1, '^', {9, 4}},
      {2, 3, 3, 1, '^', {8, 27}},
      {4, 8, 0, 1, '^', {1, 1}},
      // Any other operator only reduces the first fraction.
      {4, -8, 1, 1, '?', {-1, 2}},
      {0, 5, 1, 1, '*', {0, 1}},
      {0, -5, 1, 1, '*', {0, 1}},
  };
  for (const Case& c : cases) {
    const Fraction f = brop(c.p1, c.q1, c.p2, c.q2, c.op);
    EXPECT_EQ(f, c.result) << c.p1 << "/" << c.q1 << " " << c.op << " " << c.p2 << "/" << c.q2
                           << " gave " << f.p << "/" << f.q;
    EXPECT_FALSE(std::signbit(f.p) && f.p == 0) << "negative zero";
  }
}

TEST(Norm, IntegerDirections) {
  struct Case {
    double x, y, z, nx, ny, nz;
  };
  const Case cases[] = {
      {0, 0, -5, 0, 0, 1},   {2, -4, 6, 1, -2, 3}, {-0.5, 1, 0, 1, -2, 0},
      {0, 0, 0, 0, 0, 0},    {0, -3, 6, 0, 1, -2}, {0.1, 0.2, 0.3, 1, 2, 3},
      {1e-9, 0, 1, 0, 0, 1}, {3, 0, 0, 1, 0, 0},   {-1.5, -3, 4.5, 1, 2, -3},
      {0, 2e-9, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    double x = c.x, y = c.y, z = c.z;
    norm(x, y, z);
    EXPECT_EQ(x, c.nx) << c.x << ", " << c.y << ", " << c.z;
    EXPECT_EQ(y, c.ny) << c.x << ", " << c.y << ", " << c.z;
    EXPECT_EQ(z, c.nz) << c.x << ", " << c.y << ", " << c.z;
    for (double v : {x, y, z}) EXPECT_FALSE(v == 0 && std::signbit(v)) << "negative zero";
  }
}

TEST(SmallRoutines, CubeRootAndScale) {
  EXPECT_EQ(kubiw(64), 4);
  EXPECT_DOUBLE_EQ(kubiw(-27), -3);
  EXPECT_DOUBLE_EQ(kubiw(-1e-300), -1e-100);
  EXPECT_EQ(kubiw(0), 0);
  struct Case {
    double x, next;
  };
  const Case scale[] = {{3, 5}, {5, 10},     {2000, 1000}, {0, 1},  {-4, 1},
                        {1, 2}, {999, 1000}, {1000, 1000}, {0.5, 1}};
  for (const Case& c : scale) EXPECT_EQ(bereich(c.x), c.next) << c.x;
}

TEST(Vectors, TheTopicsCases) {
  const Vec3 e1{1, 0, 0}, e2{0, 1, 0}, e3{0, 0, 1};
  EXPECT_EQ(dot(e1, e2), 0);
  EXPECT_EQ(length(e1), 1);
  EXPECT_DOUBLE_EQ(angleDegrees(e1, e2), 90);
  EXPECT_DOUBLE_EQ(angleDegrees(e1, Vec3{-1, 0, 0}), 180);
  EXPECT_DOUBLE_EQ(angleDegrees(e1, Vec3{5, 0, 0}), 0);
  const Vec3 c = cross(e1, e2);
  EXPECT_EQ(c.x, 0);
  EXPECT_EQ(c.y, 0);
  EXPECT_EQ(c.z, 1);
  EXPECT_EQ(length(cross(Vec3{1, 2, 3}, Vec3{2, 4, 6})), 0);
  EXPECT_EQ(triple(e1, e2, e3), 1);
  EXPECT_EQ(triple(e1, e1, e3), 0);
  EXPECT_EQ(triple(e2, e1, e3), -1);
  // Huge and tiny components: no square overflows or underflows.
  EXPECT_DOUBLE_EQ(length(Vec3{3e200, 4e200, 0}), 5e200);
  EXPECT_DOUBLE_EQ(length(Vec3{3e-200, 4e-200, 0}), 5e-200);
  EXPECT_DOUBLE_EQ(angleDegrees(Vec3{1e300, 0, 0}, Vec3{1e300, 1e300, 0}), 45);
  EXPECT_DOUBLE_EQ(angleDegrees(Vec3{1e-300, 0, 0}, Vec3{0, 0, 1e-300}), 90);
  // The linear combination: u3 = u1 + u2 makes the vectors dependent.
  const SystemSolution s = solveSystem(Matrix{{1, 0, 0, 2}, {0, 1, 0, 3}, {0, 0, 1, 4}});
  ASSERT_EQ(s.flag, SystemFlag::kUnique);
  EXPECT_EQ(s.x, (std::vector<double>{2, 3, 4}));
  EXPECT_NE(solveSystem(Matrix{{1, 0, 1, 2}, {0, 1, 1, 3}, {0, 0, 0, 4}}).flag,
            SystemFlag::kUnique);
}

}  // namespace
}  // namespace kalmiro

// The equation solvers and the binomial terms: the closed forms on their
// own, the cases where they break down and the isolated roots stand, and
// the coefficients beyond the digits a double holds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "algebra/equations.h"
#include "platform/error.h"
#include "tests/support/expect_error.h"

namespace kalmiro {
namespace {

struct EquationCase {
  const char* name;
  double a, b, c, d, e;
  const char* shown;
};

TEST(Equations, SolutionSpaces) {
  const EquationCase cases[] = {
      {"x^2 - 1", 0, 0, 1, 0, -1, "{ -1, 1 }"},
      {"x^4 - x^2: 0 once", 1, 0, -1, 0, 0, "{ -1, 0, 1 }"},
      {"(x + 1)^4", 1, 4, 6, 4, 1, "{ -1 }"},
      {"(x - 3)^4", 1, -12, 54, -108, 81, "{ 3 }"},
      {"(x - 1000)^4, large scale", 1, -4000, 6e6, -4e9, 1e12, "{ 1000 }"},
      {"x^3 - 6x^2 + 11x - 6", 0, 1, -6, 11, -6, "{ 1, 2, 3 }"},
      {"x^2 + 1", 0, 0, 1, 0, 1, "{  }"},
      {"(x - 1)^2 (x + 2)^2", 1, 2, -3, -4, 4, "{ -2, 1 }"},
      {"x^3, triple root 0", 0, 1, 0, 0, 0, "{ 0 }"},
      {"(x - 1)^3 (x + 2)", 1, -1, -3, 5, -2, "{ -2, 1 }"},
      {"(x^2 - 1)^2, biquadratic", 1, 0, -2, 0, 1, "{ -1, 1 }"},
      {"x^4 + 1", 1, 0, 0, 0, 1, "{  }"},
      {"0 = 5", 0, 0, 0, 0, 5, "{  }"},
      {"2x + 3 = 0", 0, 0, 0, 2, 3, "{ -1.5 }"},
      {"1e-6 x^2 - 1e-6", 0, 0, 1e-6, 0, -1e-6, "{ -1, 1 }"},
      {"1e9 (x - 0.5)(x + 0.25)", 0, 0, 1e9, -0.25e9, -0.125e9, "{ -0.25, 0.5 }"},
      {"roots 1e4 apart in size", 0, 0, 1, -10000.0001, 1, "{ 0.0001, 10000 }"},
      {"x^4 + 2x^3 - x - 1: s = 0", 1, 2, 0, -1, -1, "{ -1.8668, 0.8668 }"},
      {"2(x + 1.5)(x + 1.25)^2", 0, 2, 8, 10.625, 4.6875, "{ -1.5, -1.25 }"},
      {"(x - 1)^2 (4x - 5)", 0, 4, -13, 14, -5, "{ 1, 1.25 }"},
      {"x (4x - 5)(4x - 3)^2 / 64", 1, -2.75, 2.4375, -0.703125, 0, "{ 0, 0.75, 1.25 }"},
      {"a root at 2^60", 0, 0, 0, 1, -std::ldexp(1.0, 60), "{ 1.153e18 }"},
  };
  for (const EquationCase& c : cases)
    EXPECT_EQ(solutionSpace(equ(c.a, c.b, c.c, c.d, c.e)),
              std::string("Solution space : ") + c.shown)
        << c.name;
}

TEST(Equations, ClosedFormsAndWhereTheyBreakDown) {
  // The closed forms give the roots of well separated equations themselves.
  EXPECT_FALSE(solveEquation(0, 1, -6, 11, -6).isolated);
  EXPECT_FALSE(solveEquation(1, 0, -5, 0, 4).isolated);
  // Cardano's discriminant of a double root comes out beside 0, and the
  // double root is lost: the isolated roots stand.
  const EquationRoots cubic = solveEquation(0, 2, 8, 10.625, 4.6875);
  EXPECT_TRUE(cubic.isolated);
  EXPECT_EQ(cubic.roots, (RootList{-1.5, -1.25}));

  // Both forms of Ferrari's s are 0 here: the quartic is a square minus a
  // constant, (x^2 + x - 1/2)^2 - 5/4.
  const RootList roots = grad4(2, 0, -1, -1);
  ASSERT_EQ(roots.size(), 2u);
  const double w = std::sqrt(1.25);
  for (double expected :
       {(-1 - std::sqrt(1 + 4 * (0.5 + w))) / 2, (-1 + std::sqrt(1 + 4 * (0.5 + w))) / 2}) {
    bool found = false;
    for (double x : roots) found = found || std::fabs(x - expected) < 1e-12;
    EXPECT_TRUE(found) << expected;
  }
}

TEST(Equations, PiecesOfTheClosedForms) {
  EXPECT_EQ(quad(1, -3, 2), (RootList{1, 2}));
  EXPECT_EQ(quad(-1, 3, -2), (RootList{2, 1}));  // (-b - sqrt D) / 2a first
  EXPECT_EQ(quad(1, -2.2, 1.21).size(), 1u);     // D a little below 0 by rounding
  EXPECT_TRUE(quad(1, 0, 1).empty());
  EXPECT_EQ(quad(0, 2, -1), (RootList{0.5}));
  EXPECT_TRUE(linear(0, 3).empty());
  // Small roots of large coefficients keep their digits (no cancellation).
  const RootList small = quad(1, -1e8, 1);
  ASSERT_EQ(small.size(), 2u);
  EXPECT_NEAR(small[0], 1e-8, 1e-22);
  EXPECT_EQ(biqu(-5, 4).size(), 4u);
  EXPECT_EQ(kubi(-6, 11, -6).size(), 3u);
  // x^3 - 3x + 2 = (x - 1)^2 (x + 2): D = 0, roots 2s - a/3 and -s - a/3.
  const RootList doubleRoot = kubi(0, -3, 2);
  ASSERT_EQ(doubleRoot.size(), 2u);
  EXPECT_NEAR(doubleRoot[0], -2, 1e-12);
  EXPECT_NEAR(doubleRoot[1], 1, 1e-7);
}

TEST(Equations, IsolatedRootsOfMultipleAndClusteredRoots) {
  // (x - 1)^2 (x - 1 - 2^-14): the cluster is found, not taken for one root.
  const double d = std::ldexp(1.0, -14);
  const double c[] = {1, -(3 + d), 3 + 2 * d, -(1 + d)};
  const RootList cluster = isolatedRoots(c);
  ASSERT_EQ(cluster.size(), 2u);
  EXPECT_EQ(cluster[0], 1);
  EXPECT_NEAR(cluster[1], 1 + d, 1e-15);
  // A fourfold root, exactly; leading zeros and a tiny scale.
  const double fourfold[] = {0, 16, -32, 24, -8, 1};
  EXPECT_EQ(isolatedRoots(fourfold), (RootList{0.5}));
  // The doubles nearest 1e-300, -3e-300 and 2e-300 put the roots a few
  // units of the last place beside 1 and 2.
  const double tiny[] = {1e-300, -3e-300, 2e-300};
  const RootList tinyRoots = isolatedRoots(tiny);
  ASSERT_EQ(tinyRoots.size(), 2u);
  EXPECT_NEAR(tinyRoots[0], 1, 4e-16);
  EXPECT_NEAR(tinyRoots[1], 2, 8e-16);
  const double none[] = {0, 0, 7};
  EXPECT_TRUE(isolatedRoots(none).empty());
}

TEST(Equations, NewtonNeverMakesARootWorse) {
  // A simple root is polished to the last digits.
  EXPECT_NEAR(newton(0, 0, 1, 0, -2, 1.4), std::sqrt(2.0), 1e-15);
  // At the double root of (x - 1)^2 the start value stays when no step helps.
  const double x = newton(0, 0, 1, -2, 1, 1.0);
  EXPECT_EQ(x, 1.0);
  // Steps are taken at any scale: the derivative here is far below 0.5.
  EXPECT_NEAR(newton(0, 0, 1e-6, 0, -2e-6, 1.4), std::sqrt(2.0), 1e-12);
  EXPECT_EQ(probe(0, 0, 1, 0, -2, 1.4142), 0);
  EXPECT_EQ(probe(0, 0, 1, 0, -2, 1.5), 0.25);
}

TEST(Equations, BinomialCoefficient) {
  EXPECT_EQ(binom(5, 2), 10);
  EXPECT_EQ(binom(44, 22), 2104098963720.0);
  EXPECT_EQ(binom(3, 5), 0);
  EXPECT_EQ(binom(0, 0), 1);
  // Beyond 2^53 the nearest double: C(100, 50) = 100891344545564193334812497256.
  EXPECT_EQ(binom(100, 50), 100891344545564193334812497256.0);
  for (auto [n, k] : {std::pair{-1.0, 0.0}, {5.0, -1.0}, {4.5, 2.0}, {5.0, 0.5}}) {
    EXPECT_ERROR(binom(n, k), kArgumentNotInRange, "Argument not in range");
  }
}

struct TermsCase {
  const char* name;
  double a, b;
  int n;
  std::vector<BinomialTerm> terms;
};

TEST(Equations, BinomialTerms) {
  const TermsCase cases[] = {
      {"(x + y)^2", 1, 1, 2, {{8, 6, "+1\xF9x^2"}, {9, 6, "+2\xF9x\xF9y"}, {10, 6, "+1\xF9y^2"}}},
      {"(2x - y)^3",
       2,
       -1,
       3,
       {{8, 6, "+8\xF9x^3"},
        {9, 6, "-12\xF9x^2\xF9y"},
        {10, 6, "+6\xF9x\xF9y^2"},
        {11, 6, "-1\xF9y^3"}}},
      {"a = b = 0", 0, 0, 5, {{8, 6, "0"}}},
      {"b = 0", -2, 0, 3, {{8, 6, "-8\xF9x^3"}}},
      {"a = 0", 0, 0.5, 2, {{8, 6, "+0.25\xF9y^2"}}},
  };
  for (const TermsCase& c : cases) {
    const std::vector<BinomialTerm> terms = binomialTerms(c.a, c.b, c.n);
    ASSERT_EQ(terms.size(), c.terms.size()) << c.name;
    for (size_t i = 0; i < terms.size(); ++i) {
      EXPECT_EQ(terms[i].row, c.terms[i].row) << c.name << " " << i;
      EXPECT_EQ(terms[i].column, c.terms[i].column) << c.name << " " << i;
      EXPECT_EQ(terms[i].text, c.terms[i].text) << c.name << " " << i;
    }
  }
  // n = 44: fifteen terms a column at columns 6, 31 and 56.
  const std::vector<BinomialTerm> terms = binomialTerms(1, 1, 44);
  ASSERT_EQ(terms.size(), 45u);
  EXPECT_EQ(terms[14].row, 22);
  EXPECT_EQ(terms[15].row, 8);
  EXPECT_EQ(terms[15].column, 31);
  EXPECT_EQ(terms[44].column, 56);
  EXPECT_EQ(terms[22].text, "+2.104099e12\xF9x^22\xF9y^22");
}

TEST(Equations, CoefficientsBeyondTheDigitsOfADouble) {
  struct Case {
    int n, k;
    double a, b;
    const char* magnitude;
  };
  const Case cases[] = {
      // 3^40 = 12157665459056928801 > 2^53: rounded from the exact digits.
      {40, 0, 3, 1, "1.2157665e19"},
      {2, 1, 999999, 1, "1999998"},
      // Far beyond the range of doubles: (10^14 - 1)^44 = 9.99999999999956e615
      // rounds up to 1e616; exact digits for whole a and b, the logarithm
      // for others.
      {44, 0, 99999999999999.0, 1, "1e616"},
      {44, 22, 1e14, -1e14, "2.104099e628"},
      {44, 22, 1.5e14, 0.5, "3.753306e317"},
      {44, 44, 1, 1e-10, "1e-440"},
  };
  for (const Case& c : cases) {
    const Coefficient coefficient = binomialCoefficient(c.n, c.k, c.a, c.b);
    EXPECT_EQ(coefficient.magnitude, c.magnitude) << c.n << " " << c.k << " " << c.a;
  }
}

}  // namespace
}  // namespace kalmiro

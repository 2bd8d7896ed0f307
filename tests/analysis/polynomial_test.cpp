// Polynomial product and long division: the degrees, the textbook case,
// a divisor of higher degree, the cancellation of rounding errors in the
// remainder, and the errors for a zero divisor and for overflow.
#include "analysis/polynomial.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/error.h"
#include "tests/support/expect_error.h"

namespace kalmiro {
namespace {

using Poly = std::vector<double>;

using testing_support::errorOf;

TEST(Polynomial, Degree) {
  const struct {
    Poly p;
    int degree;
  } cases[] = {{{}, 0}, {{0}, 0}, {{5}, 0}, {{0, 0, 0}, 0}, {{1, 2, 0, 0}, 1}, {{0, 0, 0, -1}, 3}};
  for (const auto& c : cases) EXPECT_EQ(polyDegree(c.p), c.degree) << ::testing::PrintToString(c.p);
}

TEST(Polynomial, ProductAndQuotientOfTheTextbookCase) {
  const Poly p = {-1, 0, 1}, q = {-1, 1};  // x^2 - 1, x - 1
  EXPECT_EQ(polyprod(p, q), (Poly{1, -1, -1, 1}));
  const PolyDivision d = polydiv(p, q);
  EXPECT_EQ(d.quotient, (Poly{1, 1, 0}));
  EXPECT_EQ(d.remainder, (Poly{0, 0, 0}));
}

// Zero coefficients above the degree are ignored; the outputs are sized by
// the degrees.
TEST(Polynomial, SizesFollowTheDegrees) {
  const Poly p = {1, 2, 0, 0, 0, 0, 0, 0, 0, 0}, q = {3, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(polyprod(p, q), (Poly{3, 6}));
  const PolyDivision d = polydiv(p, q);
  EXPECT_EQ(d.quotient.size(), 2u);
  EXPECT_DOUBLE_EQ(d.quotient[0], 1.0 / 3);
  EXPECT_DOUBLE_EQ(d.quotient[1], 2.0 / 3);
}

TEST(Polynomial, DivisorOfHigherDegreeLeavesTheDividend) {
  const PolyDivision d = polydiv(Poly{1, 2}, Poly{0, 0, 1});
  EXPECT_EQ(d.quotient, (Poly{0, 0}));
  EXPECT_EQ(d.remainder, (Poly{1, 2}));
}

// (x + 1/3)(x^2 + 0.1 x + 0.7) multiplied out in doubles and divided again:
// the remainder's rounding errors cancel to exact zeros.
TEST(Polynomial, RoundingErrorsOfTheRemainderCancel) {
  const Poly factor = {1.0 / 3, 1}, q = {0.7, 0.1, 1};
  const PolyDivision d = polydiv(polyprod(factor, q), q);
  EXPECT_EQ(d.remainder, (Poly{0, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(d.quotient[0], 1.0 / 3);
  EXPECT_DOUBLE_EQ(d.quotient[1], 1);
  // A true remainder stays.
  const PolyDivision r = polydiv(Poly{1, 0, 0, 1}, Poly{1, 1});  // x^3 + 1 by x + 1
  EXPECT_EQ(r.remainder, (Poly{0, 0, 0, 0}));
  const PolyDivision s = polydiv(Poly{2, 0, 0, 1}, Poly{1, 1});  // x^3 + 2
  EXPECT_EQ(s.remainder, (Poly{1, 0, 0, 0}));
}

TEST(Polynomial, ZeroDivisorAndOverflow) {
  EXPECT_EQ(errorOf([] { polydiv(Poly{1, 1}, Poly{0, 0}); }), 24);
  EXPECT_EQ(errorOf([] { polydiv(Poly{1, 1}, Poly{}); }), 24);
  // Degree 9 with coefficients near the top of the double range.
  const Poly big = {1e300, 1e300, 1e300, 1e300, 1e300, 1e300, 1e300, 1e300, 1e300, 1e300};
  EXPECT_EQ(errorOf([&] { polyprod(big, big); }), 17);
  EXPECT_EQ(errorOf([&] { polydiv(big, Poly{1, 1e-300}); }), 17);
  // inf - inf in the remainder is caught as well, not shown as "nan".
  EXPECT_EQ(errorOf([&] { polydiv(Poly{0, 0, 1.7e308, -1.7e308}, Poly{1e-10, 0.5, 1e-10}); }), 17);
  // Large but representable results stay.
  EXPECT_DOUBLE_EQ(polyprod(Poly{1e150}, Poly{1e150})[0], 1e300);
}

}  // namespace
}  // namespace kalmiro

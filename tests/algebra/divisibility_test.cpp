// The divisibility routines on tables of cases: divisor texts, extended
// Euclid, congruences with signs and at the limits, the primitive triples
// against an independent enumeration, their texts, and the errors.

#include "algebra/divisibility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/error.h"
#include "tests/support/expect_error.h"

namespace kalmiro {
namespace {

using testing_support::errorOf;

// The message numbers errorOf should report for an argument out of range and for an argument the
// routines refuse; BadArguments pairs each rejected call with one of them.
constexpr int kOverflowMessage = 17;
constexpr int kImproperArgumentMessage = 23;

// Each expected text puts one blank before every divisor, so a count of blanks is a count of
// divisors; a null expectation marks the case checked only by that count and its tail.
TEST(Divisibility, DivisorTexts) {
  const std::pair<int64_t, const char*> cases[] = {
      {12, " 1 2 3 4 6 12"},
      {18, " 1 2 3 6 9 18"},
      {16, " 1 2 4 8 16"},  // the root once
      {1, " 1"},
      {2, " 1 2"},
      {-12, " 1 2 3 4 6 12"},  // the divisors of the magnitude
      {99999999999973, " 1 99999999999973"},
      {99999820000081, " 1 9999991 99999820000081"},  // a prime squared
      {99999999999999, nullptr},
  };
  for (const auto& [n, expected] : cases) {
    const std::string text = tset(n);
    if (expected) {
      EXPECT_EQ(text, expected) << n;
    } else {
      // 10^14 - 1 = 3^2 * 11 * 239 * 4649 * 909091 has 3 * 2^4 divisors.
      EXPECT_EQ(std::count(text.begin(), text.end(), ' '), 48) << n;
      // The last 15 characters are a blank and the 14 digits of the number itself, the largest
      // divisor, which closes the list.
      EXPECT_EQ(text.substr(text.size() - 15), " 99999999999999");
    }
  }
  // 2^46: its root 2^23 once among the 47 powers of 2.
  const std::vector<int64_t> d = divisors(int64_t{1} << 46);
  // 2^46 has the 47 divisors 2^0 to 2^46, and divisors must return them ascending, so index i
  // holds 2^i.
  ASSERT_EQ(d.size(), 47u);
  for (size_t i = 0; i < d.size(); ++i) EXPECT_EQ(d[i], int64_t{1} << i);
}

TEST(Divisibility, EscStopsTheLongLoops) {
  // The poll runs more than once during a long trial division, and what it
  // raises ends the routine.
  int calls = 0;
  // The poll counts its calls and throws on the third, so a count of exactly 3 afterwards shows
  // the routine polled repeatedly, let the throw pass out and made no further call.
  const Poll escOnThird = [&calls] {
    if (++calls == 3) throw Error(Error::kEsc, "ESC pressed");
  };
  // A prime near 10^14 leaves trial division running up to its root, long enough to reach the
  // third poll.
  EXPECT_EQ(errorOf([&] { tset(99999999999973, escOnThird); }), 27);
  EXPECT_EQ(calls, 3);
  calls = 0;
  EXPECT_EQ(errorOf([&] { ptrip(kMaxTripleSide, escOnThird); }), 27);
  EXPECT_EQ(calls, 3);
}

TEST(Divisibility, BadArguments) {
  // Each case is a call and the message number errorOf must report; the printed index tells which
  // case failed.
  const std::pair<std::function<void()>, int> cases[] = {
      {[] { tset(0); }, kImproperArgumentMessage},
      {[] { tset(kMaxDivisorArgument + 1); }, kOverflowMessage},
      {[] { tset(-kMaxDivisorArgument - 1); }, kOverflowMessage},
      {[] { gcfLcm(0, 5); }, kImproperArgumentMessage},
      {[] { gcfLcm(kMaxWhole + 1, 5); }, kOverflowMessage},
      {[] { euclid0(kMaxWhole + 1, 3); }, kOverflowMessage},
      {[] { euclid(3, -kMaxWhole - 1); }, kOverflowMessage},
      {[] { congr(3, 2, 0); }, kImproperArgumentMessage},
      {[] { congr(3, 2, -5); }, kImproperArgumentMessage},
      {[] { congr(3, kMaxWhole + 1, 5); }, kOverflowMessage},
      {[] { ptrip(int64_t{1} << 48); }, kOverflowMessage},
      {[] { wholeArgument(std::nan(""), kMaxWhole); }, kOverflowMessage},
      {[] { wholeArgument(HUGE_VAL, kMaxWhole); }, kOverflowMessage},
      {[] { wholeArgument(-1e300, kMaxWhole); }, kOverflowMessage},
      {[] { wholeArgument(1e14, kMaxDivisorArgument); }, kOverflowMessage},
  };
  int index = 0;
  for (const auto& [run, number] : cases) EXPECT_EQ(errorOf(run), number) << "case " << index++;
  // A fraction within the bound is accepted and becomes -12, and 99999999999999 passes where 1e14
  // above fails, so kMaxDivisorArgument lies between those two.
  EXPECT_EQ(wholeArgument(-12.4, kMaxWhole), -12);
  EXPECT_EQ(wholeArgument(99999999999999.0, kMaxDivisorArgument), 99999999999999);
}

// The lcm is a Wide shown through wholeText, since the products checked here, up to about 2^106,
// do not fit in int64_t.
TEST(Divisibility, CommonFactorAndMultipleAreExact) {
  struct Case {
    int64_t a, b, gcf;
    const char* lcm;
  };
  const Case cases[] = {
      {12, 18, 6, "36"},
      {16, 16, 16, "16"},
      {-12, -18, 6, "36"},
      {-4, 6, 2, "12"},
      {99999999999999, 99999999999998, 1, "9999999999999700000000000002"},
      // 2^53 and 2^53 - 1: the product needs 106 bits.
      {kMaxWhole, kMaxWhole - 1, 1, "81129638414606672688589750403072"},
  };
  for (const Case& c : cases) {
    const CommonFactors f = gcfLcm(c.a, c.b);
    EXPECT_EQ(f.gcf, c.gcf) << c.a << " " << c.b;
    EXPECT_EQ(wholeText(f.lcm), c.lcm) << c.a << " " << c.b;
  }
  // wholeText also prints a negative Wide, here minus the square of kMaxWhole, and prints zero as
  // "0".
  EXPECT_EQ(wholeText(-Wide(kMaxWhole) * kMaxWhole), "-81129638414606681695789005144064");
  EXPECT_EQ(wholeText(0), "0");
}

TEST(Divisibility, ExtendedEuclid) {
  // The recursion by floor division, and euclid making s positive.
  EXPECT_EQ(euclid0(3, 5), (Bezout{1, 2, -1}));
  EXPECT_EQ(euclid0(5, 3), (Bezout{1, -1, 2}));
  EXPECT_EQ(euclid(5, 3), (Bezout{1, 2, -3}));
  EXPECT_EQ(euclid0(12, 4), (Bezout{4, 0, 1}));
  EXPECT_EQ(euclid(12, 4), (Bezout{4, 4, -11}));
  EXPECT_EQ(euclid0(7, 0), (Bezout{7, 1, 0}));
  EXPECT_EQ(euclid(-7, 0), (Bezout{7, -1, 0}));  // nothing to add to s

  // Every sign combination, a zero, ones and operands at kMaxWhole, where a*s alone can leave the
  // int64_t range.
  const std::pair<int64_t, int64_t> cases[] = {
      {240, 46},
      {-240, 46},
      {240, -46},
      {-240, -46},
      {0, 9},
      {1, 1},
      {17, 1},
      {1, 17},
      {kMaxWhole, 3},
      {kMaxWhole - 1, kMaxWhole},
      {-kMaxWhole, kMaxWhole - 3},
      {99999999999999, 99999999999998},
  };
  for (const auto& [a, b] : cases) {
    for (const Bezout& r : {euclid0(a, b), euclid(a, b)}) {
      // The identity is summed in Wide so that a large a*s cannot overflow before the terms
      // cancel; only the magnitude of g is compared with std::gcd.
      EXPECT_EQ(Wide(a) * r.s + Wide(b) * r.t, Wide(r.g)) << a << " " << b;
      EXPECT_EQ(std::abs(r.g), std::gcd(a, b)) << a << " " << b;
    }
    // A positive g from euclid0 is required only when b is positive.
    if (b > 0) {
      EXPECT_GT(euclid0(a, b).g, 0) << a << " " << b;
    }
    EXPECT_GT(euclid(a, b).s, 0) << a << " " << b;
  }
}

TEST(Divisibility, Congruences) {
  struct Case {
    int64_t a, b, m;
    Congruence expected;
  };
  // Congruence reads {ok, x0, dx, y0, dy}: for 3x - 2 = 5y, x0 = 4 gives 10 = 5*2, and the
  // solutions are x = 4 + 5t, y = 2 + 3t. An empty Congruence means no solution; 6x - 4 = 10y
  // reduces by 2 to that same answer.
  const Case cases[] = {
      {3, 2, 5, {true, 4, 5, 2, 3}},
      {2, 3, 4, {}},  // 2x - 4y is even
      {-3, 2, 5, {true, 1, 5, -1, -3}},
      {3, -2, 5, {true, 1, 5, 1, 3}},
      {-3, -2, 5, {true, 4, 5, -2, -3}},
      {6, 4, 10, {true, 4, 5, 2, 3}},
      {6, 5, 10, {}},
      {0, 10, 5, {true, 0, 1, -2, 0}},  // any x
      {0, 3, 5, {}},
      {7, 0, 1, {true, 0, 1, 0, 7}},
      {5, 7, 5, {}},
      // The field limits: the steps need all 14 digits.
      {99999999999999, 1, 99999999999998, {true, 1, 99999999999998, 1, 99999999999999}},
      {-99999999999999,
       99999999999999,
       99999999999997,
       {true, 99999999999996, 99999999999997, -99999999999999, -99999999999999}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(congr(c.a, c.b, c.m), c.expected) << c.a << "x - " << c.b << " = " << c.m << "y";

  // At 2^53 a*x0 passes 2^63: the solution must still satisfy the equation.
  const int64_t a = kMaxWhole - 1, b = -(kMaxWhole - 7), m = kMaxWhole - 3;
  const Congruence big = congr(a, b, m);
  ASSERT_TRUE(big.ok);
  // The product is formed in Wide because a*x0 at this size passes 2^63.
  EXPECT_TRUE(Wide(a) * big.x0 - b == Wide(m) * big.y0);
  // The steps are m and a divided by gcd(a, m).
  EXPECT_EQ(big.dx, m / std::gcd(a, m));
  EXPECT_EQ(big.dy, a / std::gcd(a, m));
}

TEST(Divisibility, SolutionTexts) {
  EXPECT_EQ(solutionText('x', 4, 5), "x = 4 + 5\xF9t");
  // A negative step is written with a minus sign rather than "+ -", and a zero step still appears
  // as "+ 0".
  EXPECT_EQ(solutionText('y', -1, -3), "y = -1 - 3\xF9t");
  EXPECT_EQ(solutionText('y', 1, 99999999999999), "y = 1 + 99999999999999\xF9t");
  EXPECT_EQ(solutionText('y', -2, 0), "y = -2 + 0\xF9t");
}

// The triples of a list in their order.
using Triple = std::tuple<uint64_t, uint64_t, uint64_t>;
// The list is read from index 1 in groups of three; the bound i + 2 <= nlist keeps a trailing
// partial group out, and an empty list gives no triples.
std::vector<Triple> triplesOf(const NumberList& list) {
  std::vector<Triple> triples;
  for (size_t i = 1; i + 2 <= list.nlist(); i += 3)
    triples.emplace_back(list.get(i), list.get(i + 1), list.get(i + 2));
  return triples;
}

TEST(Divisibility, SmallTriples) {
  const std::vector<Triple> upTo25 = {{3, 4, 5}, {5, 12, 13}, {8, 15, 17}, {7, 24, 25}};
  // The bound applies to the hypotenuse: 24 drops (7, 24, 25), bounds below 5 give nothing, and
  // the legs come smaller first.
  EXPECT_EQ(triplesOf(ptrip(25)), upTo25);
  EXPECT_EQ(triplesOf(ptrip(24)), std::vector<Triple>(upTo25.begin(), upTo25.begin() + 3));
  EXPECT_EQ(ptrip(4).nlist(), 0u);
  EXPECT_EQ(ptrip(0).nlist(), 0u);
  EXPECT_EQ(ptrip(-5).nlist(), 0u);
  EXPECT_EQ(triplesOf(ptrip(5)), (std::vector<Triple>{{3, 4, 5}}));
}

TEST(Divisibility, AllTriplesUpTo9999) {
  // Built apart by Euclid's formula: each primitive triple once, from
  // coprime p > q of different parity.
  std::set<Triple> euclid;
  // p stops at 100 because p^2 + q^2 <= 9999 already needs p <= 99.
  for (uint64_t p = 2; p <= 100; ++p)
    for (uint64_t q = 1; q < p; ++q) {
      const uint64_t c = p * p + q * q;
      if (c > 9999 || (p - q) % 2 == 0 || std::gcd(p, q) != 1) continue;
      const uint64_t x = p * p - q * q, y = 2 * p * q;
      euclid.emplace(std::min(x, y), std::max(x, y), c);
    }
  // And the formula checked against the definition up to 1000.
  std::set<Triple> bySearch;
  // A direct search: 2x^2 < c^2 keeps x the smaller leg, y is the rounded root checked by
  // squaring, and the three must be coprime; c*c stays small for c <= 1000.
  for (uint64_t c = 1; c <= 1000; ++c)
    for (uint64_t x = 1; 2 * x * x < c * c; ++x) {
      const uint64_t yy = c * c - x * x;
      const auto y = static_cast<uint64_t>(std::llround(std::sqrt(static_cast<double>(yy))));
      if (y * y == yy && std::gcd(std::gcd(x, y), c) == 1) bySearch.emplace(x, y, c);
    }
  std::set<Triple> euclidTo1000;
  for (const Triple& t : euclid)
    if (std::get<2>(t) <= 1000) euclidTo1000.insert(t);
  ASSERT_EQ(euclidTo1000, bySearch);

  // The listed set must equal the Euclid set up to 9999, so the list holds each such primitive
  // triple exactly once, 1593 of them.
  const std::vector<Triple> listed = triplesOf(ptrip(kMaxTripleSide));
  EXPECT_EQ(listed.size(), 1593u);
  EXPECT_EQ(std::set<Triple>(listed.begin(), listed.end()), euclid);
  // Ordered by the generators: u^2 = (c + odd leg) / 2, v^2 = (c - odd leg) / 2.
  std::vector<std::pair<uint64_t, uint64_t>> generators;
  for (const auto& [x, y, c] : listed) {
    const uint64_t odd = x % 2 == 1 ? x : y;
    // The generators come back from the odd leg: for (3, 4, 5), u = sqrt((5+3)/2) = 2 and v =
    // sqrt((5-3)/2) = 1.
    generators.emplace_back(std::llround(std::sqrt((c + odd) / 2.0)),
                            std::llround(std::sqrt((c - odd) / 2.0)));
  }
  // Sorted with no equal neighbours means the pairs (u, v) strictly increase along the list.
  EXPECT_TRUE(std::is_sorted(generators.begin(), generators.end()));
  EXPECT_EQ(std::adjacent_find(generators.begin(), generators.end()), generators.end());
}

TEST(Divisibility, TripleTexts) {
  // A triple takes 17 characters: three right-aligned fields of 4 separated by blanks, then three
  // blanks; a value over four digits is shown as "****".
  EXPECT_EQ(tripleText(3, 4, 5), "   3    4    5   ");
  EXPECT_EQ(tripleText(4900, 651, 9999), "4900  651 9999   ");
  EXPECT_EQ(tripleText(10000, 1, 2), "****    1    2   ");

  EXPECT_EQ(tripleListText(ptrip(25)),
            "   3    4    5      5   12   13      8   15   17      7   24   25   \n");
  // Four triples of 17 characters fill 68 of the 72 columns; the fifth
  // starts a new line.
  const std::string five = tripleListText(ptrip(29));
  // Four triples of 17 fill 68 columns, so the newline falls at offset 68 and the fifth triple
  // opens the next line.
  EXPECT_EQ(five.substr(68), "\n  20   21   29   \n");
  // With a width of 17 each triple gets its own line: 5 * (17 + 1) characters.
  EXPECT_EQ(tripleListText(ptrip(29), 17).size(), 5 * 18u);
  // An empty list gives empty text, with no newline.
  EXPECT_EQ(tripleListText(NumberList{}), "");
}

}  // namespace
}  // namespace kalmiro

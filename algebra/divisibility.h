#pragma once

// Divisibility of whole numbers: divisor sets, the extended Euclidean
// algorithm, the linear congruence a*x - b = m*y and the primitive
// Pythagorean triples, with the texts their topics show and write. Pure
// logic: nothing here reads keys or draws; long loops call a Poll callback.
//
// Whole numbers come from masks as doubles; every routine takes them as
// 64-bit integers and works with 128-bit intermediates, so products such as
// a*b or a*x0 never overflow.

#include <cstdint>
#include <string>
#include <vector>

#include "algebra/primes.h"
#include "numbers/wide_integer.h"
#include "platform/poll.h"

namespace kalmiro {

// Largest magnitude the Euclid and congruence routines accept: every whole
// number up to it is exact in a double. Larger ones raise Error 17.
inline constexpr int64_t kMaxWhole = int64_t{1} << 53;

// Largest number whose divisors are listed, the largest a 14-place field
// holds: each divisor then has at most 14 digits, which fix(d, 15) writes
// exactly, and the trials stay below 10^7. Larger ones raise Error 17.
inline constexpr int64_t kMaxDivisorArgument = 99999999999999;

// Largest side the triple topic lists; larger bounds are cut to it.
inline constexpr int64_t kMaxTripleSide = 9999;

// The whole number nearest to a mask value, for the routines below. A value
// that is not finite or whose magnitude passes `limit` raises Error 17.
int64_t wholeArgument(double v, int64_t limit);

// Every digit of a whole number, with "-" for a negative one.
std::string wholeText(Wide v);

// The positive divisors of |n| in ascending order, found by trial division
// up to the integer square root; `poll` is called before each trial. n = 0
// raises Error 23, |n| > kMaxDivisorArgument Error 17; `poll` may raise
// Error 27.
std::vector<int64_t> divisors(int64_t n, const Poll& poll = {});

// tset: the divisors of |n| as a text, each preceded by one blank and
// written by fix(d, 15): tset(12) is " 1 2 3 4 6 12". Errors as `divisors`.
std::string tset(int64_t n, const Poll& poll = {});

// The greatest common factor and least common multiple of |a| and |b|, both
// non-zero (Error 23 otherwise); the multiple is exact up to 10^30.
// Magnitudes beyond kMaxWhole raise Error 17.
struct CommonFactors {
  int64_t gcf = 0;
  Wide lcm = 0;
};
CommonFactors gcfLcm(int64_t a, int64_t b);

// g with a*s + b*t = g. g is the gcd up to its sign (positive when b > 0).
struct Bezout {
  int64_t g = 0;
  int64_t s = 0;
  int64_t t = 0;
  bool operator==(const Bezout&) const = default;
};

// euclid0: the extended Euclidean algorithm by floor division, recursing on
// (b, r). b = 0 gives g = |a|, s = +-1, t = 0. Magnitudes beyond kMaxWhole
// raise Error 17.
Bezout euclid0(int64_t a, int64_t b);

// euclid: euclid0, then s raised by multiples of |b| (t changed to match)
// until s > 0; for b = 0 s stays as euclid0 gives it.
Bezout euclid(int64_t a, int64_t b);

// The integer solutions x = x0 + dx*t, y = y0 + dy*t of a*x - b = m*y, with
// 0 <= x0 < dx; ok is false when there is none. m <= 0 raises Error 23,
// magnitudes beyond kMaxWhole Error 17.
struct Congruence {
  bool ok = false;
  int64_t x0 = 0;
  int64_t dx = 0;
  int64_t y0 = 0;
  int64_t dy = 0;
  bool operator==(const Congruence&) const = default;
};
Congruence congr(int64_t a, int64_t b, int64_t m);

// The line of one solution, "x = 4 + 5∙t" (raised dot as code page 437 byte
// 249), every digit shown.
std::string solutionText(char name, int64_t start, int64_t step);

// ptrip: the primitive Pythagorean triples with largest side <= n, three
// entries (smaller leg, larger leg, hypotenuse) per triple, ordered by the
// generators u > v of Euclid's formula, u first. n beyond the largest list
// entry raises Error 17; `poll` is called for each u and may raise Error 27.
NumberList ptrip(int64_t n, const Poll& poll = {});

// A triple by the image "#### #### ####   ": three numbers right-aligned in
// four places, a blank between, three after (a number over 9999 as "****").
std::string tripleText(uint64_t a, uint64_t b, uint64_t c);

// The file and printer text of the triples: one after the other, a new line
// started whenever the next would pass `margin` columns; line feeds only.
std::string tripleListText(const NumberList& triples, int margin = 72);

}  // namespace kalmiro

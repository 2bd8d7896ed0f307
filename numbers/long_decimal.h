#pragma once

// Long decimal numbers: signed decimals of any length held in groups of six
// digits (radix 10^6), with a working precision, exact arithmetic, the
// elementary functions and the grouped display form of the large-number
// calculator.
//
// Every operation is a member of `Hugelib`, the object that owns the working
// precision, the constants and the keyboard poll. Operations never change
// their arguments. Errors are raised as kalmiro::Error:
//   100 "String is not a number"             in()
//   200 "Illegal argument"                   fromBytes() of a malformed byte string
//   210 "n must be positive integer"         prod2(), quot2(), pwr2()
//   220 "Illegal argument for decimals"      decimals()
//   230 "Squareroot of a negative number"    sqr()
//   240 "Zero or negative argument for log$" log()
//   250 "gcd$ must have integer arguments"   gcd()
//   260 "Negative number to non-integer power" pwr()
//   270 "Too many digits needed"             a function that would need more than
//                                            kMaxGuardedDecimals guard decimals
//   280 "Bad value for tan$"                 tan() (any failure inside it)
//   1002 "Overflow"                          fak() for n > 500
//   3001 "Division by zero"                  quot(), mod(), gcd(), pwr() with a zero divisor
//   27 "ESC pressed"                         whatever the poll callback raises

#include <cmath>  // keeps the <math.h> classification macros out of the way
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/poll.h"

namespace kalmiro {

// A long number: sign, F fraction groups and the groups, least significant
// first. The value is ±Σ g_k·10^(6(k−F)). Kept normalised: at least one
// integer group, no leading zero integer groups beyond one, zero has no sign.
// Trailing zero fraction groups are meaningful (they are shown by out()).
class LongDecimal {
 public:
  LongDecimal() = default;  // zero, no fraction groups

  bool negative() const noexcept { return negative_; }
  int fractionGroups() const noexcept { return fraction_; }
  // Groups, least significant first; each in 0..999999.
  const std::vector<std::uint32_t>& groups() const noexcept { return groups_; }

 private:
  friend class Hugelib;
  bool negative_ = false;
  int fraction_ = 0;
  std::vector<std::uint32_t> groups_{0};
};

// Decimal digits of the integer part of |a|^n for n >= 0, estimated from the
// leading groups of a (log10 |a| for n = 1); negative when |a|^n < 1.
double powerDigits(const LongDecimal& a, double n);

class Hugelib {
 public:
  static constexpr int kMaxDecimals = 393210;  // 65535 groups of six digits
  // Decimals the functions may carry beyond the working precision to get
  // every digit of their result right; a result that would need more
  // raises 270.
  static constexpr int kMaxGuardedDecimals = 40000;

  // Makes the constants at 126 decimals, then sets 30 decimals.
  explicit Hugelib(Poll poll = {});

  void setPoll(Poll poll) { poll_ = std::move(poll); }

  // Working precision: d decimals, P = ceil(d/6) fraction groups. d must be a
  // whole number in 0..kMaxDecimals (else 220).
  void decimals(double d);
  int decimalCount() const noexcept { return decimals_; }
  int places() const noexcept { return places_; }
  // A copy of this library working with d decimals (constants and poll
  // shared), for computing with guard digits.
  Hugelib withDecimals(int d) const;
  // x rounded half away from zero to P groups when it has more.
  LongDecimal rounded(const LongDecimal& x) const;
  // pi to the working precision, computed beyond the 68-decimal constant
  // when needed (and kept for later calls).
  LongDecimal piWide() const;

  // Text conversion. in() accepts an optional "-", digits, at most one "."
  // (not alone) and nothing else (else 100); it keeps every digit, padding the
  // fraction to whole groups. out() shows every fraction group with 6 digits.
  LongDecimal in(std::string_view text) const;
  std::string out(const LongDecimal& x) const;

  // The byte-string form: sign byte, F as 16 bits, then 3-byte groups from
  // the least significant. fromBytes validates (200); toBytes raises 200 when
  // F exceeds 16 bits.
  std::string toBytes(const LongDecimal& x) const;
  LongDecimal fromBytes(std::string_view bytes) const;

  const LongDecimal& zero() const noexcept { return zero_; }
  const LongDecimal& one() const noexcept { return one_; }
  const LongDecimal& two() const noexcept { return two_; }
  const LongDecimal& pi() const noexcept { return pi_; }
  const LongDecimal& twopi() const noexcept { return twopi_; }
  const LongDecimal& pi2() const noexcept { return pi2_; }
  const LongDecimal& pi4() const noexcept { return pi4_; }

  // a + b, a − b: exact, then rounded half away from zero to P groups when
  // they have more; otherwise F = max(Fa, Fb).
  LongDecimal sum(const LongDecimal& a, const LongDecimal& b) const;
  LongDecimal dif(const LongDecimal& a, const LongDecimal& b) const;
  // a·b rounded to P groups, trailing zero fraction groups removed.
  LongDecimal prod(const LongDecimal& a, const LongDecimal& b) const;
  // a·n for a whole n > 0 (else 210), exact, trailing zero groups removed.
  LongDecimal prod2(const LongDecimal& a, double n) const;
  // a/b with exactly P fraction groups, rounded half up on the remainder
  // (compared on its two leading groups). b = 0 raises 3001.
  LongDecimal quot(const LongDecimal& a, const LongDecimal& b) const;
  // a/n for a whole n > 0 (else 210), rounded once half away from zero
  // from the exact quotient; exactly P fraction groups.
  LongDecimal quot2(const LongDecimal& a, double n) const;
  // a − b·floor(a/b), sign of b; rounded to P groups. b = 0 raises 3001.
  LongDecimal mod(const LongDecimal& a, const LongDecimal& b) const;
  // Greatest common divisor of two whole numbers (else 250), never negative.
  LongDecimal gcd(const LongDecimal& a, const LongDecimal& b) const;
  // floor(x), F = 0.
  LongDecimal int_(const LongDecimal& x) const;
  LongDecimal abs(const LongDecimal& x) const;
  LongDecimal neg(const LongDecimal& x) const;
  int sign(const LongDecimal& x) const;
  // Comparisons through the difference rounded to P groups: numbers closer
  // than half a unit of the P-th group are equal.
  int iszero(const LongDecimal& x) const;
  int isequal(const LongDecimal& a, const LongDecimal& b) const;
  int isgreater(const LongDecimal& a, const LongDecimal& b) const;
  // a^b. Whole b (fraction groups all zero): square and multiply with every
  // product rounded, reciprocal for b < 0. Other b: exp(b·log a); a < 0
  // raises 260. 0 to a negative power raises 3001.
  LongDecimal pwr(const LongDecimal& a, const LongDecimal& b) const;
  // a^n for a whole n > 0 (else 210), square and multiply.
  LongDecimal pwr2(const LongDecimal& a, double n) const;
  // Groups 0..n of x (zeros past the top).
  std::vector<double> to_list(const LongDecimal& x, int n) const;

  // Functions, computed with guard digits and rounded half away from zero to
  // P groups: every decimal of the result is right but for a rare last-digit
  // tie. Arguments of sin/cos/tan are reduced with as many digits of pi as
  // they have integer digits; exp, log and powers carry as many more digits
  // as their result has integer digits.
  LongDecimal sqr(const LongDecimal& x) const;  // 230 for x < 0
  LongDecimal sin(const LongDecimal& x) const;
  LongDecimal cos(const LongDecimal& x) const;
  LongDecimal tan(const LongDecimal& x) const;  // 280 for any failure
  LongDecimal atn(const LongDecimal& x) const;
  LongDecimal exp(const LongDecimal& x) const;
  LongDecimal log(const LongDecimal& x) const;  // 240 for x <= 0
  // n! for the integer part of n; n < 2 gives 1, n > 500 raises 1002.
  LongDecimal fak(const LongDecimal& n) const;
  // "m" "e" exponent with a 7-digit mantissa, e.g. "1.414214e0".
  std::string approx(const LongDecimal& x) const;
  // Display form of a decimal text: digits in threes on both sides of the
  // point; texts over 48 characters as a 37-decimal mantissa and " \xF9" "10^".
  std::string long_(std::string_view text) const;

 private:
  using Groups = std::vector<std::uint32_t>;

  void poll() const {
    if (poll_) poll_();
  }

  // Inner operations of the arithmetic.
  static void leadzero(LongDecimal& x);
  static void tailzero(LongDecimal& x);
  static void shift(LongDecimal& x, int n);
  static void truncate(LongDecimal& x, int p);
  static void round_up(LongDecimal& x);
  static void set_places(LongDecimal& x, int p);
  static int isabsgreater(const Groups& a, const Groups& b);
  static int compareMagnitudeOf(Groups a, Groups b);
  static void approx0(const LongDecimal& x, std::uint64_t& v, long& e);
  static Groups scaledMagnitude(const LongDecimal& x, long groups);
  static LongDecimal fromMagnitude(Groups g, int fraction, bool negative);
  static bool isInteger(const LongDecimal& x);
  void testn(double n) const;
  Groups multiply(const Groups& a, const Groups& b) const;
  void quotient_int(const Groups& a, const Groups& b, Groups& q, Groups& r) const;
  Groups quotient3(const Groups& a, std::uint64_t n, std::uint64_t& remainder) const;
  LongDecimal exactSum(const LongDecimal& a, const LongDecimal& b) const;
  LongDecimal power0(const LongDecimal& a, const std::vector<int>& bits) const;
  // a^n (bits of n, least significant first) to the working precision,
  // with the guard digits that square and multiply and the reciprocal need.
  LongDecimal guardedPower(const LongDecimal& a, const std::vector<int>& bits,
                           bool reciprocal) const;
  // This library with `extra` more decimals (270 beyond kMaxGuardedDecimals).
  Hugelib guarded(double extra) const;
  LongDecimal ln2Wide() const;
  // atan(1/m) (alternating) or artanh(1/m): the sum over n of (+-1)^n /
  // ((2n + 1) m^(2n + 1)), to this library's precision.
  LongDecimal inverseSeries(double m, bool alternating) const;
  LongDecimal smallInteger(double n) const;

  // Series of the functions, on reduced arguments.
  LongDecimal sin0(const LongDecimal& x) const;
  LongDecimal cos0(const LongDecimal& x) const;
  LongDecimal atn0(const LongDecimal& x) const;
  LongDecimal exp0(const LongDecimal& x) const;
  LongDecimal log0(const LongDecimal& y) const;
  // The algorithms at the working precision, without the final rounding.
  LongDecimal sqrCore(const LongDecimal& x) const;
  LongDecimal trigCore(const LongDecimal& x, bool cosine) const;
  LongDecimal atnCore(const LongDecimal& x) const;
  LongDecimal expCore(const LongDecimal& x) const;  // x >= 0, relative precision
  LongDecimal logCore(const LongDecimal& x) const;

  // Constants computed to more decimals than the fixed ones, shared by the
  // copies of withDecimals().
  struct WideConstants {
    LongDecimal pi, ln2;
    int piPlaces = 0, ln2Places = 0;
  };

  Poll poll_;
  int decimals_ = 30;
  int places_ = 5;
  LongDecimal zero_, one_, two_;
  LongDecimal pi_, twopi_, pi2_, pi4_, tanPi8_, ln2_;
  std::shared_ptr<WideConstants> wide_ = std::make_shared<WideConstants>();
};

}  // namespace kalmiro

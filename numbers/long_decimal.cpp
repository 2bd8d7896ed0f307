// Long decimal arithmetic: conversion, the working precision with its
// rounding, and the exact operations on groups of six digits.
#include "numbers/long_decimal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/error.h"

namespace kalmiro {

namespace {

// Each group holds one radix-10^6 digit in 0..999999, so the sum of two groups plus a carry is at
// most 1999999 and fits in 32 bits.
constexpr std::uint32_t kBase = 1000000;
// Below this bound a whole double converts exactly to uint64 and is used directly; at or above it,
// prod2 and quot2 take the number through its decimal text with smallInteger.
constexpr double kExactInteger = 9007199254740992.0;  // 2^53

[[noreturn]] void notANumber() {
  throw Error(100, "String is not a number");
}
[[noreturn]] void illegalArgument() {
  throw Error(200, "Illegal argument");
}
[[noreturn]] void divisionByZero() {
  throw Error(3001, "Division by zero");
}

using Groups = std::vector<std::uint32_t>;

// Drops zero groups from the top but always keeps one, so zero stays as the single group {0};
// compareMagnitude depends on this form.
void trimTop(Groups& g) {
  size_t n = g.size();
  while (n > 1 && g[n - 1] == 0) --n;
  g.resize(std::max<size_t>(n, 1));
  if (g.empty()) g.push_back(0);
}

bool allZero(const Groups& g) {
  return std::all_of(g.begin(), g.end(), [](std::uint32_t v) { return v == 0; });
}

// Compares two integer magnitudes without leading zero groups.
int compareMagnitude(const Groups& a, const Groups& b) {
  // With no leading zero groups, more groups means a larger magnitude; equal lengths are compared
  // from the most significant group down.
  if (a.size() != b.size()) return a.size() > b.size() ? 1 : -1;
  for (size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] > b[i] ? 1 : -1;
  }
  return 0;
}

// Each column sum is at most 999999 + 999999 + 1, so the carry is 0 or 1, and the result can be
// one group longer than the longer input.
Groups addMagnitude(const Groups& a, const Groups& b) {
  const Groups& longer = a.size() >= b.size() ? a : b;
  const Groups& shorter = a.size() >= b.size() ? b : a;
  Groups r(longer.size());
  std::uint32_t carry = 0;
  for (size_t i = 0; i < longer.size(); ++i) {
    std::uint32_t s = longer[i] + (i < shorter.size() ? shorter[i] : 0) + carry;
    carry = s >= kBase;
    r[i] = carry ? s - kBase : s;
  }
  if (carry) r.push_back(carry);
  return r;
}

// a − b for a >= b.
Groups subtractMagnitude(const Groups& a, const Groups& b) {
  // Needs a >= b, since a borrow out of the top group is not kept; the top groups can cancel, so
  // trimTop restores the normal form, e.g. {0, 1} − {1} = {999999, 0} → {999999}.
  Groups r(a.size());
  std::int64_t borrow = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    std::int64_t d = std::int64_t(a[i]) - (i < b.size() ? b[i] : 0) - borrow;
    borrow = d < 0;
    r[i] = std::uint32_t(borrow ? d + kBase : d);
  }
  trimTop(r);
  return r;
}

// v and e of the two leading groups of an integer magnitude (e in groups).
void approxGroups(const Groups& g, std::uint64_t& v, long& e) {
  size_t top = g.size();
  while (top > 0 && g[top - 1] == 0) --top;
  if (top == 0) {
    v = 0;
    e = 0;
  } else if (top == 1) {
    v = g[0];
    e = 0;
  } else {
    v = std::uint64_t(g[top - 1]) * kBase + g[top - 2];
    e = long(top) - 2;
  }
}

}  // namespace

// ---------------------------------------------------------------- state

Hugelib::Hugelib(Poll poll) : poll_(std::move(poll)) {
  // one_ and two_ come first, and the precision is raised to 126 decimals (21 groups) while the
  // derived constants are made, because quot2 pads pi to P fraction groups before halving.
  one_ = in("1");
  two_ = in("2");
  decimals(126);
  pi_ = in("3.14159265358979323846264338327950288419716939937510582097494459230781");
  twopi_ = prod2(pi_, 2);
  pi2_ = quot2(pi_, 2);
  pi4_ = quot2(pi2_, 2);
  tanPi8_ = in("0.41421356237309504880168872420969807856967187537694807317667973799073");
  ln2_ = in("0.69314718055994530941723212145817656807550013436025525412068000949339");
  // Later calls start at 30 decimals, or P = 5 groups; the constants keep the fraction groups they
  // were made with.
  decimals(30);
}

void Hugelib::decimals(double d) {
  // !(d >= 0) also rejects NaN.
  if (!(d >= 0) || d != std::floor(d) || d > kMaxDecimals) {
    throw Error(220, "Illegal argument for decimals");
  }
  decimals_ = int(d);
  // P is d/6 rounded up: 30 decimals give 5 groups, 31 give 6, and 0 gives 0.
  places_ = (decimals_ + 5) / 6;
}

// ---------------------------------------------------------------- text

LongDecimal Hugelib::in(std::string_view text) const {
  // "-", "." and "-." are rejected, while "5." (no fraction groups) and ".5" (integer part taken
  // as "0") are accepted.
  bool negative = false;
  if (!text.empty() && text[0] == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  if (text.empty() || text == ".") notANumber();
  size_t point = text.find('.');
  std::string_view whole = point == std::string_view::npos ? text : text.substr(0, point);
  std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  auto digitsOnly = [](std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digitsOnly(whole) || !digitsOnly(fraction)) notANumber();
  if (whole.empty()) whole = "0";

  size_t fractionGroups = (fraction.size() + 5) / 6;
  size_t wholeGroups = (whole.size() + 5) / 6;
  // Keeps the group count within int, since fraction_ is an int.
  if (fractionGroups > size_t(0x7fffffff) - wholeGroups) notANumber();
  LongDecimal x;
  x.fraction_ = int(fractionGroups);
  x.groups_.assign(fractionGroups + wholeGroups, 0);
  // Fraction: chunks of six from the point, the last padded with zeros.
  for (size_t k = 0; k < fractionGroups; ++k) {
    std::uint32_t v = 0;
    for (size_t i = 0; i < 6; ++i) {
      size_t at = 6 * k + i;
      v = v * 10 + (at < fraction.size() ? std::uint32_t(fraction[at] - '0') : 0);
    }
    // The first chunk after the point is the most significant fraction group, and a short last
    // chunk is padded on the right: ".5" gives 500000.
    x.groups_[fractionGroups - 1 - k] = v;
  }
  // Integer part: chunks of six from the right.
  for (size_t k = 0; k < wholeGroups; ++k) {
    // Integer chunks run from the right, so "1234567" gives groups {234567, 1}, and only the
    // leftmost chunk can be shorter than six digits.
    size_t end = whole.size() - 6 * k;
    size_t begin = end >= 6 ? end - 6 : 0;
    std::uint32_t v = 0;
    for (size_t i = begin; i < end; ++i) v = v * 10 + std::uint32_t(whole[i] - '0');
    x.groups_[fractionGroups + k] = v;
  }
  x.negative_ = negative;
  // Removes leading zero integer groups and turns "-0" into an unsigned zero.
  leadzero(x);
  return x;
}

std::string Hugelib::out(const LongDecimal& x) const {
  std::string s;
  s.reserve(x.groups_.size() * 6 + 2);
  if (x.negative_) s += '-';
  auto put6 = [&s](std::uint32_t v) {
    char buf[6];
    for (int i = 5; i >= 0; --i) {
      buf[i] = char('0' + v % 10);
      v /= 10;
    }
    s.append(buf, 6);
  };
  size_t f = size_t(x.fraction_);
  // The normal form keeps at least F + 1 groups, so the top group is always an integer group,
  // shown without padding; e.g. {500000, 234567, 1} with F = 1 prints "1234567.500000".
  size_t top = x.groups_.size() - 1;
  s += std::to_string(x.groups_[top]);
  for (size_t k = top; k-- > f;) put6(x.groups_[k]);
  if (f > 0) {
    s += '.';
    for (size_t k = f; k-- > 0;) put6(x.groups_[k]);
  }
  return s;
}

std::string Hugelib::toBytes(const LongDecimal& x) const {
  // F must fit the 16-bit header field; each group, below 10^6 < 2^24, fits three bytes.
  if (x.fraction_ > 0xffff) illegalArgument();
  std::string b;
  b.reserve(3 + 3 * x.groups_.size());
  b += char(x.negative_ ? 1 : 0);
  b += char((x.fraction_ >> 8) & 0xff);
  b += char(x.fraction_ & 0xff);
  for (std::uint32_t g : x.groups_) {
    b += char((g >> 16) & 0xff);
    b += char((g >> 8) & 0xff);
    b += char(g & 0xff);
  }
  return b;
}

LongDecimal Hugelib::fromBytes(std::string_view bytes) const {
  auto byte = [&bytes](size_t i) { return std::uint32_t(std::uint8_t(bytes[i])); };
  if (bytes.size() < 3 || byte(0) > 1) illegalArgument();
  size_t f = byte(1) << 8 | byte(2);
  // The length must be a whole number of 3-byte fields and cover the header plus F + 1 groups, so
  // the decoded number has at least one integer group.
  if (bytes.size() < 3 * (f + 2) || bytes.size() % 3 != 0) illegalArgument();
  LongDecimal x;
  x.negative_ = byte(0) == 1;
  x.fraction_ = int(f);
  x.groups_.resize(bytes.size() / 3 - 1);
  for (size_t k = 0; k < x.groups_.size(); ++k) {
    std::uint32_t g = byte(3 + 3 * k) << 16 | byte(4 + 3 * k) << 8 | byte(5 + 3 * k);
    // A 24-bit field can hold up to 16777215, so values that are not radix-10^6 digits are
    // rejected.
    if (g >= kBase) illegalArgument();
    x.groups_[k] = g;
  }
  leadzero(x);
  return x;
}

// ---------------------------------------------------------------- inner operations

void Hugelib::leadzero(LongDecimal& x) {
  // Keeps every fraction group plus one integer group, pads with zeros when there are fewer, and
  // clears the sign of zero so that no "-0" is stored or shown.
  size_t n = x.groups_.size();
  size_t keep = size_t(x.fraction_) + 1;
  while (n > keep && x.groups_[n - 1] == 0) --n;
  x.groups_.resize(std::max(n, keep), 0);
  if (x.negative_ && allZero(x.groups_)) x.negative_ = false;
}

// Dropping zero groups from the bottom while lowering F by the same count leaves the value and the
// F + 1 group minimum unchanged; only integer groups survive when the whole fraction is zero.
void Hugelib::tailzero(LongDecimal& x) {
  size_t drop = 0;
  while (drop < size_t(x.fraction_) && x.groups_[drop] == 0) ++drop;
  x.groups_.erase(x.groups_.begin(), x.groups_.begin() + long(drop));
  x.fraction_ -= int(drop);
}

// Appends zero fraction groups below the lowest one, which raises F without changing the value.
void Hugelib::shift(LongDecimal& x, int n) {
  if (n <= 0) return;
  x.groups_.insert(x.groups_.begin(), size_t(n), 0);
  x.fraction_ += n;
}

// Adds one unit of the lowest group, carrying through 999999s; {999999, 999999} becomes {0, 0, 1}.
void Hugelib::round_up(LongDecimal& x) {
  for (auto& g : x.groups_) {
    if (++g < kBase) return;
    g = 0;
  }
  x.groups_.push_back(1);
}

// Needs F > p. Only the highest dropped group decides: 500000 or more means the dropped part is at
// least half a unit, and rounding the magnitude up gives half away from zero for either sign.
void Hugelib::truncate(LongDecimal& x, int p) {
  size_t drop = size_t(x.fraction_ - p);
  bool up = x.groups_[drop - 1] >= kBase / 2;
  x.groups_.erase(x.groups_.begin(), x.groups_.begin() + long(drop));
  x.fraction_ = p;
  if (up) round_up(x);
}

void Hugelib::set_places(LongDecimal& x, int p) {
  if (x.fraction_ < p) {
    shift(x, p - x.fraction_);
  } else if (x.fraction_ > p) {
    truncate(x, p);
  }
  // Rounding can leave all groups zero, e.g. −0.0000001 at p = 1, so the sign has to be cleared
  // here.
  leadzero(x);
}

int Hugelib::isabsgreater(const Groups& a, const Groups& b) {
  // Strictly greater; both arguments must already have no leading zero groups.
  return compareMagnitude(a, b) > 0 ? 1 : 0;
}

int Hugelib::compareMagnitudeOf(Groups a, Groups b) {
  // Takes copies by value so they can be trimmed before the length comparison in compareMagnitude.
  trimTop(a);
  trimTop(b);
  return compareMagnitude(a, b);
}

void Hugelib::approx0(const LongDecimal& x, std::uint64_t& v, long& e) {
  approxGroups(x.groups_, v, e);
  // Shifts e from groups of the integer magnitude to groups relative to the units place; zero
  // keeps e = 0.
  if (v != 0) e -= x.fraction_;
}

// |x|·10^(6·groups) as an integer magnitude; groups >= F.
Hugelib::Groups Hugelib::scaledMagnitude(const LongDecimal& x, long groups) {
  Groups g;
  g.reserve(x.groups_.size() + size_t(groups - x.fraction_));
  // Adds groups − F zero groups at the bottom; e.g. 1.5 ({500000, 1}, F = 1) scaled to 2 groups
  // becomes {0, 500000, 1} = 1.5·10^12.
  g.assign(size_t(groups - x.fraction_), 0);
  g.insert(g.end(), x.groups_.begin(), x.groups_.end());
  trimTop(g);
  return g;
}

LongDecimal Hugelib::fromMagnitude(Groups g, int fraction, bool negative) {
  LongDecimal x;
  // Pads a short magnitude to F + 1 groups so the result has an integer group, then leadzero
  // restores the normal form and drops the sign of zero.
  if (g.size() < size_t(fraction) + 1) g.resize(size_t(fraction) + 1, 0);
  x.groups_ = std::move(g);
  x.fraction_ = fraction;
  x.negative_ = negative;
  leadzero(x);
  return x;
}

bool Hugelib::isInteger(const LongDecimal& x) {
  for (int k = 0; k < x.fraction_; ++k) {
    if (x.groups_[size_t(k)] != 0) return false;
  }
  return true;
}

void Hugelib::testn(double n) const {
  // !(n > 0) also rejects NaN, and isfinite rejects infinity.
  if (!(n > 0) || !std::isfinite(n) || n != std::floor(n)) {
    throw Error(210, "n must be positive integer");
  }
}

LongDecimal Hugelib::smallInteger(double n) const {
  char buf[400];
  // "%.0f" prints a finite whole double as its exact integer, at most 309 digits, so the buffer is
  // large enough.
  std::snprintf(buf, sizeof buf, "%.0f", n);
  return in(buf);
}

// Schoolbook product of two integer magnitudes. Column sums are kept in 64
// bits and carried every 16000 rows, so no column can overflow.
Hugelib::Groups Hugelib::multiply(const Groups& a, const Groups& b) const {
  // The shorter operand supplies the rows, so poll and the zero-row skip run once per group of the
  // shorter number.
  const Groups& rows = a.size() <= b.size() ? a : b;
  const Groups& cols = a.size() <= b.size() ? b : a;
  // The product of m-group and n-group magnitudes fits in m + n groups, so the last column ends as
  // zero after the carries.
  std::vector<std::uint64_t> acc(rows.size() + cols.size() + 1, 0);
  auto carryAll = [&acc]() {
    std::uint64_t carry = 0;
    for (auto& c : acc) {
      c += carry;
      carry = c / kBase;
      c %= kBase;
    }
  };
  size_t pending = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows.size() > 1) poll();
    std::uint64_t r = rows[i];
    if (r == 0) continue;
    std::uint64_t* out = acc.data() + i;
    for (size_t j = 0; j < cols.size(); ++j) out[j] += r * cols[j];
    // Between carries each column gains at most 16000 products below 10^12, under 1.6·10^16, far
    // below 2^64.
    if (++pending == 16000) {
      carryAll();
      pending = 0;
    }
  }
  carryAll();
  Groups g(acc.begin(), acc.end());
  trimTop(g);
  return g;
}

// Integer division of magnitudes with quotient and remainder (long division
// with normalised divisor and corrected two-group estimates).
void Hugelib::quotient_int(const Groups& a, const Groups& b, Groups& q, Groups& r) const {
  Groups u = a, v = b;
  trimTop(u);
  trimTop(v);
  if (allZero(v)) divisionByZero();
  // A smaller dividend gives quotient 0 with the dividend as remainder, which also leaves the loop
  // below an m of at least 0.
  if (compareMagnitude(u, v) < 0) {
    q.assign(1, 0);
    r = u;
    return;
  }
  if (v.size() == 1) {
    std::uint64_t rem = 0;
    q = quotient3(u, v[0], rem);
    r.assign(1, std::uint32_t(rem));
    return;
  }
  const size_t n = v.size(), m = u.size() - n;
  constexpr std::int64_t base = kBase;
  // Multiplying both numbers by d leaves the quotient unchanged and brings the divisor's top group
  // to at least half the base, so each first estimate is at most two too large.
  const std::int64_t d = base / (std::int64_t(v[n - 1]) + 1);
  auto scale = [d](const Groups& x, size_t size) {
    std::vector<std::int64_t> y(size, 0);
    std::int64_t carry = 0;
    for (size_t i = 0; i < x.size(); ++i) {
      std::int64_t t = std::int64_t(x[i]) * d + carry;
      y[i] = t % base;
      carry = t / base;
    }
    if (x.size() < size) y[x.size()] = carry;
    return y;
  };
  // The dividend gets an extra top group for the carry out of the scaling; the scaled divisor
  // still fits in n groups.
  std::vector<std::int64_t> un = scale(u, u.size() + 1);
  std::vector<std::int64_t> vn = scale(v, n);
  q.assign(m + 1, 0);
  for (size_t j = m + 1; j-- > 0;) {
    poll();
    // Estimates the quotient group from the top two groups of the current remainder and the
    // divisor's top group.
    std::int64_t num = un[j + n] * base + un[j + n - 1];
    std::int64_t qhat = num / vn[n - 1];
    std::int64_t rhat = num % vn[n - 1];
    // Refines the estimate with the divisor's second group; once rhat reaches the base the test
    // can no longer hold, so the loop stops.
    while (qhat >= base || qhat * vn[n - 2] > rhat * base + un[j + n - 2]) {
      --qhat;
      rhat += vn[n - 1];
      if (rhat >= base) break;
    }
    std::int64_t carry = 0, borrow = 0;
    for (size_t i = 0; i < n; ++i) {
      std::int64_t p = qhat * vn[i] + carry;
      carry = p / base;
      std::int64_t t = un[i + j] - p % base - borrow;
      borrow = t < 0;
      un[i + j] = borrow ? t + base : t;
    }
    std::int64_t top = un[j + n] - carry - borrow;
    // A negative top means the estimate was still one too large: the divisor is added back once
    // and the quotient group lowered.
    if (top < 0) {
      --qhat;
      std::int64_t c = 0;
      for (size_t i = 0; i < n; ++i) {
        std::int64_t s = un[i + j] + vn[i] + c;
        c = s >= base;
        un[i + j] = c ? s - base : s;
      }
      top += c;
    }
    un[j + n] = top;
    q[j] = std::uint32_t(qhat);
  }
  trimTop(q);
  // The remainder is the low part of un, divided back by d.
  r.assign(n, 0);
  std::int64_t rem = 0;
  for (size_t i = n; i-- > 0;) {
    std::int64_t x = un[i] + rem * base;
    r[i] = std::uint32_t(x / d);
    rem = x % d;
  }
  trimTop(r);
}

// Short division from the most significant group.
Hugelib::Groups Hugelib::quotient3(const Groups& a, std::uint64_t n,
                                   std::uint64_t& remainder) const {
  Groups q(a.size(), 0);
  // r is below n, which can be near 2^64, so r·10^6 needs 128 bits; each quotient group x/n stays
  // below 10^6 because r < n.
  unsigned __int128 r = 0;
  const bool longLoop = a.size() > 64;
  for (size_t k = a.size(); k-- > 0;) {
    if (longLoop && (k & 63) == 0) poll();
    unsigned __int128 x = a[k] + r * kBase;
    q[k] = std::uint32_t(x / n);
    r = x % n;
  }
  trimTop(q);
  remainder = std::uint64_t(r);
  return q;
}

// ---------------------------------------------------------------- arithmetic

LongDecimal Hugelib::exactSum(const LongDecimal& a, const LongDecimal& b) const {
  // Both operands are brought to the larger F as integers; when signs differ the larger magnitude
  // gives the sign, and an exact cancellation is made unsigned by fromMagnitude, e.g. 1.5 +
  // (−2.25) = −0.750000.
  int f = std::max(a.fraction_, b.fraction_);
  Groups ga = scaledMagnitude(a, f), gb = scaledMagnitude(b, f);
  if (a.negative_ == b.negative_) return fromMagnitude(addMagnitude(ga, gb), f, a.negative_);
  if (isabsgreater(ga, gb)) return fromMagnitude(subtractMagnitude(ga, gb), f, a.negative_);
  return fromMagnitude(subtractMagnitude(gb, ga), f, b.negative_);
}

LongDecimal Hugelib::sum(const LongDecimal& a, const LongDecimal& b) const {
  LongDecimal s = exactSum(a, b);
  // A sum with at most P fraction groups keeps its exact F, which can be fewer than P.
  if (s.fraction_ > places_) set_places(s, places_);
  return s;
}

LongDecimal Hugelib::dif(const LongDecimal& a, const LongDecimal& b) const {
  return sum(a, neg(b));
}

LongDecimal Hugelib::prod(const LongDecimal& a, const LongDecimal& b) const {
  // Groups multiply as integers, so the product has Fa + Fb fraction groups before rounding.
  LongDecimal p = fromMagnitude(multiply(a.groups_, b.groups_), a.fraction_ + b.fraction_,
                                a.negative_ != b.negative_);
  if (p.fraction_ > places_) set_places(p, places_);
  tailzero(p);
  leadzero(p);
  return p;
}

LongDecimal Hugelib::prod2(const LongDecimal& a, double n) const {
  testn(n);
  // At or above 2^53 the multiplier goes through its decimal text and the general product; below
  // it, each group is multiplied by the 64-bit n with a 128-bit carry.
  if (n >= kExactInteger) {
    LongDecimal p =
        fromMagnitude(multiply(a.groups_, smallInteger(n).groups_), a.fraction_, a.negative_);
    tailzero(p);
    return p;
  }
  const std::uint64_t m = std::uint64_t(n);
  Groups g(a.groups_.size());
  unsigned __int128 carry = 0;
  for (size_t k = 0; k < g.size(); ++k) {
    unsigned __int128 x = a.groups_[k] * (unsigned __int128)m + carry;
    g[k] = std::uint32_t(x % kBase);
    carry = x / kBase;
  }
  // The leftover carry becomes new top groups, e.g. 999999.5 × 2 = {0, 999999, 1}, which tailzero
  // turns into 1999999 with F = 0.
  while (carry > 0) {
    g.push_back(std::uint32_t(carry % kBase));
    carry /= kBase;
  }
  LongDecimal p = fromMagnitude(std::move(g), a.fraction_, a.negative_);
  tailzero(p);
  return p;
}

LongDecimal Hugelib::quot(const LongDecimal& a, const LongDecimal& b) const {
  if (allZero(b.groups_)) divisionByZero();
  const bool negative = a.negative_ != b.negative_;
  const long p = places_, fa = a.fraction_, fb = b.fraction_;
  Groups num, den;
  // Either choice makes num/den = |a|/|b|·10^(6P) with both scales at least the operand's F, so
  // scaledMagnitude only ever adds groups.
  if (p + fb >= fa) {
    num = scaledMagnitude(a, p + fb);
    den = scaledMagnitude(b, fb);
  } else {
    num = scaledMagnitude(a, fa);
    den = scaledMagnitude(b, fa - p);
  }
  Groups q, r;
  quotient_int(num, den, q, r);
  // Half away from zero: up when twice the remainder reaches the divisor.
  const bool up = !allZero(r) && compareMagnitude(addMagnitude(r, r), den) >= 0;
  if (up) q = addMagnitude(q, Groups{1});
  return fromMagnitude(std::move(q), places_, negative);
}

LongDecimal Hugelib::quot2(const LongDecimal& a, double n) const {
  testn(n);
  // A dividend with more than P groups is divided whole and the quotient
  // rounded once: the dropped part of the quotient reaches half a unit
  // exactly when the exact quotient does, since the remainder adds less
  // than one unit of its last group.
  LongDecimal x = a;
  // Dividing the groups of x by n keeps x's F, so x gets at least P fraction groups first.
  if (x.fraction_ < places_) shift(x, places_ - x.fraction_);
  Groups q;
  bool up;
  if (n < kExactInteger) {
    std::uint64_t r = 0;
    q = quotient3(x.groups_, std::uint64_t(n), r);
    up = 2 * (unsigned __int128)r >= std::uint64_t(n);
  } else {
    Groups den = smallInteger(n).groups_, r;
    quotient_int(x.groups_, den, q, r);
    up = compareMagnitude(addMagnitude(r, r), den) >= 0;
  }
  // Here the quotient has more than P groups and set_places rounds it on its highest dropped
  // group.
  if (x.fraction_ > places_) {
    LongDecimal whole = fromMagnitude(std::move(q), x.fraction_, a.negative_);
    set_places(whole, places_);
    return whole;
  }
  // Otherwise F equals P and the remainder decides: up when 2r >= n.
  if (up) q = addMagnitude(q, Groups{1});
  return fromMagnitude(std::move(q), places_, a.negative_);
}

LongDecimal Hugelib::mod(const LongDecimal& a, const LongDecimal& b) const {
  if (allZero(b.groups_)) divisionByZero();
  const int f = std::max(a.fraction_, b.fraction_);
  Groups q, r;
  // The remainder of the magnitudes at the common scale is |a| mod |b|, to which the signs are
  // applied below.
  quotient_int(scaledMagnitude(a, f), scaledMagnitude(b, f), q, r);
  LongDecimal rest = fromMagnitude(std::move(r), f, false);
  if (f > places_) set_places(rest, places_);
  // A zero remainder returns zero directly; the sign cases below would otherwise give b.
  if (allZero(rest.groups_)) return zero_;
  // e.g. −7 mod 3 = 3 − 1 = 2, 7 mod −3 = −3 + 1 = −2, −7 mod −3 = −1.
  if (!b.negative_) return a.negative_ ? dif(b, rest) : rest;
  return a.negative_ ? neg(rest) : sum(b, rest);
}

LongDecimal Hugelib::gcd(const LongDecimal& a, const LongDecimal& b) const {
  if (!isInteger(a) || !isInteger(b)) throw Error(250, "gcd$ must have integer arguments");
  // Both are whole numbers; int_ drops their zero fraction groups.
  Groups x = scaledMagnitude(int_(abs(a)), 0), y = scaledMagnitude(int_(abs(b)), 0);
  // Euclid's algorithm on the magnitudes; a zero second argument raises 3001 from quotient_int,
  // and when x < y the first step only swaps them, e.g. (12, 18) → (18, 12) → (12, 6) → 6.
  for (;;) {
    poll();
    Groups q, r;
    quotient_int(x, y, q, r);
    if (allZero(r)) return fromMagnitude(std::move(y), 0, false);
    x = std::move(y);
    y = std::move(r);
  }
}

LongDecimal Hugelib::int_(const LongDecimal& x) const {
  LongDecimal r = x;
  // Zero fraction groups are dropped first, so a whole negative such as −2.000000 is not lowered;
  // any fraction group left is then nonzero.
  tailzero(r);
  if (r.fraction_ > 0) {
    r.groups_.erase(r.groups_.begin(), r.groups_.begin() + r.fraction_);
    r.fraction_ = 0;
    // Removing the fraction truncates toward zero, so a negative value needs one more unit of
    // magnitude: −2.5 becomes −3.
    if (r.negative_) round_up(r);
  }
  leadzero(r);
  return r;
}

LongDecimal Hugelib::abs(const LongDecimal& x) const {
  LongDecimal r = x;
  r.negative_ = false;
  return r;
}

LongDecimal Hugelib::neg(const LongDecimal& x) const {
  LongDecimal r = x;
  // Negating zero keeps it unsigned.
  r.negative_ = !x.negative_ && !allZero(x.groups_);
  return r;
}

int Hugelib::sign(const LongDecimal& x) const {
  if (allZero(x.groups_)) return 0;
  return x.negative_ ? -1 : 1;
}

int Hugelib::iszero(const LongDecimal& x) const {
  return allZero(x.groups_) ? 1 : 0;
}

int Hugelib::isequal(const LongDecimal& a, const LongDecimal& b) const {
  // dif rounds to P groups, so values differing by less than half a unit of the last group compare
  // equal.
  return iszero(dif(a, b));
}

int Hugelib::isgreater(const LongDecimal& a, const LongDecimal& b) const {
  LongDecimal d = dif(a, b);
  return !iszero(d) && !d.negative_ ? 1 : 0;
}

double powerDigits(const LongDecimal& a, double n) {
  const Groups& g = a.groups();
  size_t top = g.size();
  while (top > 0 && g[top - 1] == 0) --top;
  if (top == 0 || n == 0) return 0;
  // Up to three top groups give the leading value; e.g. 1234567.5 ({500000, 234567, 1}, F = 1)
  // gives log10 ≈ 0.0915 + 6 = 6.0915, and n = 2 gives about 12.18.
  double lead = g[top - 1];
  if (top >= 2) lead += g[top - 2] / 1e6;
  if (top >= 3) lead += g[top - 3] / 1e12;
  const double log10a =
      std::log10(lead) + 6.0 * (static_cast<double>(top) - 1 - a.fractionGroups());
  return n * log10a;
}

LongDecimal Hugelib::power0(const LongDecimal& a, const std::vector<int>& bits) const {
  double n = 0;
  // The bits are least significant first, so n is rebuilt from the top bit down.
  for (size_t i = bits.size(); i-- > 0;) n = 2 * n + bits[i];
  // The size check comes before any multiplication, so an oversized power fails before the work.
  if (powerDigits(a, n) > kMaxDecimals) throw Error(1002, "Overflow");
  LongDecimal r = one_, x = a;
  // x holds a^(2^i) at step i and r takes x when bit i is set; the last squaring is skipped
  // because nothing uses it.
  for (size_t i = 0; i < bits.size(); ++i) {
    poll();
    if (bits[i]) r = prod(x, r);
    if (i + 1 < bits.size()) x = prod(x, x);
  }
  return r;
}

LongDecimal Hugelib::guardedPower(const LongDecimal& a, const std::vector<int>& bits,
                                  bool reciprocal) const {
  double n = 0;
  for (size_t i = bits.size(); i-- > 0;) n = 2 * n + bits[i];
  // A power of a whole number is exact.
  if (!reciprocal && isInteger(a)) return power0(a, bits);
  // Square and multiply multiplies the relative error of the factors by up
  // to n; |a|^n > 1 needs as many more digits as it has integer digits, and
  // the reciprocal of a small |a|^n twice as many as it has leading zeros.
  const double digits = powerDigits(a, n);
  // e.g. a = 2.5, n = 1000: digits ≈ 398, so extra ≈ 14 + 3 + 398 = 415 decimals.
  double extra = 14 + std::log10(n + 1);
  if (!reciprocal && digits > 0) extra += digits;
  if (reciprocal && digits < 0) extra += -2 * digits;
  // w works with the guard digits and rounded() brings the result back to this library's P groups.
  const Hugelib w = guarded(extra);
  LongDecimal r = w.power0(a, bits);
  if (reciprocal) r = w.quot(one_, r);
  return rounded(r);
}

LongDecimal Hugelib::pwr2(const LongDecimal& a, double n) const {
  testn(n);
  std::vector<int> bits;  // base-2 digits of n, least significant first
  // halving with floor is exact for whole doubles; n = 6 gives bits {0, 1, 1}.
  for (double m = n; m >= 1; m = std::floor(m / 2)) bits.push_back(std::fmod(m, 2) != 0);
  return guardedPower(a, bits, false);
}

LongDecimal Hugelib::pwr(const LongDecimal& a, const LongDecimal& b) const {
  // b = 0 gives 1 even when a is 0.
  if (iszero(b)) return one_;
  if (iszero(a)) {
    if (b.negative_) divisionByZero();
    return zero_;
  }
  if (isInteger(b)) {
    Groups m = scaledMagnitude(int_(abs(b)), 0);
    std::vector<int> bits;
    // Halving |b| with remainders yields its bits least significant first, without converting b to
    // a double.
    while (!allZero(m)) {
      std::uint64_t r = 0;
      m = quotient3(m, 2, r);
      bits.push_back(int(r));
    }
    // A reciprocal too large to hold is zero to every precision.
    if (b.negative_ &&
        powerDigits(a, std::ldexp(1.0, static_cast<int>(bits.size()) - 1)) > kMaxDecimals)
      return zero_;
    return guardedPower(a, bits, b.negative_);
  }
  if (a.negative_) throw Error(260, "Negative number to non-integer power");
  // exp(b·log a): the exponent to as many more digits as the result has
  // integer digits and b has integer digits.
  const double bValue = std::strtod(out(b).c_str(), nullptr);
  const double digits = std::isfinite(bValue) ? powerDigits(a, bValue) : 0;
  if (digits > kMaxDecimals) throw Error(1002, "Overflow");
  if (digits < -(decimals_ + 2)) return zero_;  // below half a unit of the last place
  // e.g. a = 10, b = 0.5: digits = 0.5 and log10 0.5 < 0 adds nothing, so about 14.5 extra
  // decimals.
  const Hugelib w = guarded(14 + std::max(0.0, digits) + std::max(0.0, powerDigits(b, 1)));
  return exp(w.prod(b, w.logCore(a)));
}

std::vector<double> Hugelib::to_list(const LongDecimal& x, int n) const {
  // Holds groups 0..n, least significant first; a negative n gives an empty list.
  std::vector<double> list(size_t(std::max(n + 1, 0)), 0.0);
  for (size_t k = 0; k < list.size() && k < x.groups_.size(); ++k) list[k] = x.groups_[k];
  return list;
}

}  // namespace kalmiro

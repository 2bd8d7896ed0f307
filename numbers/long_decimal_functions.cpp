// Long decimal functions: square root, trigonometric and exponential series
// on reduced arguments, factorial, and the display forms.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>

#include "numbers/long_decimal.h"
#include "platform/error.h"
#include "platform/text_trim.h"

namespace kalmiro {

namespace {

constexpr int kMaxTerms = 1000;

// A number below 10^-9 (nine or more zeros after the point) whose digits
// reach past the 48th character shows more of them as a mantissa with an
// exponent than cut to 48 characters; cut, it might even read as zero.
constexpr size_t kSmallZeros = 9;

// Plain decimal text of d·10^k, where d is a digit text with the point
// after its first digit.
std::string plainDecimal(std::string digits, long k) {
  const long after = long(digits.size()) - 1;
  if (k >= after) return digits + std::string(size_t(k - after), '0');
  if (k < 0) return std::string(1, '.').append(size_t(-k - 1), '0').append(digits);
  digits.insert(size_t(k + 1), 1, '.');
  return digits;
}

// Mantissa digits and decimal exponent of a positive double, 15 digits.
void splitDouble(double value, std::string& digits, long& exponent) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", value);
  std::string s(buf);
  size_t e = s.find('e');
  exponent = std::strtol(s.c_str() + e + 1, nullptr, 10);
  digits = s.substr(0, 1) + s.substr(2, e - 2);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

}  // namespace

std::string Hugelib::approx(const LongDecimal& x) const {
  std::uint64_t v;
  long e;
  approx0(x, v, e);
  int k = v == 0 ? 0 : int(std::floor(std::log10(double(v))));
  double m = std::round(double(v) / std::pow(10.0, k) * 1e6) / 1e6;
  if (m >= 10) {
    m = std::round(m / 10 * 1e6) / 1e6;
    ++k;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6f", m);
  std::string mantissa(buf);
  while (mantissa.back() == '0') mantissa.pop_back();
  if (mantissa.back() == '.') mantissa.pop_back();
  return (x.negative_ ? "-" : "") + mantissa + "e" + std::to_string(6 * e + k);
}

namespace {

// Guard digits every function carries beyond the working precision.
constexpr double kGuard = 12;

double toDouble(const std::string& approxText) {
  return std::strtod(approxText.c_str(), nullptr);
}

}  // namespace

Hugelib Hugelib::withDecimals(int d) const {
  Hugelib h(*this);
  h.decimals(d);
  return h;
}

Hugelib Hugelib::guarded(double extra) const {
  if (!(extra <= kMaxGuardedDecimals)) throw Error(270, "Too many digits needed");
  return withDecimals(decimals_ + int(std::ceil(std::max(extra, 0.0))));
}

LongDecimal Hugelib::rounded(const LongDecimal& x) const {
  LongDecimal r = x;
  if (r.fraction_ > places_) set_places(r, places_);
  return r;
}

LongDecimal Hugelib::inverseSeries(double m, bool alternating) const {
  LongDecimal p = quot2(one_, m), s = p;
  for (int n = 1;; ++n) {
    poll();
    p = quot2(p, m * m);
    if (iszero(p)) break;
    const LongDecimal term = quot2(p, 2 * n + 1);
    s = alternating && n % 2 ? dif(s, term) : sum(s, term);
  }
  return s;
}

// Machin's formula, 16·atan(1/5) − 4·atan(1/239), with short divisions only;
// the fixed constant serves up to 66 decimals.
LongDecimal Hugelib::piWide() const {
  if (places_ <= 11) return rounded(pi_);
  WideConstants& c = *wide_;
  if (c.piPlaces < places_) {
    const Hugelib w = withDecimals(6 * (places_ + 2));
    c.pi = w.dif(w.prod2(w.inverseSeries(5, true), 16), w.prod2(w.inverseSeries(239, true), 4));
    c.piPlaces = places_ + 1;
  }
  return rounded(c.pi);
}

// ln 2 = 18·artanh(1/26) − 2·artanh(1/4801) + 8·artanh(1/8749).
LongDecimal Hugelib::ln2Wide() const {
  if (places_ <= 11) return rounded(ln2_);
  WideConstants& c = *wide_;
  if (c.ln2Places < places_) {
    const Hugelib w = withDecimals(6 * (places_ + 2));
    c.ln2 = w.sum(
        w.dif(w.prod2(w.inverseSeries(26, false), 18), w.prod2(w.inverseSeries(4801, false), 2)),
        w.prod2(w.inverseSeries(8749, false), 8));
    c.ln2Places = places_ + 1;
  }
  return rounded(c.ln2);
}

// Heron's iteration from the floating-point root of approx(x). It stops when
// two successive values differ by at most one unit of the last group, which
// also ends the alternation between two neighbours that rounding can cause.
LongDecimal Hugelib::sqr(const LongDecimal& x) const {
  if (x.negative_) throw Error(230, "Squareroot of a negative number");
  if (iszero(x)) return zero_;
  return rounded(guarded(kGuard).sqrCore(x));
}

LongDecimal Hugelib::sqrCore(const LongDecimal& x) const {
  const std::string a = approx(x);
  const size_t ePos = a.find('e');
  const double mantissa = std::strtod(a.substr(0, ePos).c_str(), nullptr);
  const long exponent = std::strtol(a.c_str() + ePos + 1, nullptr, 10);
  std::string digits;
  long k;
  if (std::abs(exponent) < 300) {
    splitDouble(std::sqrt(mantissa * std::pow(10.0, double(exponent))), digits, k);
  } else {
    // Outside the double range: the root of the mantissa and half the exponent.
    const bool odd = exponent % 2 != 0;
    const long half = (odd ? exponent - 1 : exponent) / 2;
    splitDouble(std::sqrt(odd ? mantissa * 10 : mantissa), digits, k);
    k += half;
  }
  LongDecimal r = in(plainDecimal(digits, k));
  for (int step = 0; step < 1000; ++step) {
    poll();
    LongDecimal next = quot2(sum(quot(x, r), r), 2);
    LongDecimal d = exactSum(next, neg(r));
    r = std::move(next);
    // |d| <= 10^(−6P): d has at least P fraction groups here.
    const int f = d.fraction_;
    Groups unit(size_t(f - places_) + 1, 0);
    unit.back() = 1;
    if (f >= places_ && compareMagnitudeOf(d.groups_, unit) <= 0) break;
  }
  return r;
}

LongDecimal Hugelib::exp0(const LongDecimal& x) const {
  LongDecimal s = one_, t = one_;
  for (int n = 1; n <= kMaxTerms; ++n) {
    poll();
    t = quot2(prod(t, x), n);
    if (iszero(t)) break;
    s = sum(s, t);
  }
  return s;
}

LongDecimal Hugelib::sin0(const LongDecimal& x) const {
  LongDecimal s = zero_, t = one_;
  for (int n = 1; n <= kMaxTerms; ++n) {
    poll();
    t = prod(quot2(t, n), x);
    if (iszero(t)) break;
    if (n % 4 == 1) s = sum(s, t);
    if (n % 4 == 3) s = dif(s, t);
  }
  return s;
}

LongDecimal Hugelib::cos0(const LongDecimal& x) const {
  LongDecimal s = one_, t = one_;
  for (int n = 1; n <= kMaxTerms; ++n) {
    poll();
    t = prod(quot2(t, n), x);
    if (iszero(t)) break;
    if (n % 4 == 0) s = sum(s, t);
    if (n % 4 == 2) s = dif(s, t);
  }
  return s;
}

LongDecimal Hugelib::atn0(const LongDecimal& x) const {
  LongDecimal s = x, p = x;
  const LongDecimal x2 = prod(x, x);
  for (int n = 1; n <= kMaxTerms; ++n) {
    poll();
    p = prod(p, x2);
    LongDecimal term = quot2(p, 2 * n + 1);
    if (iszero(term)) break;
    s = n % 2 ? dif(s, term) : sum(s, term);
  }
  return s;
}

LongDecimal Hugelib::log0(const LongDecimal& y) const {
  LongDecimal s = y, p = y;
  const LongDecimal y2 = prod(y, y);
  for (int n = 1; n <= kMaxTerms; ++n) {
    poll();
    p = prod(p, y2);
    LongDecimal term = quot2(p, 2 * n + 1);
    if (iszero(term)) break;
    s = sum(s, term);
  }
  return prod2(s, 2);
}

// e^x carries as many more digits as it has integer digits, so that its
// decimals come out right; e^−x is the reciprocal of e^x, and zero once
// e^x passes 10^(decimals + 1).
LongDecimal Hugelib::exp(const LongDecimal& x) const {
  // e^x has about x / ln 10 integer digits: beyond the longest number it
  // overflows, and its reciprocal is zero to every precision.
  const bool huge = powerDigits(x, 1) > std::log10(kMaxDecimals * std::numbers::ln10);
  if (huge) {
    if (x.negative_) return zero_;
    throw Error(1002, "Overflow");
  }
  if (iszero(x)) return one_;
  const double digits = std::abs(toDouble(approx(x))) / std::numbers::ln10;
  if (x.negative_) {
    if (digits > decimals_ + 1) return zero_;
    const Hugelib w = guarded(kGuard);
    return rounded(w.quot(one_, w.expCore(abs(x))));
  }
  return rounded(guarded(kGuard + digits + 1).expCore(x));
}

// e^x for x >= 0 to the working precision relative to its size: x = q·ln 2 + r
// with 0 <= r < ln 2 (ln 2 to as many more digits as q has), e^r from its
// series, times 2^q. At high precision r is first halved h times and the
// sum squared h times after, which cuts the number of terms.
LongDecimal Hugelib::expCore(const LongDecimal& x) const {
  const Hugelib l = guarded(std::max(0.0, powerDigits(x, 1)) + 2);
  const LongDecimal ln2 = l.ln2Wide();
  const int f = std::max(x.fraction_, ln2.fraction_);
  Groups q, r;
  quotient_int(scaledMagnitude(x, f), scaledMagnitude(ln2, f), q, r);
  LongDecimal rest = fromMagnitude(std::move(r), f, false);
  const LongDecimal power = fromMagnitude(std::move(q), 0, false);

  const int halvings = decimals_ > 150 ? int(std::sqrt(3.0 * decimals_)) : 0;
  const Hugelib w = guarded(0.302 * halvings + 2);
  for (int k = 0; k < halvings; ++k) rest = w.quot2(rest, 2);
  LongDecimal result = w.exp0(rest);
  for (int k = 0; k < halvings; ++k) {
    poll();
    result = w.prod(result, result);
  }
  if (!iszero(power)) result = w.prod(result, pwr(two_, power));
  return rounded(result);
}

// The logarithm carries the guard digits and as many more for k·ln 2 as k
// has digits.
LongDecimal Hugelib::log(const LongDecimal& x) const {
  if (sign(x) <= 0) throw Error(240, "Zero or negative argument for log$");
  return rounded(guarded(kGuard).logCore(x));
}

// x >= 1 (else −log of 1/x) is brought to y = x / 2^k in [1, 2]; then
// log0((y − 1)/(y + 1)) + k·ln 2.
LongDecimal Hugelib::logCore(const LongDecimal& x) const {
  if (sign(x) <= 0) throw Error(240, "Zero or negative argument for log$");
  LongDecimal y = x;
  const bool inverted = isgreater(one_, y);
  if (inverted) y = quot(one_, y);
  double k = std::max(0.0, std::floor(powerDigits(y, 1) / std::log10(2.0)) - 1);
  if (k > 0) y = quot(y, pwr2(two_, k));
  while (isgreater(y, two_)) {
    poll();
    y = quot2(y, 2);
    ++k;
  }
  LongDecimal result = log0(quot(dif(y, one_), sum(y, one_)));
  if (k > 0) {
    const Hugelib l = guarded(std::log10(k) + 2);
    result = sum(result, l.prod2(l.ln2Wide(), k));
  }
  return inverted ? neg(result) : result;
}

LongDecimal Hugelib::sin(const LongDecimal& x) const {
  return rounded(guarded(kGuard).trigCore(x, false));
}

LongDecimal Hugelib::cos(const LongDecimal& x) const {
  return rounded(guarded(kGuard).trigCore(x, true));
}

// |x| modulo 2π with as many more digits of π as x has integer digits, then
// into [0, π/4] by the symmetries, and the sine or cosine series.
LongDecimal Hugelib::trigCore(const LongDecimal& x, bool cosine) const {
  const Hugelib wide = guarded(std::max(0.0, powerDigits(x, 1)) + 2);
  LongDecimal y = wide.mod(abs(x), wide.prod2(wide.piWide(), 2));
  const LongDecimal pi = piWide(), twopi = prod2(pi, 2), pi2 = quot2(pi, 2), pi4 = quot2(pi2, 2);
  bool flip = !cosine && x.negative_;
  if (isgreater(y, pi)) {
    y = dif(twopi, y);
    if (!cosine) flip = !flip;
  }
  if (isgreater(y, pi2)) {
    y = dif(pi, y);
    if (cosine) flip = !flip;
  }
  LongDecimal r;
  if (isgreater(y, pi4)) {
    const LongDecimal z = dif(pi2, y);
    r = cosine ? sin0(z) : cos0(z);
  } else {
    r = cosine ? cos0(y) : sin0(y);
  }
  return flip ? neg(r) : r;
}

// sin/cos; near a pole the cosine is recomputed with two more digits for
// each of its leading zeros, as the quotient's digits grow that fast. Every
// failure becomes 280, except the ESC abort, which must stay silent.
LongDecimal Hugelib::tan(const LongDecimal& x) const {
  try {
    double extra = kGuard;
    Hugelib w = guarded(extra);
    LongDecimal c = w.trigCore(x, true);
    for (;;) {
      const double need =
          w.iszero(c) ? 2 * extra + 60 : kGuard + 2 + 2 * std::max(0.0, -powerDigits(c, 1));
      if (need <= extra) break;
      extra = need;
      w = guarded(extra);
      c = w.trigCore(x, true);
    }
    return rounded(w.quot(w.trigCore(x, false), c));
  } catch (const Error& e) {
    if (e.isEsc()) throw;
    throw Error(280, "Bad value for tan$");
  }
}

LongDecimal Hugelib::atn(const LongDecimal& x) const {
  return rounded(guarded(kGuard).atnCore(x));
}

LongDecimal Hugelib::atnCore(const LongDecimal& x) const {
  const LongDecimal pi2 = quot2(piWide(), 2), pi4 = quot2(pi2, 2);
  LongDecimal y = abs(x);
  const bool inverted = isgreater(y, one_);
  if (inverted) y = quot(one_, y);
  LongDecimal r =
      isgreater(y, tanPi8_) ? dif(pi4, atn0(quot(dif(one_, y), sum(one_, y)))) : atn0(y);
  if (inverted) r = dif(pi2, r);
  return x.negative_ ? neg(r) : r;
}

// Base-100000 cells of ordinary integers; each factor touches only the cells
// the running digit estimate needs.
LongDecimal Hugelib::fak(const LongDecimal& n) const {
  if (isgreater(n, in("500"))) throw Error(1002, "Overflow");
  const double value = std::trunc(std::strtod(out(n).c_str(), nullptr));
  if (!(value >= 2)) return one_;
  const int m = int(value);
  double digits = 1;
  for (int k = 2; k <= m; ++k) {
    poll();
    digits += std::log10(double(k));
  }
  // k·cell + carry stays below 500·100000 + 500, well inside 32 bits.
  std::vector<std::uint32_t> cells(size_t(digits / 5) + 2, 0);
  cells[0] = 1;
  double estimate = 1;
  for (int k = m; k >= 2; --k) {
    poll();
    estimate += std::log10(double(k));
    const size_t need = std::min(cells.size(), size_t(estimate / 5) + 1);
    const std::uint32_t factor = std::uint32_t(k);
    std::uint32_t carry = 0;
    size_t i = 0;
    for (; i < need; ++i) {
      std::uint32_t v = factor * cells[i] + carry;
      carry = v / 100000;
      cells[i] = v - 100000 * carry;
    }
    // A carry past the estimate would mean it was too low; keep it anyway.
    for (; carry > 0 && i < cells.size(); ++i) {
      std::uint32_t v = cells[i] + carry;
      carry = v / 100000;
      cells[i] = v - 100000 * carry;
    }
  }
  std::string text;
  text.reserve(cells.size() * 5);
  char buf[8];
  for (size_t i = cells.size(); i-- > 0;) {
    std::uint32_t v = cells[i];
    for (int d = 4; d >= 0; --d, v /= 10) buf[d] = char('0' + v % 10);
    text.append(buf, 5);
  }
  size_t first = text.find_first_not_of('0');
  return in(text.substr(first == std::string::npos ? text.size() - 1 : first));
}

std::string Hugelib::long_(std::string_view text) const {
  std::string t(text);
  bool negative = false;
  if (!t.empty() && t[0] == '-') {
    negative = true;
    t.erase(0, 1);
  }
  t.erase(0, t.find_first_not_of('0') == std::string::npos ? t.size() : t.find_first_not_of('0'));
  if (t.empty() || t[0] == '.') t.insert(0, 1, '0');

  std::string suffix;
  if (t.size() > 48) {
    size_t width = 48;
    const size_t point = t.find('.');
    const size_t firstDigit = t.find_first_not_of("0.");
    // Exponent form: for numbers too long to show whole, and for small
    // numbers whose digits would mostly or wholly fall past the cut.
    bool scientific = false;
    long exponent = 0;
    if (point == std::string::npos || point + 1 >= 48) {
      exponent = long(point == std::string::npos ? t.size() - 1 : point - 1);
      t = t.substr(0, 1) + "." +
          t.substr(1, point == std::string::npos ? std::string::npos : point - 1) +
          (point == std::string::npos ? "" : t.substr(point + 1));
      width = 39;
      scientific = true;
    } else if (t[0] == '0' && point == 1 && firstDigit != std::string::npos &&
               firstDigit >= 2 + kSmallZeros && t.find_last_not_of('0') >= 48) {
      exponent = -long(firstDigit - 1);
      t = t.substr(firstDigit, 1) + "." + t.substr(firstDigit + 1);
      width = std::min<size_t>(39, t.size());
      scientific = true;
    }
    // Half away from zero on the first digit cut off; a carry out of the
    // leading digit lengthens the text (or raises the exponent).
    const bool up = t.size() > width && t[width] >= '5';
    t.resize(width);
    if (up) {
      size_t i = t.size();
      for (; i-- > 0;) {
        if (t[i] == '.') continue;
        if (t[i] != '9') {
          ++t[i];
          break;
        }
        t[i] = '0';
      }
      if (i == size_t(-1)) {
        if (scientific) {
          t = "1." + std::string(width - 2, '0');
          ++exponent;
        } else {
          t.insert(0, 1, '1');
          t.resize(width);
        }
      }
    }
    if (scientific) {
      std::string e = std::to_string(exponent);
      if (e.size() < 4) e.resize(4, ' ');
      suffix =
          " \xF9"
          "10^" +
          e;
    }
  }

  // Digits in threes on both sides of the point.
  size_t p = t.find('.');
  if (p != std::string::npos) {
    while (t.size() > p + 1 && t.back() == '0') t.pop_back();
    p += 1;  // 1-based position of the point
  } else {
    p = t.size() + 1;
  }
  const long after = long(t.size()) - long(p);
  const long q = after > 0 ? 3 * (after / 3) : 0;
  std::vector<long> cuts;  // insert a blank after these 1-based positions
  for (long pos = long(p) + q; pos >= long(p) + 3; pos -= 3) cuts.push_back(pos);
  for (long pos = long(p) - 4; pos >= 1; pos -= 3) cuts.push_back(pos);
  for (long pos : cuts) t.insert(size_t(pos), 1, ' ');
  t = trimmed(t);

  const bool zero = t.find_first_not_of("0. ") == std::string::npos;
  return (negative && !zero ? "-" : "") + t + suffix;
}

}  // namespace kalmiro

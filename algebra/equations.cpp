#include "algebra/equations.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "data/messages.h"
#include "linalg/linalg.h"
#include "numbers/decimal_digits.h"
#include "numbers/number_format.h"
#include "platform/error.h"

namespace kalmiro {

namespace {

constexpr double kEps = DBL_EPSILON;

// A polynomial of degree up to four, highest power first.
struct Poly {
  std::array<double, 5> c{};
  int degree = 0;
};

// The value at x by Horner's scheme with its rounding errors summed
// alongside (error-free sums and products), which makes it as accurate as
// twice the precision: off by at most a unit of its last place plus
// (2n eps)^2 sum |c_i| |x|^i. Near a cluster of roots, where p is far
// below the rounding of plain Horner, its sign still holds.
//
// The value and the size of the terms are kept as multiples of 2^exponent,
// moved whenever the terms would leave the range of doubles: for roots
// from 1e-100 to 1e175 the terms of one polynomial span more than a
// double holds, yet their sum and its sign are still needed.
struct Value {
  double p = 0;
  double size = 0;  // sum |c_i| |x|^i
  int exponent = 0;
};

Value evaluate(const double* c, int n, double x) {
  double s = c[0], correction = 0, size = std::fabs(c[0]);
  int exponent = 0;
  const double ax = std::fabs(x);
  for (int i = 1; i <= n; ++i) {
    // The scale the next partial sum needs: its largest part about 1.
    if (size != 0 && ax != 0) {
      int target = std::ilogb(size) + std::ilogb(ax) + exponent;
      if (c[i] != 0) target = std::max(target, std::ilogb(c[i]));
      if (target - exponent > 900 || target - exponent < -900) {
        const int shift = exponent - target;
        s = std::ldexp(s, shift);
        correction = std::ldexp(correction, shift);
        size = std::ldexp(size, shift);
        exponent = target;
      }
    } else if (c[i] != 0) {
      s = correction = size = 0;
      exponent = std::ilogb(c[i]);
    }
    const double term = std::ldexp(c[i], -exponent);
    const double product = s * x;
    const double productError = std::fma(s, x, -product);
    const double sum = product + term;
    const double z = sum - product;
    const double sumError = (product - (sum - z)) + (term - z);
    correction = correction * x + (productError + sumError);
    s = sum;
    size = size * ax + std::fabs(term);
  }
  return {s + correction, size, exponent};
}

// The value of the derivative at x, in the same form.
Value derivativeAt(const double* c, int n, double x) {
  std::array<double, 4> derivative{};
  for (int i = 0; i < n; ++i) derivative[i] = c[i] * (n - i);
  return evaluate(derivative.data(), n - 1, x);
}

// p / p' at x, the Newton correction; not finite where p' is 0.
double newtonCorrection(const Value& p, const Value& d) {
  if (d.p == 0) return HUGE_VAL;
  return std::ldexp(p.p / d.p, p.exponent - d.exponent);
}

// True when |a| < |b|, for values of different scales.
bool smaller(const Value& a, const Value& b) {
  return std::ldexp(std::fabs(a.p), a.exponent - b.exponent) < std::fabs(b.p);
}

// True when |p| at a turning point is within what the coefficients' own
// rounding can move it: a typed decimal or a computed value is off by half
// a unit of its last place, which moves p by at most eps/2 times the sum
// of its terms, so a double root at a value without an exact binary form
// comes out as a minimum just above or below 0. Twice that bound keeps
// the clusters of exactly given roots apart (roots 2^-14 apart give a
// minimum some five times above it).
bool touchesZero(const Value& v) {
  return std::fabs(v.p) <= kEps * v.size;
}

int signOf(double v) {
  return (v > 0) - (v < 0);
}

// The point halfway between lo and hi: by value on a narrow bracket, by
// magnitude (the geometric mean) where hi and lo, of one sign, lie several
// powers of two apart, so that a bracket from 1e-80 to 1e80 comes within
// a factor of 4 in about ten halvings of its exponent range instead of
// hundreds of halvings by value.
double middle(double lo, double hi) {
  if (lo > 0 && hi > 4 * lo) return std::sqrt(lo) * std::sqrt(hi);
  if (hi < 0 && lo < 4 * hi) return -std::sqrt(-lo) * std::sqrt(-hi);
  return lo + 0.5 * (hi - lo);
}

// The root of p in (lo, hi), where p changes sign from `lowSign` at lo:
// Newton steps while they stay in the bracket and at least halve the step
// before the last one, bisection otherwise; done when a step is within the
// rounding of x or the bracket is.
double bracketedRoot(const double* c, int n, double lo, double hi, int lowSign) {
  double x = middle(lo, hi);
  double step = hi - lo, lastStep = step;
  // The point with the least |p| seen, so that a bracket closing beside
  // an exact root still ends on it.
  double best = x;
  Value bestValue;
  bool haveBest = false;
  for (int iteration = 0; iteration < 400; ++iteration) {
    const Value p = evaluate(c, n, x);
    if (p.p == 0) return x;
    if (!haveBest || smaller(p, bestValue)) {
      best = x;
      bestValue = p;
      haveBest = true;
    }
    if (signOf(p.p) == lowSign)
      lo = x;
    else
      hi = x;
    const double tolerance = 2 * kEps * std::max(std::fabs(lo), std::fabs(hi));
    if (hi - lo <= tolerance || hi - lo <= DBL_MIN) break;
    const double correction = newtonCorrection(p, derivativeAt(c, n, x));
    const double next = x - correction;
    // Converged when the Newton correction vanishes in the rounding of x.
    if (next == x) return x;
    lastStep = step;
    if (next > lo && next < hi && std::fabs(correction) <= 0.5 * lastStep) {
      step = std::fabs(correction);
      x = next;
      if (step <= tolerance) break;
    } else {
      x = middle(lo, hi);
      step = 0.5 * (hi - lo);
    }
  }
  for (double end : {x, lo, hi}) {
    const Value p = evaluate(c, n, end);
    if (smaller(p, bestValue)) {
      best = end;
      bestValue = p;
    }
  }
  return best;
}

// log2 of the largest |c_i / c_0|^(1/i), i = 1 .. n: twice its power of
// two bounds the magnitude of every root. -HUGE_VAL when c_1 .. c_n are 0.
double log2RootBound(const double* c, int n) {
  double bound = -HUGE_VAL;
  for (int i = 1; i <= n; ++i)
    if (c[i] != 0)
      bound = std::max(bound, (std::log2(std::fabs(c[i])) - std::log2(std::fabs(c[0]))) / i);
  return bound;
}

// The distinct real roots of c (degree n >= 1, c[0] != 0), ascending. The
// roots lie between the bounds from c and from c reversed (whose roots are
// the reciprocals), and the roots of the derivative split that range into
// intervals on which p is monotone: each holds a root where p changes sign,
// and a turning point where p touches 0 is a multiple root.
void realRoots(const double* c, int n, RootList& out) {
  if (c[n] == 0) {
    // A root at 0; the rest are roots of c / x.
    RootList rest;
    if (n > 1) realRoots(c, n - 1, rest);
    rest.push_back(0);
    std::sort(rest.begin(), rest.end());
    for (double x : rest)
      if (out.empty() || out.back() != x) out.push_back(x);
    return;
  }
  if (n == 1) {
    out.push_back(-c[1] / c[0]);
    return;
  }
  std::array<double, 5> reversed{};
  for (int i = 0; i <= n; ++i) reversed[i] = c[n - i];
  // Bounds beyond the range of doubles are cut to it.
  const double outerExponent = std::min(std::ceil(log2RootBound(c, n)) + 1, 1022.0);
  const double innerExponent = std::max(-std::ceil(log2RootBound(reversed.data(), n)) - 1, -1022.0);
  const double outer = std::ldexp(1.0, static_cast<int>(outerExponent));
  const double inner = std::ldexp(1.0, static_cast<int>(innerExponent));

  std::array<double, 4> derivative{};
  for (int i = 0; i < n; ++i) derivative[i] = c[i] * (n - i);
  RootList turns;
  realRoots(derivative.data(), n - 1, turns);

  // Points ascending; at a turning point p may touch 0, at the bounds not.
  std::array<double, 8> points{};
  std::array<bool, 8> turning{};
  int count = 0;
  auto add = [&](double x, bool turn) {
    points[count] = x;
    turning[count++] = turn;
  };
  add(-outer, false);
  for (double t : turns)
    if (t > -outer && t < -inner) add(t, true);
  add(-inner, false);
  add(inner, false);
  for (double t : turns)
    if (t > inner && t < outer) add(t, true);
  add(outer, false);
  std::array<int, 8> signs{};
  for (int i = 0; i < count; ++i) {
    const Value v = evaluate(c, n, points[i]);
    signs[i] = turning[i] && touchesZero(v) ? 0 : signOf(v.p);
  }
  for (int i = 0; i < count; ++i) {
    if (i > 0 && signs[i - 1] * signs[i] < 0)
      out.push_back(bracketedRoot(c, n, points[i - 1], points[i], signs[i - 1]));
    if (signs[i] == 0) out.push_back(points[i]);
  }
}

// True when x and y show the same text. Below 10 the text shows the
// value rounded to 4 decimals, so comparing those spares the formatting.
bool sameShown(double x, double y) {
  const double rx = std::floor(x * 1e4 + 0.5), ry = std::floor(y * 1e4 + 0.5);
  if (std::fabs(rx) < 1e5 && std::fabs(ry) < 1e5 && rx != 0 && ry != 0) return rx == ry;
  return rootText(x) == rootText(y);
}

bool sameShown(const RootList& a, const RootList& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!sameShown(a[i], b[i])) return false;
  return true;
}

// Sorts and lists once the roots that agree to the shown digits, or that
// are the same root computed twice on both sides of a rounding boundary.
RootList merged(RootList roots) {
  std::sort(roots.begin(), roots.end());
  RootList result;
  for (double x : roots) {
    if (!result.empty()) {
      const double last = result.back();
      if (sameShown(last, x) ||
          std::fabs(x - last) <= 1e-9 * std::max(std::fabs(last), std::fabs(x)))
        continue;
    }
    result.push_back(x);
  }
  return result;
}

// A value within the rounding of terms of `size` counts as 0.
double zeroWithin(double v, double size) {
  return std::fabs(v) <= 16 * kEps * size ? 0 : v;
}

}  // namespace

RootList linear(double d, double e) {
  if (d == 0) return {};
  return {-e / d};
}

RootList quad(double a, double b, double c) {
  if (a == 0) return linear(b, c);
  const double D = zeroWithin(b * b - 4 * a * c, b * b + 4 * std::fabs(a * c));
  if (!std::isfinite(D) || D < 0) return {};
  if (D == 0) return {-b / (2 * a)};
  // The root without cancellation first, the other from the product c/a.
  const double q = -0.5 * (b + std::copysign(std::sqrt(D), b));
  double x1 = q / a, x2 = c / q;
  // (-b - sqrt(D)) / 2a first, as the formula orders them.
  if ((a > 0) != (x1 < x2)) std::swap(x1, x2);
  return {x1, x2};
}

RootList biqu(double p, double q) {
  RootList roots;
  for (double z : quad(1, p, q)) {
    if (z > 0) {
      roots.push_back(std::sqrt(z));
      roots.push_back(-std::sqrt(z));
    } else if (z == 0) {
      roots.push_back(0);
    }
  }
  return roots;
}

RootList kubi(double a, double b, double c) {
  const double P = b / 3 - a * a / 9;
  const double Q = a * a * a / 27 - a * b / 6 + c / 2;
  const double D = zeroWithin(Q * Q + P * P * P, Q * Q + std::fabs(P * P * P));
  RootList roots;
  if (!std::isfinite(D)) return roots;
  if (D > 0) {
    // u^3 = -Q - sign(Q) sqrt(D) without cancellation; v from u v = -P.
    const double u = kubiw(-Q - std::copysign(std::sqrt(D), Q));
    const double v = u != 0 ? -P / u : 0;
    roots.push_back(u + v - a / 3);
  } else if (D == 0) {
    const double s = kubiw(-Q);
    roots.push_back(2 * s - a / 3);
    roots.push_back(-s - a / 3);
  } else {
    const double r = 2 * std::sqrt(-P);
    // The cosine is kept in [-1, 1]: rounding may carry it a little beyond.
    const double cosine = std::clamp(-Q / std::sqrt(-P * P * P), -1.0, 1.0);
    const double phi = std::acos(cosine) / 0.017453292519943295;
    const double degree = 0.017453292519943295;
    for (double angle : {phi / 3, phi / 3 + 120, phi / 3 - 120})
      roots.push_back(r * std::cos(angle * degree) - a / 3);
  }
  for (double& x : roots) x = newton(0, 1, a, b, c, x);
  return roots;
}

RootList grad4(double a, double b, double c, double d) {
  if (d == 0) {
    RootList roots = kubi(a, b, c);
    roots.push_back(0);
    return roots;
  }
  if (d > 0) {
    // (x +- r)^4 = x^4 +- 4r x^3 + 6r^2 x^2 +- 4r^3 x + r^4, with r^4 = d.
    const double r = std::pow(d, 0.25), r2 = std::sqrt(d), r3 = r * r2;
    auto same = [](double u, double v) { return std::fabs(u - v) <= 64 * kEps * std::fabs(v); };
    if (same(b, 6 * r2)) {
      if (same(a, 4 * r) && same(c, 4 * r3)) return {-r};
      if (same(a, -4 * r) && same(c, -4 * r3)) return {r};
    }
  }
  // Ferrari: x^4 + a x^3 + b x^2 + c x + d
  //   = (x^2 + a x / 2 + y)^2 - ((s / 2) x + (a y - c) / s)^2
  // with s^2 = 8y + a^2 - 4b, for a root y of the resolvent cubic. Its
  // largest root keeps s^2 >= 0.
  const RootList resolvent = kubi(-b / 2, a * c / 4 - d, (d * (4 * b - a * a) - c * c) / 8);
  if (resolvent.empty()) return {};
  const double y = *std::max_element(resolvent.begin(), resolvent.end());
  const double s2 = zeroWithin(8 * y + a * a - 4 * b, 8 * std::fabs(y) + a * a + 4 * std::fabs(b));
  RootList candidates;
  auto add = [&candidates](const RootList& roots) {
    candidates.insert(candidates.end(), roots.begin(), roots.end());
  };
  if (s2 > 0) {
    const double s = std::sqrt(s2);
    add(quad(1, (a + s) / 2, y + (a * y - c) / s));
    add(quad(1, (a - s) / 2, y - (a * y - c) / s));
  } else {
    // s = 0: the resolvent makes a y = c, and the quartic is
    // (x^2 + a x / 2 + y)^2 - (y^2 - d): real roots only for y^2 >= d.
    const double w2 = zeroWithin(y * y - d, y * y + std::fabs(d));
    if (w2 >= 0) {
      const double w = std::sqrt(w2);
      add(quad(1, a / 2, y - w));
      add(quad(1, a / 2, y + w));
    }
  }
  RootList roots;
  for (double x : candidates) {
    if (!std::isfinite(x)) continue;
    x = newton(1, a, b, c, d, x);
    if (vanishes(1, a, b, c, d, x)) roots.push_back(x);
  }
  return roots;
}

RootList isolatedRoots(std::span<const double> coefficients) {
  size_t first = 0;
  while (first < coefficients.size() && coefficients[first] == 0) ++first;
  if (first + 1 >= coefficients.size()) return {};
  const int n = static_cast<int>(coefficients.size() - first) - 1;
  const double* c = coefficients.data() + first;

  // With x = 2^k u, k halfway between the exponents of the largest and
  // the smallest root, the roots in u lie about 1 on both sides; and the
  // polynomial divided by a power of two whose largest coefficient is
  // about 1 keeps its values and terms within the range of doubles from
  // the smallest root to the largest, even for roots 1e-80 and 1e80.
  // Powers of two change no digit.
  int zeros = 0;
  while (zeros < n && c[n - zeros] == 0) ++zeros;
  if (zeros == n) return {0};  // c_0 x^n
  const int m = n - zeros;     // the degree without the roots at 0
  std::array<double, 5> reversed{};
  for (int i = 0; i <= m; ++i) reversed[i] = c[m - i];
  const double largest = log2RootBound(c, m), smallest = -log2RootBound(reversed.data(), m);
  const int k = static_cast<int>(std::lround(0.5 * (largest + smallest)));
  std::array<int, 5> exponents{};
  std::array<double, 5> mantissas{};
  int top = INT_MIN;
  for (int i = 0; i <= n; ++i) {
    mantissas[i] = std::frexp(c[i], &exponents[i]);
    if (c[i] != 0) {
      exponents[i] += k * (n - i);
      top = std::max(top, exponents[i]);
    }
  }
  std::array<double, 5> q{};
  for (int i = 0; i <= n; ++i) q[i] = std::ldexp(mantissas[i], exponents[i] - top);
  RootList roots;
  realRoots(q.data(), n, roots);
  for (double& x : roots) {
    x = std::ldexp(x, k);
    if (!std::isfinite(x)) raiseMessage(Msg::kOverflow);
  }
  return roots;
}

EquationRoots solveEquation(double a, double b, double c, double d, double e) {
  EquationRoots result;
  if (a == 0 && b == 0 && c == 0 && d == 0 && e == 0) return result;
  bool zeroRoot = false;
  while (e == 0) {
    e = d;
    d = c;
    c = b;
    b = a;
    a = 0;
    zeroRoot = true;
  }
  RootList candidates;
  if (a != 0 && !(b == 0 && d == 0))
    candidates = grad4(b / a, c / a, d / a, e / a);
  else if (a != 0)
    candidates = biqu(c / a, e / a);
  else if (b != 0)
    candidates = kubi(c / b, d / b, e / b);
  else if (c != 0)
    candidates = quad(c, d, e);
  else
    candidates = linear(d, e);

  // The closed forms worked on the monic form; the roots are polished and
  // checked on the equation itself.
  RootList closed;
  for (double x : candidates) {
    if (!std::isfinite(x)) continue;
    x = newton(a, b, c, d, e, x);
    if (vanishes(a, b, c, d, e, x)) closed.push_back(x);
  }
  closed = merged(closed);
  const std::array<double, 5> poly{a, b, c, d, e};
  RootList isolated;
  for (double x : isolatedRoots(poly))
    if (vanishes(a, b, c, d, e, x)) isolated.push_back(x);
  isolated = merged(isolated);
  if (sameShown(closed, isolated)) {
    result.roots = closed;
  } else {
    result.roots = isolated;
    result.isolated = true;
  }
  if (zeroRoot) result.roots.push_back(0);
  result.roots = merged(result.roots);
  return result;
}

RootList equ(double a, double b, double c, double d, double e) {
  return solveEquation(a, b, c, d, e).roots;
}

double newton(double c4, double c3, double c2, double c1, double c0, double x) {
  const double c[5] = {c4, c3, c2, c1, c0};
  Value p = evaluate(c, 4, x);
  for (int iteration = 0; iteration < 100 && p.p != 0; ++iteration) {
    const double correction = newtonCorrection(p, derivativeAt(c, 4, x));
    if (!std::isfinite(correction)) break;
    const double next = x - correction;
    const Value pNext = evaluate(c, 4, next);
    // A step that does not bring p closer to 0 is not taken: at a multiple
    // root, or once the rounding of p is reached.
    if (!smaller(pNext, p)) break;
    const double step = std::fabs(next - x);
    x = next;
    p = pNext;
    if (step <= kEps * std::fabs(x)) break;
  }
  return x;
}

double probe(double c4, double c3, double c2, double c1, double c0, double x) {
  const double c[5] = {c4, c3, c2, c1, c0};
  const Value v = evaluate(c, 4, x);
  return std::round(std::ldexp(v.p, v.exponent) * 100) / 100;
}

bool vanishes(double c4, double c3, double c2, double c1, double c0, double x) {
  const double c[5] = {c4, c3, c2, c1, c0};
  const Value v = evaluate(c, 4, x);
  // Within the rounding of plain double arithmetic, with room for the
  // error of a closed form at a multiple root.
  return std::isfinite(v.p) && std::fabs(v.p) <= 64 * 5 * kEps * v.size;
}

void raiseArgumentNotInRange() {
  throw Error(kArgumentNotInRange, "Argument not in range");
}

double binom(double n, double k) {
  if (!(n >= 0 && k >= 0 && n == std::floor(n) && k == std::floor(k))) raiseArgumentNotInRange();
  if (k > n) return 0;
  const double m = std::min(k, n - k);
  // Whole numbers while they fit in 128 bits (C(n, i) = C(n, i-1) (n-i+1) / i
  // with the common factor of C(n, i-1) and i taken out first), so the
  // result is the nearest double; beyond, the product in doubles.
  if (n < 1e15) {
    using Whole = unsigned __int128;
    const Whole limit = ~Whole(0) / 2;
    Whole r = 1;
    bool fits = true;
    for (uint64_t i = 1; i <= static_cast<uint64_t>(m) && fits; ++i) {
      const Whole factor = static_cast<Whole>(static_cast<uint64_t>(n) - i + 1);
      const Whole g = std::gcd(static_cast<uint64_t>(r % i), i);
      const Whole part = factor / (i / g);
      if (r / g > limit / part)
        fits = false;
      else
        r = r / g * part;
    }
    if (fits) return static_cast<double>(r);
  }
  double r = 1;
  for (double i = 1; i <= m; ++i) r = r * (n - i + 1) / i;
  return r;
}

std::string rootText(double x) {
  // A root that is not 0 is never shown as 0: below the fourth decimal it
  // keeps its own digits (1e-80, 0.00003).
  if (x != 0 && std::fabs(x) < 0.00005) return fix0(x, 8);
  return fix0r(x, 8, 4);
}

std::string solutionSpace(const RootList& roots) {
  std::string line = "Solution space : { ";
  for (size_t i = 0; i < roots.size(); ++i) line += (i ? ", " : "") + rootText(roots[i]);
  return line + " }";
}

namespace {

// A whole number as base-10^9 limbs, least significant first.
using Limbs = std::vector<uint32_t>;

void multiply(Limbs& value, uint64_t factor) {
  unsigned __int128 carry = 0;
  for (uint32_t& limb : value) {
    const unsigned __int128 t = static_cast<unsigned __int128>(limb) * factor + carry;
    limb = static_cast<uint32_t>(t % 1000000000u);
    carry = t / 1000000000u;
  }
  while (carry != 0) {
    value.push_back(static_cast<uint32_t>(carry % 1000000000u));
    carry /= 1000000000u;
  }
}

DigitString digitsOf(const Limbs& value) {
  std::string digits = std::to_string(value.back());
  for (size_t i = value.size() - 1; i-- > 0;) {
    const std::string part = std::to_string(value[i]);
    digits += std::string(9 - part.size(), '0') + part;
  }
  DigitString result{static_cast<int>(digits.size()) - 1, digits};
  return result;
}

// The text of a positive digit string in at most w characters, as the
// number formatter writes a double: plain, or with an exponent where that
// shows more digits.
std::string digitsText(DigitString value, int w) {
  while (value.digits.size() > 1 && value.digits.back() == '0') value.digits.pop_back();
  const FitResult plain = fit(value, w);
  const std::string suffix = "e" + std::to_string(value.exponent);
  const FitResult mantissa = fit({0, value.digits}, w - static_cast<int>(suffix.size()));
  const std::string withExponent =
      mantissa.text == "10" ? "1e" + std::to_string(value.exponent + 1) : mantissa.text + suffix;
  return mantissa.digits > plain.digits ? withExponent : plain.text;
}

bool smallWhole(double v) {
  return v == std::floor(v) && std::fabs(v) < 9.2e18;
}

}  // namespace

Coefficient binomialCoefficient(int n, int k, double a, double b) {
  constexpr int kWidth = 12;
  Coefficient result;
  const int ea = n - k, eb = k;
  if ((a == 0 && ea > 0) || (b == 0 && eb > 0)) {
    result.magnitude = "0";
    return result;
  }
  result.negative = ((a < 0 && ea % 2 == 1) != (b < 0 && eb % 2 == 1));
  const double count = binom(n, k);
  if (smallWhole(a) && smallWhole(b) && count < 1.8e19) {
    Limbs value{1};
    multiply(value, static_cast<uint64_t>(count));
    for (int i = 0; i < ea; ++i) multiply(value, static_cast<uint64_t>(std::fabs(a)));
    for (int i = 0; i < eb; ++i) multiply(value, static_cast<uint64_t>(std::fabs(b)));
    result.magnitude = digitsText(digitsOf(value), kWidth);
    return result;
  }
  const double direct = count * std::pow(std::fabs(a), ea) * std::pow(std::fabs(b), eb);
  if (std::isnormal(direct)) {
    result.magnitude = fix0(direct, kWidth);
    return result;
  }
  // Beyond the range of doubles: the decimal logarithm gives the exponent
  // and ten digits of the mantissa, more than the width shows.
  const double log10Value = std::log10(count) + (ea > 0 ? ea * std::log10(std::fabs(a)) : 0) +
                            (eb > 0 ? eb * std::log10(std::fabs(b)) : 0);
  const double exponent = std::floor(log10Value);
  DigitString digits = roundSignificant(std::pow(10.0, log10Value - exponent), 10);
  digits.exponent += static_cast<int>(exponent);
  result.magnitude = digitsText(digits, kWidth);
  return result;
}

std::vector<BinomialTerm> binomialTerms(double a, double b, int n) {
  auto power = [](char variable, int e) {
    if (e == 0) return std::string();
    std::string text = std::string("\xF9") + variable;
    return e == 1 ? text : text + "^" + std::to_string(e);
  };
  auto term = [&](int k) {
    const Coefficient c = binomialCoefficient(n, k, a, b);
    return std::string(c.negative ? "-" : "+") + c.magnitude + power('x', n - k) + power('y', k);
  };
  if (a == 0 && b == 0) return {{8, 6, "0"}};
  if (b == 0) return {{8, 6, term(0)}};
  if (a == 0) return {{8, 6, term(n)}};
  std::vector<BinomialTerm> terms;
  for (int k = 0; k <= n; ++k) terms.push_back({k % 15 + 8, 25 * (k / 15) + 6, term(k)});
  return terms;
}

}  // namespace kalmiro

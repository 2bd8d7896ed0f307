#include "algebra/divisibility.h"

#include <algorithm>
#include <cmath>

#include "data/messages.h"
#include "linalg/linalg.h"
#include "numbers/number_format.h"

namespace kalmiro {

namespace {

// Trials between two looks at the keyboard: often enough that ESC answers
// within a millisecond, rarely enough that the look costs nothing.
constexpr int64_t kPollEvery = 4096;

void checkMagnitude(int64_t v, int64_t limit) {
  if (v > limit || v < -limit) raiseMessage(Msg::kOverflow);
}

// floor(sqrt(n)) exactly: the double root corrected by one either way.
int64_t integerRoot(int64_t n) {
  auto r = static_cast<int64_t>(std::sqrt(static_cast<double>(n)));
  while (r * r > n) --r;
  while ((r + 1) * (r + 1) <= n) ++r;
  return r;
}

// Floor division and its remainder, which has the sign of b.
Wide floorDiv(Wide a, Wide b) {
  Wide q = a / b;
  if (a % b != 0 && ((a < 0) != (b < 0))) --q;
  return q;
}
Wide floorMod(Wide a, Wide b) {
  return a - floorDiv(a, b) * b;
}

struct WideBezout {
  Wide g, s, t;
};

WideBezout extendedEuclid(Wide a, Wide b) {
  if (b == 0) return {wideAbs(a), a < 0 ? -1 : 1, 0};
  const Wide q = floorDiv(a, b);
  const Wide r = a - q * b;
  if (r == 0) return {b, 0, 1};
  const WideBezout inner = extendedEuclid(b, r);
  return {inner.g, inner.t, inner.s - q * inner.t};
}

std::string fourPlaces(uint64_t v) {
  if (v > 9999) return "****";
  std::string digits = std::to_string(v);
  return std::string(4 - digits.size(), ' ') + digits;
}

}  // namespace

int64_t wholeArgument(double v, int64_t limit) {
  if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(limit)) raiseMessage(Msg::kOverflow);
  const auto whole = static_cast<int64_t>(std::llround(v));
  checkMagnitude(whole, limit);
  return whole;
}

std::string wholeText(Wide v) {
  if (v == 0) return "0";
  const bool negative = v < 0;
  std::string digits;
  for (Wide rest = wideAbs(v); rest > 0; rest /= 10)
    digits += static_cast<char>('0' + static_cast<int>(rest % 10));
  if (negative) digits += '-';
  std::reverse(digits.begin(), digits.end());
  return digits;
}

std::vector<int64_t> divisors(int64_t n, const Poll& poll) {
  if (n == 0) raiseMessage(Msg::kImproperArgument);
  checkMagnitude(n, kMaxDivisorArgument);
  n = n < 0 ? -n : n;
  const int64_t root = integerRoot(n);
  const double whole = static_cast<double>(n);
  std::vector<int64_t> small;
  for (int64_t k = 1; k <= root; ++k) {
    if (poll && k % kPollEvery == 1) poll();
    // n and k are exact doubles, so the rounded quotient is off by at most
    // one: the product tells whether k divides n.
    const auto q = static_cast<int64_t>(whole / static_cast<double>(k));
    if (q * k == n || (q + 1) * k == n || (q - 1) * k == n) small.push_back(k);
  }
  std::vector<int64_t> all = small;
  // The partner n / k of each small divisor, largest k first; a square root
  // is its own partner and is listed once.
  for (auto k = small.rbegin(); k != small.rend(); ++k)
    if (*k != root || root * root != n) all.push_back(n / *k);
  return all;
}

std::string tset(int64_t n, const Poll& poll) {
  std::string text;
  for (int64_t d : divisors(n, poll)) text += " " + fix(static_cast<double>(d), 15);
  return text;
}

CommonFactors gcfLcm(int64_t a, int64_t b) {
  if (a == 0 || b == 0) raiseMessage(Msg::kImproperArgument);
  checkMagnitude(a, kMaxWhole);
  checkMagnitude(b, kMaxWhole);
  const auto g = static_cast<int64_t>(ggt(static_cast<double>(a), static_cast<double>(b)));
  return {g, wideAbs(Wide(a)) / g * wideAbs(Wide(b))};
}

Bezout euclid0(int64_t a, int64_t b) {
  checkMagnitude(a, kMaxWhole);
  checkMagnitude(b, kMaxWhole);
  const WideBezout r = extendedEuclid(a, b);
  return {static_cast<int64_t>(r.g), static_cast<int64_t>(r.s), static_cast<int64_t>(r.t)};
}

Bezout euclid(int64_t a, int64_t b) {
  Bezout r = euclid0(a, b);
  if (r.s <= 0 && b != 0) {
    // Adding |b| to s and a*sign(b) to -t keeps a*s + b*t; the smallest
    // count that makes s positive at once, instead of one step at a time.
    const Wide step = wideAbs(Wide(b));
    const Wide count = -Wide(r.s) / step + 1;
    r.s = static_cast<int64_t>(r.s + count * step);
    r.t = static_cast<int64_t>(r.t - count * (b < 0 ? -Wide(a) : Wide(a)));
  }
  return r;
}

Congruence congr(int64_t a, int64_t b, int64_t m) {
  if (m <= 0) raiseMessage(Msg::kImproperArgument);
  checkMagnitude(b, kMaxWhole);
  const Bezout e = euclid(a, m);  // checks a and m
  Congruence c;
  if (b % e.g != 0) return c;
  const Wide dx = m / e.g;
  const Wide x0 = floorMod(Wide(e.s) * (b / e.g), dx);
  c.ok = true;
  c.dx = static_cast<int64_t>(dx);
  c.x0 = static_cast<int64_t>(x0);
  c.y0 = static_cast<int64_t>((Wide(a) * x0 - b) / m);
  c.dy = a / e.g;
  return c;
}

std::string solutionText(char name, int64_t start, int64_t step) {
  return std::string(1, name) + " = " + wholeText(start) + (step < 0 ? " - " : " + ") +
         wholeText(wideAbs(Wide(step))) + "\xF9t";
}

NumberList ptrip(int64_t n, const Poll& poll) {
  checkMagnitude(n, static_cast<int64_t>(NumberList::kMaxEntry));
  NumberList list;
  // c = u^2 + v^2 > u^2, so u stays below the root of n.
  for (int64_t u = 2; u * u <= n; ++u) {
    if (poll) poll();
    for (int64_t v = u % 2 + 1; v < u; v += 2) {
      if (ggt(static_cast<double>(u), static_cast<double>(v)) != 1) continue;
      const int64_t a = u * u - v * v, b = 2 * u * v, c = u * u + v * v;
      if (c > n) break;  // c grows with v
      list.put(static_cast<uint64_t>(std::min(a, b)));
      list.put(static_cast<uint64_t>(std::max(a, b)));
      list.put(static_cast<uint64_t>(c));
    }
  }
  return list;
}

std::string tripleText(uint64_t a, uint64_t b, uint64_t c) {
  return fourPlaces(a) + " " + fourPlaces(b) + " " + fourPlaces(c) + "   ";
}

std::string tripleListText(const NumberList& triples, int margin) {
  std::vector<std::string> items;
  for (size_t i = 1; i + 2 <= triples.nlist(); i += 3)
    items.push_back(tripleText(triples.get(i), triples.get(i + 1), triples.get(i + 2)));
  const std::string text = fillLines(items, margin);
  return text.empty() ? text : text + '\n';
}

}  // namespace kalmiro

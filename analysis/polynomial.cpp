/*
 * Finds the degree of a polynomial and forms the product and the long division of two polynomials,
 * each given as a coefficient list from x^0 upwards. Both results pass through checkFinite, so a
 * coefficient that overflowed raises the overflow message instead of being formatted.
 */
#include "analysis/polynomial.h"

#include <algorithm>
#include <cmath>

#include "data/messages.h"

namespace kalmiro {

namespace {

// The overflow message when any coefficient left the range of doubles; the
// formatter would otherwise show "inf" or leave a "nan" out.
void checkFinite(const std::vector<double>& r) {
  if (!std::all_of(r.begin(), r.end(), [](double c) { return std::isfinite(c); }))
    raiseMessage(Msg::kOverflow);
}

}  // namespace

int polyDegree(std::span<const double> p) {
  for (int k = static_cast<int>(p.size()) - 1; k > 0; --k)
    if (p[k] != 0) return k;
  return 0;
}

std::vector<double> polyprod(std::span<const double> p, std::span<const double> q) {
  const int dp = polyDegree(p), dq = polyDegree(q);
  std::vector<double> r(dp + dq + 1, 0.0);
  // The size bound matters for an empty span: polyDegree gives 0, but p[0] does not exist. The
  // result is then {0}.
  for (int i = 0; i <= dp && i < static_cast<int>(p.size()); ++i)
    for (int j = 0; j <= dq && j < static_cast<int>(q.size()); ++j) r[i + j] += p[i] * q[j];
  checkFinite(r);
  return r;
}

PolyDivision polydiv(std::span<const double> p, std::span<const double> q) {
  const int dp = polyDegree(p), dq = polyDegree(q);
  // q.empty() is tested first so that q[dq] is never read from an empty span.
  if (q.empty() || q[dq] == 0) raiseMessage(Msg::kDivisionByZero);
  PolyDivision out;
  out.quotient.assign(dp + 1, 0.0);
  out.remainder.assign(dp + 1, 0.0);
  std::copy_n(p.begin(), std::min<size_t>(p.size(), dp + 1), out.remainder.begin());
  std::vector<double>& rest = out.remainder;
  // Example: p = x^2 - 1 = {-1, 0, 1}, q = x - 1 = {-1, 1}. At i = 2, c = 1 and rest becomes {-1,
  // 1, 0}. At i = 1, c = 1 and rest becomes {0, 0, 0}. The quotient is {1, 1} = x + 1 and the
  // remainder is 0.
  for (int i = dp; i >= dq; --i) {
    const double c = rest[i] / q[dq];
    out.quotient[i - dq] = c;
    for (int j = 0; j <= dq; ++j) {
      const double t = c * q[dq - j];
      rest[i - j] -= t;
      if (std::fabs(rest[i - j]) < std::fabs(t) * 1e-7) rest[i - j] = 0;
    }
  }
  checkFinite(out.quotient);
  checkFinite(rest);
  return out;
}

}  // namespace kalmiro

#include "analysis/integral.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/formula.h"
#include "data/messages.h"

namespace kalmiro {

namespace {

// Midpoint i (from 0) of [a, b]: ((400 - k) a + k b) / 400 with k = 2i + 1.
// Both ends enter with whole weights, so a midpoint that is a short decimal
// (0.005 on [-1, 1]) is that decimal's double, as it is in a formula, and
// the midpoints of a symmetric interval are exact opposites. Ends so large
// that the weighted sum leaves the doubles step from a by h instead.
double midpoint(double a, double b, int i) {
  const double k = 2 * i + 1;
  const double x = ((kAreaPoints - k) * a + k * b) / kAreaPoints;
  if (std::isfinite(x)) return x;
  const double h = (b - a) / kIntegralSteps;
  return a + h / 2 + i * h;
}

// The values of one function at the midpoints; error 20 where one is
// undefined.
std::array<double, kIntegralSteps> midpointValues(std::string_view text, double a, double b,
                                                  int angleMode, const Poll& poll) {
  std::array<double, kIntegralSteps> values{};
  if (text.empty()) return values;
  CompiledFormula f;
  if (!f.compile(text, angleMode)) raiseMessage(Msg::kUndefinedValue);
  for (int i = 0; i < kIntegralSteps; ++i) {
    if (!f.value(midpoint(a, b, i), 1, 0, values[i])) raiseMessage(Msg::kUndefinedValue);
    if (poll) poll();
  }
  return values;
}

// A result rounded to 10 decimals; the overflow message when it left the
// range of doubles (values near 1e308 squared in a moment).
double finished(double v) {
  if (!std::isfinite(v)) raiseMessage(Msg::kOverflow);
  return roundTo10Decimals(v);
}

}  // namespace

IntegralResult integral(std::string_view f1, std::string_view f2, double a, double b, int angleMode,
                        const Poll& poll) {
  const double h = (b - a) / kIntegralSteps;
  const std::array<double, kIntegralSteps> u = midpointValues(f1, a, b, angleMode, poll);
  const std::array<double, kIntegralSteps> v = midpointValues(f2, a, b, angleMode, poll);

  IntegralResult result;
  double s1 = 0, s2 = 0, s3 = 0, s4 = 0;
  for (int i = 0; i < kIntegralSteps; ++i) {
    const double x = midpoint(a, b, i);
    const double d = u[i] - v[i];
    result.polygon[i] = {x, std::max(u[i], v[i])};
    result.polygon[kAreaPoints - 1 - i] = {x, std::min(u[i], v[i])};
    s1 += d;
    s2 += std::fabs(d);
    s3 += d * (u[i] + v[i]);
    s4 += d * x;
  }
  s3 /= 2;
  result.a1 = finished(h * s1);
  // An oriented area that rounds to 0 leaves only the rounding errors of the
  // sum in s1: dividing by them would give a centroid anywhere.
  if (result.a1 != 0) result.centroid = Point{finished(s4 / s1), finished(s3 / s1)};
  result.a2 = finished(h * s2);
  result.mx = finished(h * s3);
  result.my = finished(h * s4);
  result.vx = finished(2 * std::numbers::pi * result.mx);
  result.vy = finished(2 * std::numbers::pi * result.my);
  return result;
}

}  // namespace kalmiro

#pragma once

#include <cmath>

namespace kalmiro {

// x rounded to n decimals, halves away from zero. A value that is already
// whole at that scale (its scaled form 2^52 or more) comes back as it is, so
// large values neither change nor overflow; a NaN stays a NaN.
inline double roundPlaces(double x, int n) {
  const double scale = std::pow(10.0, n);
  const double scaled = x * scale;
  if (!(std::fabs(scaled) < 0x1p52)) return x;
  return std::round(scaled) / scale;
}

}  // namespace kalmiro

#include "numbers/degrees.h"

#include <cmath>

namespace kalmiro {

namespace {

// The angle reduced to [0, 360) exactly; multiples of 90 then give exact
// sines and cosines.
double reduced(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360;
  return d;
}

}  // namespace

double sinDegrees(double degrees) {
  const double d = reduced(degrees);
  if (d == 0 || d == 180) return 0;
  if (d == 90) return 1;
  if (d == 270) return -1;
  return std::sin(d * kDegree);
}

double cosDegrees(double degrees) {
  const double d = reduced(degrees);
  if (d == 90 || d == 270) return 0;
  if (d == 0) return 1;
  if (d == 180) return -1;
  return std::cos(d * kDegree);
}

}  // namespace kalmiro

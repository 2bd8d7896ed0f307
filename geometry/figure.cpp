#include "geometry/figure.h"

#include <algorithm>
#include <cmath>

namespace kalmiro {

FigureRange figureRange(std::span<const Point> points) {
  double lo = 0;
  double hi = 0;
  for (const Point& p : points) {
    lo = std::min({lo, p.x, p.y});
    hi = std::max({hi, p.x, p.y});
  }
  return {lo - 1, hi + 1};
}

double figureSize(std::span<const Point> points) {
  double size = 0;
  for (const Point& p : points) size = std::max({size, std::fabs(p.x), std::fabs(p.y)});
  return size;
}

double zeroBelowNoise(double value, double size, double amplification) {
  return std::fabs(value) <= 1e-12 * size * amplification ? 0 : value;
}

}  // namespace kalmiro

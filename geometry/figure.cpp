#include "geometry/figure.h"

#include <algorithm>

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

}  // namespace kalmiro

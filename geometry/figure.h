#pragma once

// The square window of the geometry drawings.

#include <span>

#include "platform/graphics.h"

namespace kalmiro {

// The common range of both axes of a figure's square window.
struct FigureRange {
  double lo = -1;
  double hi = 1;
};

// The range that holds every point and the origin, one unit wider on each
// side: lo = min(xmin, ymin) - 1, hi = max(xmax, ymax) + 1, where the
// extremes start at 0.
FigureRange figureRange(std::span<const Point> points);

// The largest magnitude of the points' coordinates: the size of a figure.
double figureSize(std::span<const Point> points);

// A computed coordinate within rounding noise of 0 for a figure of size
// `size` (1e-12 of it, `amplification` times more where the formula loses
// digits) is 0: a centre on an axis shows 0, not a residue such as 4e-17.
double zeroBelowNoise(double value, double size, double amplification = 1);

}  // namespace kalmiro

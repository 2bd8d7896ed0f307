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

}  // namespace kalmiro

/*
 * Gives the height-over-width shape of one pixel on a 4:3 screen, and fits a world rectangle to a
 * window at one scale in both screen directions.
 */
#include "graphics/screen_shape.h"

#include <algorithm>

namespace kalmiro {

double pixelAspect(PixelSize screen) {
  if (screen.width <= 0 || screen.height <= 0) return 1;
  // For 640x350: (3/350)/(4/640) ≈ 1.37.
  return (3.0 / screen.height) / (4.0 / screen.width);
}

WorldWindow evenWindow(double x1, double x2, double y1, double y2, PixelSize pixels,
                       double aspect) {
  // World units per screen unit in each direction; the larger one wins.
  const double across = std::max(pixels.width - 1, 1);
  const double down = std::max(pixels.height - 1, 1) * aspect;
  // Taking the larger ratio keeps the whole rectangle visible; the other direction then widens
  // about the centre.
  const double scale = std::max((x2 - x1) / across, (y2 - y1) / down);
  const double halfWidth = scale * across / 2, halfHeight = scale * down / 2;
  const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  return {cx - halfWidth, cx + halfWidth, cy - halfHeight, cy + halfHeight};
}

}  // namespace kalmiro

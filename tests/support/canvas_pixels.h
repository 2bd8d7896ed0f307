#pragma once

// Where world points of a window (the plot canvas, the space view) land on
// the screen, for tests that look at the pixels of a drawing.
#include <cmath>

#include "graphics/plot_window.h"
#include "platform/graphics.h"

namespace kalmiro::testing_support {

struct Pixel {
  int x, y;
};

// The screen pixel of a world point in the current window.
inline Pixel windowPixel(const Graphics& graphics, Point p) {
  const WorldWindow w = graphics.world();
  const PixelSize size = graphics.pixelSize();
  const ScreenRect rect = graphics.screenRect();
  const double fx = (p.x - w.x1) / (w.x2 - w.x1) * (size.width - 1);
  const double fy = (p.y - w.y1) / (w.y2 - w.y1) * (size.height - 1);
  return {rect.x + static_cast<int>(std::lround(fx)),
          rect.y + static_cast<int>(std::lround(size.height - 1 - fy))};
}

// The screen pixel of a world point in the canvas window (selected here).
inline Pixel canvasPixel(Graphics& graphics, Point p) {
  graphics.selectWindow(kCanvasWindow);
  return windowPixel(graphics, p);
}

// Whether a pixel of `colour` lies within `reach` pixels of p.
inline bool colourNear(const Graphics& graphics, Pixel p, int colour, int reach) {
  for (int dx = -reach; dx <= reach; ++dx)
    for (int dy = -reach; dy <= reach; ++dy)
      if (graphics.framebuffer().at(p.x + dx, p.y + dy) == colour) return true;
  return false;
}

}  // namespace kalmiro::testing_support

#pragma once

// The shape of the screen in every display mode: the picture always fills a
// 4:3 screen, so the pixels of a mode with fewer rows (EGA, CGA, Hercules)
// are taller than wide. Drawings that must keep their angles and circles
// (geometry, the 3-D view) give their world windows one scale in both
// directions on the screen, not in pixels.

#include "platform/graphics.h"

namespace kalmiro {

// The height of one pixel over its width on a 4:3 screen of `screen`
// pixels: 1 for 640x480, 1.37 for 640x350, 2.4 for 640x200.
double pixelAspect(PixelSize screen);

// The world window that shows the rectangle x1..x2 by y1..y2 (x1 < x2,
// y1 < y2) at one scale in both screen directions on a window of `pixels`
// whose pixels have the shape `aspect` (height over width): the shorter
// direction is widened about its centre. A world coordinate maps onto the
// pixel centres, so one pixel is (x2 - x1) / (width - 1) wide.
WorldWindow evenWindow(double x1, double x2, double y1, double y2, PixelSize pixels, double aspect);

}  // namespace kalmiro

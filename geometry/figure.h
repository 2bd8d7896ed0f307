#pragma once

// The window of the geometry drawings: the figure's extent, and the ranges
// and screen area of a frame that shows it at one scale in both directions.

#include <span>

#include "platform/graphics.h"

namespace kalmiro {

// A circle of a figure (circumcircle, incircle).
struct Circle {
  Point centre;
  double radius = 0;
};

// The rectangle a figure needs: every point, every circle and the origin,
// one unit wider on each side.
struct FigureExtent {
  double xlo = -1;
  double xhi = 1;
  double ylo = -1;
  double yhi = 1;
};
FigureExtent figureExtent(std::span<const Point> points, std::span<const Circle> circles = {});

// The frame of a figure: the ranges to give the frame and the part of the
// screen window that it fills.
struct FigureFrame {
  double xlo = -1;
  double xhi = 1;
  double ylo = -1;
  double yhi = 1;
  ScreenRect area;
};

// The frame that shows `extent` at one scale in both directions on the
// screen, in `window` (whole pixels) of a mode whose pixels have the shape
// `aspect` (height over width), with character cells cw by ch pixels and
// the tick mark lengths in force. The shorter direction of the extent is
// widened to the shape of the canvas; the frame's ticks then widen the
// ranges to simple values, and the area is narrowed (centred in the window)
// until the canvas that the frame lays out inside it has one scale in both
// directions, to a pixel. `labelHeight` is the height of the labels'
// letters, as the frame lays them out (0: the cell height).
FigureFrame fitFigureFrame(const FigureExtent& extent, const ScreenRect& window, double aspect,
                           int cw, int ch, int xMark, int yMark, int labelHeight = 0);

// The part of the line through `through` with direction `direction` that
// crosses the world window `w` (ends outside it, at most half the window's
// diagonal beyond its centre's foot on the line): drawn with clipping to
// the window, it runs from edge to edge. A zero direction gives the point.
struct PlaneSegment {
  Point a;
  Point b;
};
PlaneSegment lineAcross(Point through, Point direction, const WorldWindow& w);

// The largest magnitude of the points' coordinates: the size of a figure.
double figureSize(std::span<const Point> points);

// A computed coordinate within rounding noise of 0 for a figure of size
// `size` (1e-12 of it, `amplification` times more where the formula loses
// digits) is 0: a centre on an axis shows 0, not a residue such as 4e-17.
double zeroBelowNoise(double value, double size, double amplification = 1);

}  // namespace kalmiro

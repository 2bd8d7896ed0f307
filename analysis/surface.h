#pragma once

// The surface z = f(x, y) as a family of curves in an oblique view: one curve
// for each of M values of x, each running over N values of y, the front
// curve first. Hidden parts are removed with two floating horizons: a point
// is drawn only where it lies on or above everything drawn so far in its
// column (the top side) or on or below it (the underside). The walk produces
// the visible segments with their horizon; drawing them is a last, separate
// step.

#include <functional>
#include <string>
#include <string_view>

#include "analysis/formula.h"
#include "platform/graphics.h"
#include "platform/poll.h"

namespace kalmiro {

// Points per curve of an accuracy: N = 40 * 2^accuracy (accuracy 0..5 gives
// 40..1280). Negative accuracies count as 0.
int surfacePoints(int accuracy);

// f with every lower-case letter u replaced by "(" + u + ")". Raises error 22
// ("Improper input") when u itself contains u or U, which would never end.
std::string substituteU(std::string_view f, std::string_view u);

// substituteU(f, u) compiled in the angle mode. Raises error 22 when u holds
// u or U, or when the result does not compile.
CompiledFormula compileSurface(std::string_view f, std::string_view u, int angleMode);

// The ranges of the plot; each pair ascending for a valid plot.
struct SurfaceRanges {
  double xFrom = -10;
  double xTo = 10;
  double yFrom = -10;
  double yTo = 10;
  double zFrom = -10;
  double zTo = 10;
};

// The constants of the view on a window px by py pixels whose world runs
// from 1 to px horizontally and from -0.25 py to 0.75 py vertically. Curve
// l (1..M) lies at x = xTo - (l - 1) dx, shifted right by l lineStepX and up
// by l lineStepY; its point i (1..N) lies at y = yFrom + i dy and is drawn at
// X = l lineStepX + i pointStep, Y = base + l lineStepY + z scale, in column
// i + floor(l N / (3 M)). z = zFrom on the front curve lies at Y = 0.
struct SurfaceView {
  int lines = 1;         // M
  int points = 1;        // N
  double lineStepX = 0;  // 0.25 px / M
  double lineStepY = 0;  // 0.5 py / M
  double pointStep = 0;  // 0.75 px / N
  double xTo = 0;        // x of the front curve
  double dx = 0;         // (xTo - xFrom) / M
  double yFrom = 0;      // y before the first point
  double dy = 0;         // (yTo - yFrom) / N
  double scale = 0;      // 0.5 py / (zTo - zFrom)
  double zSpan = 0;      // (zTo - zFrom) scale = 0.5 py
  double base = 0;       // -zFrom scale - lineStepY
  int columns = 1;       // horizon entries: columns 1..N + N/3, entry 0 unused
  // The column of point i of curve l.
  int column(int line, int point) const;
  // Where the box x-range by y-range by z-range lands: from the first point
  // of the front curve to the last of the back one, from z = zFrom on the
  // front curve (Y = 0) to z = zTo on the back one. Every point of the
  // surface that lies in the z-range lies in it.
  WorldWindow projectedBox() const;
};

// The view of M lines of N points each on a window of `pixels`. M and N
// must be at least 1 (KALMIRO_CHECK); the caller checks that the ranges
// ascend (an empty z-range draws nothing, its points not being finite).
SurfaceView surfaceView(const SurfaceRanges& ranges, int lines, int points, PixelSize pixels);

// The largest band of a full screen of `screen` pixels (text cells
// cellWidth by cellHeight pixels) that keeps clear of a legend on the text
// rows firstRow..lastRow and columns firstColumn..lastColumn (from 1), with
// a few pixels to spare: the whole width above or below it, or the whole
// height beside it. Empty when the legend leaves no band.
ScreenRect clearOfLegend(PixelSize screen, double cellWidth, double cellHeight, int firstRow,
                         int lastRow, int firstColumn, int lastColumn);

// The horizon a visible segment belongs to: the lower one (underside, drawn
// in the second curve colour) or the upper one (top side, third colour).
enum class Horizon { kLower, kUpper };

struct SurfaceSegment {
  Point from;
  Point to;
  Horizon horizon = Horizon::kUpper;
  int line = 0;  // 1 = the front curve
};

// z = f(x, y); false where f is not defined there.
using SurfaceFunction = std::function<bool(double x, double y, double& z)>;

// The floating-horizon walk over the view. Per point: an undefined z (or a
// point drawn at an ordinate that is not finite) breaks the curve on both
// horizons; otherwise a point on or below the lower horizon of its column
// lowers it and gives the lower segment from the previous point when that
// one was on the lower horizon too; then the same on or above the upper
// horizon. A point on both (the front curve) gives both segments, the lower
// first. `poll` is called after each curve.
void surfaceWalk(const SurfaceView& view, const SurfaceFunction& f,
                 const std::function<void(const SurfaceSegment&)>& segment, const Poll& poll = {});

// The walk of a compiled f(x, y) (z = 0) drawn on the current window of
// `graphics`, lower segments in `lowerColour`, upper ones in `upperColour`.
// The view must be made for the window's pixel size; the window's world is
// set to the view's projected box for the drawing, so that the box fills
// the window whatever the z-range, and restored afterwards, also when the
// poll raises ESC.
void drawSurface(Graphics& graphics, const SurfaceView& view, const CompiledFormula& f,
                 int lowerColour, int upperColour, const Poll& poll = {});

}  // namespace kalmiro

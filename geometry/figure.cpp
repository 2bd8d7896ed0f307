#include "geometry/figure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "graphics/plot_frame.h"
#include "graphics/screen_shape.h"

namespace kalmiro {

FigureExtent figureExtent(std::span<const Point> points, std::span<const Circle> circles) {
  double xlo = 0, xhi = 0, ylo = 0, yhi = 0;
  auto include = [&](double x1, double x2, double y1, double y2) {
    xlo = std::min(xlo, x1);
    xhi = std::max(xhi, x2);
    ylo = std::min(ylo, y1);
    yhi = std::max(yhi, y2);
  };
  for (const Point& p : points) include(p.x, p.x, p.y, p.y);
  for (const Circle& c : circles) {
    const double r = std::abs(c.radius);
    include(c.centre.x - r, c.centre.x + r, c.centre.y - r, c.centre.y + r);
  }
  return {xlo - 1, xhi + 1, ylo - 1, yhi + 1};
}

namespace {

// The canvas that the frame lays out for the ranges in an area px by py:
// its tick ranges and its size in pixels (inside the frame lines).
struct PredictedCanvas {
  TickRange x;
  TickRange y;
  int width = 0;
  int height = 0;
};

PredictedCanvas predictCanvas(double xlo, double xhi, double ylo, double yhi, int px, int py,
                              int cw, int ch, int xMark, int yMark, int labelHeight) {
  // The frame stores its ranges made simpler, as here.
  nicer(xlo, xhi);
  nicer(ylo, yhi);
  const FrameLayout f =
      layoutFrame(false, false, xlo, xhi, ylo, yhi, px, py, cw, ch, xMark, yMark, labelHeight);
  return {f.x, f.y, static_cast<int>(f.right) - static_cast<int>(f.left) - 1,
          static_cast<int>(f.top) - static_cast<int>(f.bottom) - 1};
}

}  // namespace

namespace {

// The frame for the ranges in `frame` (their area the whole window): the
// ticks widen the ranges to simple values, and the area gives up what the
// wider scale does not need. A new area may thin the labels and so change
// the ticks: the layout is asked again until the scales agree. Returns the
// world units per pixel width of the result (infinite when no canvas is
// left).
double narrowToScale(FigureFrame& frame, const ScreenRect& window, double aspect, int cw, int ch,
                     int xMark, int yMark, int labelHeight) {
  double scale = std::numeric_limits<double>::infinity();
  for (int attempt = 0; attempt < 8; ++attempt) {
    const PredictedCanvas c =
        predictCanvas(frame.xlo, frame.xhi, frame.ylo, frame.yhi, frame.area.width,
                      frame.area.height, cw, ch, xMark, yMark, labelHeight);
    if (c.width < 2 || c.height < 2) return std::numeric_limits<double>::infinity();
    const double spanX = c.x.hi - c.x.lo, spanY = c.y.hi - c.y.lo;
    // World units per pixel width, in each direction; the canvas spans its
    // tick range over width + 1 pixel steps.
    const double ux = spanX / (c.width + 1);
    const double uy = spanY / ((c.height + 1) * aspect);
    scale = std::max(ux, uy);
    const int narrower = static_cast<int>(std::lround(c.width + 1 - spanX / scale));
    const int lower = static_cast<int>(std::lround(c.height + 1 - spanY / (scale * aspect)));
    if (narrower <= 0 && lower <= 0) break;
    frame.area.width -= std::max(narrower, 0);
    frame.area.height -= std::max(lower, 0);
    frame.area.x = window.x + (window.width - frame.area.width) / 2;
    frame.area.y = window.y + (window.height - frame.area.height) / 2;
  }
  return scale;
}

}  // namespace

FigureFrame fitFigureFrame(const FigureExtent& extent, const ScreenRect& window, double aspect,
                           int cw, int ch, int xMark, int yMark, int labelHeight) {
  // The canvas of the whole window gives the shape to widen the extent to.
  const PredictedCanvas first =
      predictCanvas(extent.xlo, extent.xhi, extent.ylo, extent.yhi, window.width, window.height, cw,
                    ch, xMark, yMark, labelHeight);
  const WorldWindow even =
      evenWindow(extent.xlo, extent.xhi, extent.ylo, extent.yhi,
                 PixelSize{std::max(first.width, 1) + 2, std::max(first.height, 1) + 2}, aspect);

  // The frame's simpler ends can widen a range a good deal (-1.5 .. 12.5
  // becomes -10 .. 20). Ends already on a simple step come through nearly
  // as they are: the ranges snapped to each step from 1/20 to 1/2 of the
  // larger span are tried as well, and the one that draws the figure
  // largest is taken.
  FigureFrame best{even.x1, even.x2, even.y1, even.y2, window};
  double bestScale = narrowToScale(best, window, aspect, cw, ch, xMark, yMark, labelHeight);
  const double span = std::max(even.x2 - even.x1, even.y2 - even.y1);
  if (!(span > 0) || !std::isfinite(span)) return best;
  const double decade = std::pow(10.0, std::floor(std::log10(span / 20)));
  for (int k = 0; k < 6; ++k) {
    const double step = decade * std::array<double, 6>{1, 2, 5, 10, 20, 50}[k];
    if (step > span / 2) break;
    FigureFrame candidate{step * std::floor(even.x1 / step), step * std::ceil(even.x2 / step),
                          step * std::floor(even.y1 / step), step * std::ceil(even.y2 / step),
                          window};
    const double scale =
        narrowToScale(candidate, window, aspect, cw, ch, xMark, yMark, labelHeight);
    if (scale < bestScale) {
      best = candidate;
      bestScale = scale;
    }
  }
  return best;
}

PlaneSegment lineAcross(Point through, Point direction, const WorldWindow& w) {
  const double length = std::hypot(direction.x, direction.y);
  if (!(length > 0) || !std::isfinite(length)) return {through, through};
  const Point d{direction.x / length, direction.y / length};
  const Point centre{(w.x1 + w.x2) / 2, (w.y1 + w.y2) / 2};
  const double reach = std::hypot(w.x2 - w.x1, w.y2 - w.y1) / 2;
  const double along = (centre.x - through.x) * d.x + (centre.y - through.y) * d.y;
  const Point foot{through.x + along * d.x, through.y + along * d.y};
  return {{foot.x - reach * d.x, foot.y - reach * d.y},
          {foot.x + reach * d.x, foot.y + reach * d.y}};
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

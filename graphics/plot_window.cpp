#include "graphics/plot_window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>

#include "platform/clip.h"
#include "platform/error.h"

namespace kalmiro {

namespace {

// The smallest value a logarithmic axis shows; anything below it (zero and
// negatives included) is drawn at its level, log10(0.001) = -3.
constexpr double kLogFloor = 0.001;

// Hatch lines are this many pixels apart.
constexpr double kHatchPitch = 8;

// A styled segment longer than this many pixels is first cut to the window:
// stepping along it from its far-away end would neither finish nor keep
// whole-pixel precision.
constexpr double kMaxSteps = 1e12;
// Pieces of a styled line reach from 2 steps before their start step to 8
// after it, and may run past the segment's ends; a step is under 2 pixels.
// Stepping through the part of the segment within kNearPixels of the window,
// with kPieceReach steps more on each side, draws every piece that touches
// the window.
constexpr double kNearPixels = 24;
constexpr int64_t kPieceReach = 12;

bool finite(const Point& p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

double logAxis(double v) {
  return std::log10(std::max(v, kLogFloor));
}

int period(int style) {
  switch (style) {
    case 2:
      return 10;
    case 3:
      return 4;
    case 4:
      return 12;
    default:
      return 0;
  }
}

// Calls piece(from, to, dot) for the pieces of a styled line `length` steps
// long whose start step lies in first..last, in order along the line.
template <class Piece>
void forEachPiece(int style, int64_t length, int64_t first, int64_t last, Piece&& piece) {
  const int64_t step = period(style);
  if (step == 0) return;
  length = std::max<int64_t>(length, 1);
  first = std::max<int64_t>(first, 0);
  last = std::min(last, length);
  for (int64_t i = (first + step - 1) / step * step; i <= last; i += step) {
    switch (style) {
      case 2:
        // Near the end m turns negative and the last dash runs back.
        piece(i, i + std::min<int64_t>(4, length - i - 2), false);
        break;
      case 3:
        piece(i, i, true);
        break;
      case 4:
        piece(i, i + 4, false);
        piece(i + 8, i + 8, true);
        break;
    }
  }
}

// The window's box grown by `pixels` pixels on every side, corners ordered.
struct Box {
  double left, right, bottom, top;
};
Box grownBox(const WorldWindow& w, PixelStep pixel, double pixels) {
  return {std::min(w.x1, w.x2) - pixels * pixel.width, std::max(w.x1, w.x2) + pixels * pixel.width,
          std::min(w.y1, w.y2) - pixels * pixel.height,
          std::max(w.y1, w.y2) + pixels * pixel.height};
}
bool clipToBox(Point& a, Point& b, const Box& box) {
  return clipSegment(a.x, a.y, b.x, b.y, box.left, box.right, box.bottom, box.top);
}

// Where p lies on the segment a-b as a fraction of its length, measured
// along its longer axis.
double fractionAlong(const Point& a, const Point& b, const Point& p) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  if (dx == 0 && dy == 0) return 0;
  return std::abs(dx) >= std::abs(dy) ? (p.x - a.x) / dx : (p.y - a.y) / dy;
}

}  // namespace

Point skala(double x, double y, int scaling) {
  switch (scaling) {
    case scaling::kNormal:
      return {x, y};
    case scaling::kLogY:
      return {x, logAxis(y)};
    case scaling::kLogX:
      return {logAxis(x), y};
    case scaling::kLogXY:
      return {logAxis(x), logAxis(y)};
    default:
      return {x, y};
  }
}

PixelStep askpixel(const WorldWindow& window, PixelSize pixels) {
  // A window one pixel wide spans its whole range in that pixel.
  const int stepsX = std::max(pixels.width - 1, 1);
  const int stepsY = std::max(pixels.height - 1, 1);
  return {std::abs((window.x2 - window.x1) / stepsX), std::abs((window.y2 - window.y1) / stepsY)};
}

bool cutline(Point& a, Point& b, double bottom, double top) {
  if (!finite(a) || !finite(b)) return false;
  if (bottom < a.y && a.y < top && bottom < b.y && b.y < top) return true;
  const bool aOut = a.y < bottom || a.y > top;
  const bool bOut = b.y < bottom || b.y > top;
  if (aOut && bOut) return false;
  if (!aOut && !bOut) return true;
  // Exactly one end is outside, so the ends' ordinates differ. The new end
  // is measured from the end inside, and the ratio is taken first: it lies
  // in 0..1, so a far end neither overflows nor cancels the result away.
  Point& out = aOut ? a : b;
  const Point& in = aOut ? b : a;
  const double edge = out.y < bottom ? bottom : top;
  out.x = in.x + (out.x - in.x) * ((edge - in.y) / (out.y - in.y));
  out.y = edge;
  return true;
}

std::vector<StylePiece> stylePieces(int style, int length) {
  std::vector<StylePiece> pieces;
  forEachPiece(style, length, 0, std::max(length, 1), [&](int64_t from, int64_t to, bool dot) {
    pieces.push_back({static_cast<int>(from), static_cast<int>(to), dot});
  });
  return pieces;
}

namespace {

// A curve's line pattern: its dashes within one period, in pixels. The
// legend's samples ink half of their length for dashes, half for dots and
// three quarters for dash and dot, and the patterns keep close to that.
struct Dash {
  double from, to;
};
struct LinePattern {
  double period = 0;
  std::span<const Dash> dashes;
};
LinePattern linePattern(int style) {
  static constexpr Dash kDashed[] = {{0, 4}};
  static constexpr Dash kDotted[] = {{0, 1}};
  static constexpr Dash kDashDot[] = {{0, 7}, {10, 11}};
  switch (style) {
    case 2:
      return {10, kDashed};
    case 3:
      return {4, kDotted};
    case 4:
      return {14, kDashDot};
    default:
      return {};
  }
}

}  // namespace

double patternPeriod(int style) {
  return linePattern(style).period;
}

std::vector<PatternPiece> patternPieces(int style, double from, double to) {
  std::vector<PatternPiece> pieces;
  const LinePattern pattern = linePattern(style);
  const double period = pattern.period;
  if (period == 0 || !std::isfinite(from) || !std::isfinite(to) || !(from <= to)) return pieces;
  for (double start = std::floor(from / period) * period; start < to; start += period) {
    for (const Dash& dash : pattern.dashes) {
      const double a = start + dash.from, b = start + dash.to;
      // A dash beginning in the stretch is drawn even when the stretch ends
      // at once; one that only ends at the stretch's start was drawn before.
      if ((a >= from && a < to) || (a < from && b > from))
        pieces.push_back({std::max(a, from), std::min(b, to)});
    }
  }
  return pieces;
}

std::vector<PixelLine> hatchLines(std::span<const Point> pixelPolygon, int px, int py,
                                  const Poll& poll) {
  std::vector<PixelLine> lines;
  if (px < 1 || py < 1) return lines;
  // Rotated by 45 degrees: hatch lines are lines of constant v.
  std::vector<Point> rotated;  // x = u, y = v
  rotated.reserve(pixelPolygon.size());
  for (const Point& p : pixelPolygon) {
    const Point r{(p.x - p.y) / std::numbers::sqrt2, (p.x + p.y) / std::numbers::sqrt2};
    if (finite(r)) rotated.push_back(r);
  }
  if (poll) poll();

  struct Edge {
    double uLow, vLow, uHigh, vHigh;
  };
  std::vector<Edge> edges;
  edges.reserve(rotated.size());
  const size_t n = rotated.size();
  for (size_t k = 0; k < n; ++k) {
    const Point& from = rotated[(k + n - 1) % n];
    const Point& to = rotated[k];
    if (from.x == to.x && from.y == to.y) continue;
    const Point& low = from.y <= to.y ? from : to;
    const Point& high = from.y <= to.y ? to : from;
    edges.push_back({low.x, low.y, high.x, high.y});
  }
  if (edges.empty()) return lines;

  double vMin = edges.front().vLow, vMax = edges.front().vHigh;
  for (const Edge& e : edges) {
    vMin = std::min(vMin, e.vLow);
    vMax = std::max(vMax, e.vHigh);
  }
  // Lines below v = 0 or above (px + py) / sqrt 2 miss the window; the
  // bounds keep huge polygons from costing more than the window's size.
  vMin = std::max(vMin, -static_cast<double>(py));
  vMax = std::min(vMax, static_cast<double>(px) + py);

  const double uMin = -static_cast<double>(py) - 2, uMax = static_cast<double>(px) + 2;
  std::vector<double> crossings;
  for (int64_t k = 0;; ++k) {
    const double v = vMin + 1 + kHatchPitch * static_cast<double>(k);
    if (!(v <= vMax - 1)) break;
    if (poll) poll();
    crossings.clear();
    for (Edge& e : edges) {
      // An edge lying on the hatch line is made to cross it once, at its
      // lower end.
      if (e.vLow == v && e.vHigh == v) e.vHigh += 0.01;
      if (!(e.vLow <= v && v < e.vHigh)) continue;
      const double t = (v - e.vLow) / (e.vHigh - e.vLow), du = e.uHigh - e.uLow;
      // Ends far apart overflow their difference; the weighted form cannot.
      crossings.push_back(std::isfinite(du) ? e.uLow + t * du : e.uLow * (1 - t) + e.uHigh * t);
    }
    std::sort(crossings.begin(), crossings.end());
    // The window's pixels lie within -py..px in u. A crossing far beyond is
    // brought nearer: the line keeps its visible part, and its ends keep the
    // precision that whole pixels need.
    for (double& u : crossings) u = std::clamp(u, uMin, uMax);
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const double x1 = std::floor((v + crossings[i]) / std::numbers::sqrt2 + 0.5);
      const double y1 = std::floor((v - crossings[i]) / std::numbers::sqrt2 + 0.5);
      const double x2 = std::floor((v + crossings[i + 1]) / std::numbers::sqrt2 + 0.5);
      const double y2 = x1 + y1 - x2;
      // Too short to stay a pixel inside at both ends: a line drawn anyway
      // would stick out of the polygon.
      if (x1 + 1 > x2 - 1) continue;
      lines.push_back({x1 + 1, y1 - 1, x2 - 1, y2 + 1});
    }
  }
  return lines;
}

PlotWindow::PlotWindow(Graphics& graphics, PlotWindowState& state, Poll poll)
    : graphics_(graphics), state_(state), poll_(std::move(poll)) {}

PixelStep PlotWindow::askpixel() const {
  return kalmiro::askpixel(graphics_.world(), graphics_.pixelSize());
}

void PlotWindow::plotline(double x1, double y1, double x2, double y2, int style, int scaling) {
  if (style < 1 || style > 5) return;
  Point a = skala(x1, y1, scaling), b = skala(x2, y2, scaling);
  if (!finite(a) || !finite(b)) return;
  const WorldWindow world = graphics_.world();
  if (state_.clipping && !cutline(a, b, std::min(world.y1, world.y2), std::max(world.y1, world.y2)))
    return;
  const PixelStep pixel = askpixel();
  if (style == 1) {
    graphics_.line(a.x, a.y, b.x, b.y);
    return;
  }
  if (style == 5) {
    graphics_.line(a.x - pixel.width, a.y - pixel.height, b.x - pixel.width, b.y - pixel.height);
    graphics_.line(a.x, a.y, b.x, b.y);
    graphics_.line(a.x + pixel.width, a.y - pixel.height, b.x + pixel.width, b.y - pixel.height);
    return;
  }

  // Styles 2..4 step along the segment in whole pixels. Only the steps near
  // the window are drawn; the pattern keeps its phase from the first end.
  const Box box = grownBox(world, pixel, kNearPixels);
  double length = std::hypot((b.x - a.x) / pixel.width, (b.y - a.y) / pixel.height);
  if (!(length <= kMaxSteps)) {
    // So long (or so far away) that whole steps from the first end lose
    // their meaning: the pattern starts where the segment enters the window.
    if (!clipToBox(a, b, box)) return;
    length = std::hypot((b.x - a.x) / pixel.width, (b.y - a.y) / pixel.height);
    if (!std::isfinite(length)) return;
  }
  const auto steps = std::max<int64_t>(1, static_cast<int64_t>(length));
  const double stepX = (b.x - a.x) / static_cast<double>(steps);
  const double stepY = (b.y - a.y) / static_cast<double>(steps);
  Point visibleA = a, visibleB = b;
  if (!clipToBox(visibleA, visibleB, box)) return;
  const double first = fractionAlong(a, b, visibleA) * static_cast<double>(steps);
  const double last = fractionAlong(a, b, visibleB) * static_cast<double>(steps);
  auto at = [&](int64_t i) {
    return Point{a.x + static_cast<double>(i) * stepX, a.y + static_cast<double>(i) * stepY};
  };
  forEachPiece(style, steps, static_cast<int64_t>(std::floor(first)) - kPieceReach,
               static_cast<int64_t>(std::ceil(last)) + kPieceReach,
               [&](int64_t from, int64_t to, bool dot) {
                 if (poll_) poll_();
                 const Point p = at(from);
                 if (dot) {
                   graphics_.point(p.x, p.y);
                 } else {
                   const Point q = at(to);
                   graphics_.line(p.x, p.y, q.x, q.y);
                 }
               });
}

void PlotWindow::curveLine(double x1, double y1, double x2, double y2, CurvePen& pen) {
  const int style = pen.style;
  if (style < 1 || style > 5) return;
  Point a = skala(x1, y1, pen.scaling), b = skala(x2, y2, pen.scaling);
  if (!finite(a) || !finite(b)) return;
  const PixelStep pixel = askpixel();
  const double period = patternPeriod(style);
  const double start = pen.along;
  auto pixelsBetween = [&](const Point& p, const Point& q) {
    return std::hypot((q.x - p.x) / pixel.width, (q.y - p.y) / pixel.height);
  };
  // The pen moves on by the whole segment, drawn or not.
  if (period > 0) {
    const double moved = start + pixelsBetween(a, b);
    pen.along = std::isfinite(moved) ? std::fmod(moved, period) : 0;
  }

  const WorldWindow world = graphics_.world();
  Box box = grownBox(world, pixel, kNearPixels);
  if (state_.clipping) {
    box.bottom = std::min(world.y1, world.y2);
    box.top = std::max(world.y1, world.y2);
  }
  Point visibleA = a, visibleB = b;
  if (!clipToBox(visibleA, visibleB, box)) return;
  if (style == 1) {
    graphics_.line(visibleA.x, visibleA.y, visibleB.x, visibleB.y);
    return;
  }
  if (style == 5) {
    const double w = pixel.width, h = pixel.height;
    graphics_.line(visibleA.x - w, visibleA.y - h, visibleB.x - w, visibleB.y - h);
    graphics_.line(visibleA.x, visibleA.y, visibleB.x, visibleB.y);
    graphics_.line(visibleA.x + w, visibleA.y - h, visibleB.x + w, visibleB.y - h);
    return;
  }

  // The pattern's position where the visible part begins; a far-away first
  // end only shifts it within the period.
  double from = start + pixelsBetween(a, visibleA);
  from = std::isfinite(from) ? std::fmod(from, period) : 0;
  const double length = pixelsBetween(visibleA, visibleB);
  if (!std::isfinite(length)) return;
  auto at = [&](double s) {
    const double t = length > 0 ? (s - from) / length : 0;
    return Point{visibleA.x + t * (visibleB.x - visibleA.x),
                 visibleA.y + t * (visibleB.y - visibleA.y)};
  };
  for (const PatternPiece& piece : patternPieces(style, from, from + length)) {
    if (poll_) poll_();
    const Point p = at(piece.from), q = at(piece.to);
    graphics_.line(p.x, p.y, q.x, q.y);
  }
}

void PlotWindow::plotpoint(double x, double y, int style, int scaling, int colour) {
  const Point s = skala(x, y, scaling);
  graphics_.setColour(colour);
  if (style < 0 || style > 9)
    throw Error(kUnknownPointStyle, "Unknown point style: " + std::to_string(style));
  if (style == 0 || !finite(s)) return;
  const PixelStep pixel = askpixel();
  const double left = s.x - 3 * pixel.width, right = s.x + 3 * pixel.width;
  const double bottom = s.y - 3 * pixel.height, top = s.y + 3 * pixel.height;
  const Point triangle[4] = {{left, bottom}, {s.x, top}, {right, bottom}, {left, bottom}};
  const Point diamond[5] = {{left, s.y}, {s.x, bottom}, {right, s.y}, {s.x, top}, {left, s.y}};
  switch (style) {
    case 1:
      graphics_.point(s.x, s.y);
      break;
    case 2:
      graphics_.ellipseInRect(left, bottom, right, top, false);
      break;
    case 3:
      disc(s.x, s.y, pixel);
      break;
    case 4:
      graphics_.outlineRect(left, bottom, right, top);
      break;
    case 5:
      graphics_.fillRect(left, bottom, right, top);
      break;
    case 6:
      graphics_.polyline(triangle);
      break;
    case 7:
      graphics_.fillPolygon(std::span(triangle, 3));
      break;
    case 8:
      graphics_.polyline(diamond);
      break;
    case 9:
      graphics_.fillPolygon(std::span(diamond, 4));
      break;
  }
}

void PlotWindow::disc(double sx, double sy, PixelStep pixel) {
  // The unit 12-gon at 0, 30, ..., 330 degrees, to three decimals.
  static constexpr double kUnit[12][2] = {{1, 0},       {.866, .5},  {.5, .866},  {0, 1},
                                          {-.5, .866},  {-.866, .5}, {-1, 0},     {-.866, -.5},
                                          {-.5, -.866}, {0, -1},     {.5, -.866}, {.866, -.5}};
  Point vertices[12];
  for (int i = 0; i < 12; ++i)
    vertices[i] = {sx + kUnit[i][0] * 3 * pixel.width, sy + kUnit[i][1] * 3 * pixel.height};
  graphics_.fillPolygon(vertices);
}

void PlotWindow::plotarea(std::span<const Point> points, int scaling) {
  std::vector<Point> polygon;
  polygon.reserve(points.size());
  for (const Point& p : points) polygon.push_back(skala(p.x, p.y, scaling));
  graphics_.selectWindow(kCanvasWindow);
  if (polygon.size() < 2) return;
  const size_t half = polygon.size() / 2;
  graphics_.line(polygon.front().x, polygon.front().y, polygon.back().x, polygon.back().y);
  graphics_.line(polygon[half - 1].x, polygon[half - 1].y, polygon[half].x, polygon[half].y);
  polyfill(polygon);
}

void PlotWindow::polyfill(std::span<const Point> points) {
  const WorldWindow w = graphics_.world();
  const PixelSize pixels = graphics_.pixelSize();
  // A hatch line keeps a pixel off the boundary at both ends, so a window
  // under three pixels across has room for none.
  if (pixels.width < 3 || pixels.height < 3) return;
  // Pixel units run 0..px-1 like the window's own mapping, so the hatch
  // meets the outline drawn from the same points.
  const double spanX = pixels.width - 1, spanY = pixels.height - 1;
  std::vector<Point> pixelPolygon;
  pixelPolygon.reserve(points.size());
  for (const Point& p : points)
    pixelPolygon.push_back(
        {spanX * ((p.x - w.x1) / (w.x2 - w.x1)), spanY * ((p.y - w.y1) / (w.y2 - w.y1))});

  WorldGuard restore(graphics_);
  graphics_.setWorld(0, spanX, 0, spanY);
  for (const PixelLine& line : hatchLines(pixelPolygon, pixels.width, pixels.height, poll_))
    graphics_.line(line.x1, line.y1, line.x2, line.y2);
}

}  // namespace kalmiro

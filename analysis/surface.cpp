/*
 * Draws z = f(x, y) as a family of curves in an oblique view with hidden lines removed.
 * surfacePoints and surfaceView fix the sampling and the view's constants, and substituteU and
 * compileSurface turn the entered f and u into one compiled formula. surfaceWalk runs two floating
 * horizons over the view and passes each visible segment to a callback, which drawSurface uses to
 * draw on a world set to projectedBox. clearOfLegend picks the screen band a full-screen legend
 * leaves free. The view's column count must cover every column the walk computes, which
 * surfaceWalk checks before it starts.
 */
#include "analysis/surface.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "data/messages.h"
#include "graphics/plot_window.h"
#include "platform/check.h"

namespace kalmiro {

int surfacePoints(int accuracy) {
  // For example, accuracy 3 gives 40 << 3 = 320 points, and accuracy 7 is clamped to 5, which
  // gives 1280.
  return 40 << std::clamp(accuracy, 0, 5);
}

std::string substituteU(std::string_view f, std::string_view u) {
  // Only lower-case u in f is replaced in a single pass, so an upper-case U in f is copied
  // unchanged.
  if (u.find_first_of("uU") != std::string_view::npos) raiseMessage(Msg::kImproperInput);
  std::string out;
  out.reserve(f.size());
  for (char c : f) {
    // For example, f = "u*x" with u = "x+y" becomes "(x+y)*x"; the parentheses keep u's precedence
    // inside f.
    if (c == 'u') {
      out += '(';
      out += u;
      out += ')';
    } else {
      out += c;
    }
  }
  return out;
}

CompiledFormula compileSurface(std::string_view f, std::string_view u, int angleMode) {
  CompiledFormula compiled;
  if (!compiled.compile(substituteU(f, u), angleMode)) raiseMessage(Msg::kImproperInput);
  return compiled;
}

int SurfaceView::column(int line, int point) const {
  // The integer part of i + o / pointStep with o = l lineStepX, that is of
  // i + l N / (3 M), in whole numbers so that no rounding moves a point into
  // the next column.
  return point + static_cast<int>(static_cast<long long>(line) * points / (3LL * lines));
}

WorldWindow SurfaceView::projectedBox() const {
  // Horizontally, the box runs from point 1 of curve 1 to point N of curve M. Vertically, it runs
  // from Y = 0 to the back curve's shift plus the whole z-range.
  WorldWindow box{lineStepX + pointStep, lines * lineStepX + points * pointStep, 0,
                  (lines - 1) * lineStepY + zSpan};
  // A box without width or height (a window of one pixel) still gives a
  // window.
  if (!(box.x2 > box.x1)) box.x2 = box.x1 + 1;
  if (!(box.y2 > box.y1)) box.y2 = box.y1 + 1;
  return box;
}

SurfaceView surfaceView(const SurfaceRanges& ranges, int lines, int points, PixelSize pixels) {
  KALMIRO_CHECK(lines >= 1 && points >= 1);
  SurfaceView view;
  view.lines = lines;
  view.points = points;
  const double px = pixels.width;
  const double py = pixels.height;
  view.lineStepX = 0.25 * px / lines;
  view.lineStepY = 0.5 * py / lines;
  view.pointStep = 0.75 * px / points;
  view.xTo = ranges.xTo;
  view.dx = (ranges.xTo - ranges.xFrom) / lines;
  view.yFrom = ranges.yFrom;
  view.dy = (ranges.yTo - ranges.yFrom) / points;
  view.scale = 0.5 * py / (ranges.zTo - ranges.zFrom);
  view.zSpan = 0.5 * py;
  // This makes z = zFrom on curve 1 land at base + lineStepY + zFrom scale = 0.
  view.base = -ranges.zFrom * view.scale - view.lineStepY;
  // column(M, N) = N + floor(M N / (3 M)) = N + N/3. For example, N = 320 gives 426, so 427
  // entries hold it.
  view.columns = points + points / 3 + 1;
  return view;
}

ScreenRect clearOfLegend(PixelSize screen, double cellWidth, double cellHeight, int firstRow,
                         int lastRow, int firstColumn, int lastColumn) {
  // The legend's cells in pixels, a few pixels wider on every side.
  constexpr int kGap = 4;
  // Rows and columns count from 1, so row r spans pixels (r - 1) h to r h.
  const int top = static_cast<int>(std::floor((firstRow - 1) * cellHeight)) - kGap;
  const int bottom = static_cast<int>(std::ceil(lastRow * cellHeight)) + kGap;
  const int left = static_cast<int>(std::floor((firstColumn - 1) * cellWidth)) - kGap;
  const int right = static_cast<int>(std::ceil(lastColumn * cellWidth)) + kGap;
  const ScreenRect bands[] = {
      {0, 0, screen.width, top},                          // above
      {0, bottom, screen.width, screen.height - bottom},  // below
      {0, 0, left, screen.height},                        // left
      {right, 0, screen.width - right, screen.height},    // right
  };
  ScreenRect best{0, 0, 0, 0};
  for (const ScreenRect& band : bands) {
    if (band.width <= 0 || band.height <= 0) continue;
    // The area is compared in long so that a product of two ints cannot overflow. Because the
    // comparison is strict, the earlier band in the order above, below, left, right wins a tie.
    if (static_cast<long>(band.width) * band.height > static_cast<long>(best.width) * best.height)
      best = band;
  }
  return best;
}

void surfaceWalk(const SurfaceView& view, const SurfaceFunction& f,
                 const std::function<void(const SurfaceSegment&)>& segment, const Poll& poll) {
  KALMIRO_CHECK(view.lines >= 1 && view.points >= 1 &&
                view.columns > view.column(view.lines, view.points));
  constexpr double kLargest = std::numeric_limits<double>::max();
  // Each entry starts beyond any finite value, so every finite point of the first curve lies on
  // both horizons.
  std::vector<double> upper(static_cast<size_t>(view.columns), -kLargest);
  std::vector<double> lower(static_cast<size_t>(view.columns), kLargest);

  for (int l = 1; l <= view.lines; ++l) {
    const double x = view.xTo - (l - 1) * view.dx;
    const double offset = l * view.lineStepX;
    const double base = view.base + l * view.lineStepY;
    bool onLower = false;
    bool onUpper = false;
    // No segment starts at this point, since both flags are still false.
    Point previous{offset, 0};
    for (int i = 1; i <= view.points; ++i) {
      const Point here{offset + i * view.pointStep, 0};
      double z = 0;
      const bool defined = f(x, view.yFrom + i * view.dy, z);
      const double y = base + z * view.scale;
      if (!defined || !std::isfinite(y)) {
        onLower = onUpper = false;
        previous = here;
        continue;
      }
      const Point point{here.x, y};
      const size_t c = static_cast<size_t>(view.column(l, i));
      // Using <= and >= keeps a curve visible where it only touches a horizon.
      if (y <= lower[c]) {
        lower[c] = y;
        if (onLower) segment({previous, point, Horizon::kLower, l});
        onLower = true;
      } else {
        onLower = false;
      }
      if (y >= upper[c]) {
        upper[c] = y;
        if (onUpper) segment({previous, point, Horizon::kUpper, l});
        onUpper = true;
      } else {
        onUpper = false;
      }
      previous = point;
    }
    // A poll that raises stops the walk after the current curve.
    if (poll) poll();
  }
}

void drawSurface(Graphics& graphics, const SurfaceView& view, const CompiledFormula& f,
                 int lowerColour, int upperColour, const Poll& poll) {
  // The header says the world is restored afterwards even when the poll raises ESC.
  WorldGuard restore(graphics);
  const WorldWindow box = view.projectedBox();
  graphics.setWorld(box.x1, box.x2, box.y1, box.y2);
  surfaceWalk(
      view, [&f](double x, double y, double& z) { return f.value(x, y, 0, z); },
      [&](const SurfaceSegment& s) {
        graphics.setColour(s.horizon == Horizon::kLower ? lowerColour : upperColour);
        graphics.line(s.from.x, s.from.y, s.to.x, s.to.y);
      },
      poll);
}

}  // namespace kalmiro

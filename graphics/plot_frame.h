#pragma once

// The labelled frame around a plot: simple tick values for the x and y
// ranges (decades on logarithmic axes), tick labels, the layout of frame and
// labels in the current screen window, the canvas inside the frame with a
// world window that maps the tick ranges onto it, dotted grid lines and the
// two coordinate axes. Afterwards the plotting topics draw in world
// coordinates on the canvas and ask the frame for the horizontal range.
//
// The arithmetic (nice ranges, ticks, labels, thinning, layout) is free of
// any drawing and public so that it can be checked on its own; PlotFrame
// draws with it. Every function here ends for every finite input; a range
// that cannot be shown raises message 39 ("Improper interval").

#include <string>
#include <string_view>
#include <vector>

#include "graphics/plot_window.h"
#include "platform/graphics.h"

namespace kalmiro {

// A tick range: the first and last tick and the step between ticks (for a
// logarithmic axis in decimal logarithms, step 1 = one decade).
struct TickRange {
  double lo = 0;
  double hi = 1;
  double step = 1;
};

// The most ticks an axis has; far fewer on a linear axis (about 20).
inline constexpr int kMaxTicks = 61;

// Whether a frame can show the range lo..hi (lo <= hi) of an axis. A linear
// range needs finite ends of at most 1e300 in magnitude, so that widened
// ends and steps stay finite, and lo < hi with a width of at least 1e-290
// and at least 1e-6 of the larger end's magnitude: a narrower range loses
// its ends in the eight-digit rounding of `nicer`, or its steps come near
// underflow, and its labels would repeat. A logarithmic range needs ends from
// 1e-300 to 1e300 and spans at most kMaxTicks - 1 decades.
bool showable(bool log, double lo, double hi);

// nicer: widens a linear range to simple ends. Ends for every input; ends
// that are equal after the rounding to eight digits come back equal, and
// ends that are not finite come back as they are.
void nicer(double& lo, double& hi);
// ticks: the tick range of an axis. A linear lo = hi is first widened (to
// 0..1 or to reach 0); a logarithmic range gets at least one decade. Raises
// message 39 when the range is not `showable`.
TickRange ticks(bool log, double lo, double hi);
// ultticks: coarser ticks, the step the next power of ten above that of
// `ticks`. Raises as `ticks`.
TickRange ultticks(bool log, double lo, double hi);
// makems: one label per tick, each written by `standard` in at most `width`
// characters (10 raised to the tick value on a logarithmic axis). Raises
// message 39 for a step that is not positive and finite or for more than
// kMaxTicks labels.
std::vector<std::string> makems(bool log, const TickRange& range, int width = 9);
// thinms: blanks every second label of a linear axis (see the rules of the
// frame); logarithmic axes keep every label.
void thinms(std::vector<std::string>& labels, bool log, const TickRange& range);

// The layout of a frame in a window px by py pixels (pixel units 0..px-1 from
// the left, 0..py-1 from the bottom) with character cells cw by ch pixels.
struct FrameLayout {
  TickRange x;
  TickRange y;
  std::vector<std::string> xLabels;  // thinned
  std::vector<std::string> yLabels;  // thinned
  int xMark = 3;                     // length of the x tick marks in pixels
  int yMark = 3;                     // length of the y tick marks in pixels
  // The frame box in window pixels.
  double left = 0;
  double right = 0;
  double bottom = 0;
  double top = 0;
};
// The layout for the ranges h (horizontal) and v (vertical) as stored by
// sethr and setvr; xMark and yMark are the mark lengths in force, which the
// layout may enlarge. Coarser ticks are chosen while the labels would
// overlap. labelHeight is the height of a label's letters (0: the cell
// height); no two labels, and no label and mark, touch. `yUnit` follows
// every y label (a percent sign on a histogram's axis).
FrameLayout layoutFrame(bool logX, bool logY, double h0, double h1, double v0, double v1, int px,
                        int py, int cw, int ch, int xMark, int yMark, int labelHeight = 0,
                        std::string_view yUnit = {});

// The frame's state for the whole run.
struct PlotFrameState {
  bool logX = false;
  bool logY = false;
  // The ranges as set by sethr and setvr, and after drawframe the tick
  // ranges shown (logarithms on a logarithmic axis).
  double hmin = 0;
  double hmax = 1;
  double vmin = 0;
  double vmax = 1;
  double xStep = 1;
  double yStep = 1;
  // Tick mark lengths: enlarged by a layout, kept for later frames.
  int xMark = 3;
  int yMark = 3;
  std::vector<std::string> xLabels;
  std::vector<std::string> yLabels;
  // The kept images of the first dotted grid line of each direction.
  bool keptHorizontal = false;
  bool keptVertical = false;
  PixelImage horizontalLine;
  PixelImage verticalLine;
};

// Colours of the frame: the frame, its ticks and labels; the colour the
// canvas is left in for the curves; the grid lines and axes. Where the grid
// has to share the curves' colour (an adapter with one drawing colour),
// `sharedGrid` draws it in patterns no curve style uses: grid dots twice as
// sparse as dotted curves, and axes of short dashes, so that a curve along
// an axis still shows.
struct FrameColours {
  int frame = 15;
  int canvas = 15;
  int grid = 15;
  bool sharedGrid = false;
};

// Pixel periods of the grid's patterns: a dot every kGridDotPeriod pixels
// (every kSharedGridDotPeriod with a shared colour), and shared-colour axes
// of kAxisDash pixels on and kAxisGap off.
inline constexpr int kGridDotPeriod = 4;
inline constexpr int kSharedGridDotPeriod = 8;
inline constexpr int kAxisDash = 3;
inline constexpr int kAxisGap = 2;

// The frame on the platform's graphics. Cheap to make: it holds references
// to the graphics, the plot window (clipping flag, styled lines) and the
// program's frame state.
class PlotFrame {
 public:
  PlotFrame(Graphics& graphics, PlotWindow& window, PlotFrameState& state, FrameColours colours);

  // grid: the whole frame for one plot in screen window `screen` (0..6):
  // selects and clears it, puts non-positive ends of a logarithmic axis
  // right (from 0.1, to its absolute value), draws the frame and selects the
  // window again. Raises message 39 for a range that cannot be shown, before
  // anything is drawn. `yUnit` follows every y label.
  void grid(double xmin, double xmax, double ymin, double ymax, int scaling, int screen,
            std::string_view yUnit = {});

  void setskala(int scaling);
  void sethr(double a, double b);
  void setvr(double a, double b);
  void askhr(double& a, double& b) const;
  void askvr(double& a, double& b) const;
  // drawframe: lays out and draws frame, ticks and labels for the ranges
  // as sethr and setvr stored them in the current window, opens the canvas (window 5) inside the
  // frame, sets its coordinates and draws the grid lines. The canvas stays selected.
  // `yUnit` follows every y label.
  void drawframe(std::string_view yUnit = {});
  // The canvas window from the stored ranges.
  void setcanvascoords();

  PlotFrameState& state() { return state_; }

 private:
  void gridlines();
  // A grid line or an axis from a to b (world units, axis-parallel) in the
  // shared colour's patterns: dots every kSharedGridDotPeriod pixels, or
  // dashes.
  void sharedPatternLine(double x1, double y1, double x2, double y2, bool axis);

  Graphics& graphics_;
  PlotWindow& window_;
  PlotFrameState& state_;
  FrameColours colours_;
};

}  // namespace kalmiro

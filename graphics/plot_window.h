#pragma once

// The drawing primitives of the plot canvas: the logarithmic transformation
// of points, the clipping of steep segments to the window's vertical range,
// lines in five styles, point markers in nine styles and hatched areas. All
// coordinates are world coordinates of the current window of the platform's
// graphics; under a logarithmic scaling that window holds decimal
// logarithms, and every point is transformed the same way before it is drawn.
//
// The arithmetic (skala, askpixel, cutline, the pieces of a styled line, the
// hatch lines) is free of any drawing and public so that it can be checked on
// its own; PlotWindow draws with it.

#include <span>
#include <vector>

#include "platform/graphics.h"
#include "platform/poll.h"

namespace kalmiro {

// Error number of a point marker style outside 0..9.
inline constexpr int kUnknownPointStyle = 116;

// The canvas: the screen window that the plot frame opens inside its frame.
inline constexpr int kCanvasWindow = 5;
// The user window: the screen area of a plot frame, in pixel units.
inline constexpr int kUserWindow = 6;

// Scaling codes of the plot settings.
namespace scaling {
inline constexpr int kNormal = 0;  // x and y normal
inline constexpr int kLogY = 1;    // x normal, y log.
inline constexpr int kLogX = 2;    // x log., y normal
inline constexpr int kLogXY = 3;   // x and y log.
}  // namespace scaling
inline bool logX(int scaling) {
  return scaling == scaling::kLogX || scaling == scaling::kLogXY;
}
inline bool logY(int scaling) {
  return scaling == scaling::kLogY || scaling == scaling::kLogXY;
}

// The plot settings that the plot-range page writes and the plotting topics
// read. The angle mode and the zoom are the program's `angleMode` and
// `plotLayout`.
struct PlotSettings {
  double xFrom = -10;
  double xTo = 10;
  double yFrom = -10;
  double yTo = 10;
  int scaling = scaling::kNormal;  // 0..3
  int accuracy = 1;                // 0 raw .. 3 very fine
};

// skala: the point as drawn under a scaling code: each logarithmic axis
// takes log10(max(v, 0.001)). Codes outside 0..3 leave the point as it is.
Point skala(double x, double y, int scaling);

// The world width and height of one pixel of a window: |(r - l)/(px - 1)| and
// |(t - b)/(py - 1)|. A window one pixel wide (or high) gives its whole
// width (or height).
struct PixelStep {
  double width = 0;
  double height = 0;
};
PixelStep askpixel(const WorldWindow& window, PixelSize pixels);

// cutline: clips the segment a-b in place to the band bottom <= y <= top.
// Returns false when the segment is discarded (both ends outside the closed
// band, or a coordinate not finite); an end outside is moved along the
// segment onto the band's edge. The horizontal extent is not clipped.
bool cutline(Point& a, Point& b, double bottom, double top);

// One piece of a dashed or dotted line, in whole pixel steps along the
// segment from its first end: a line from step `from` to step `to`, or a
// single point at step `from`.
struct StylePiece {
  int from = 0;
  int to = 0;
  bool dot = false;
};
// The pieces of line styles 2 (dashes), 3 (dots) and 4 (dash and dot) on a
// segment `length` pixels long (at least 1); empty for other styles.
std::vector<StylePiece> stylePieces(int style, int length);

// A dash of the pattern of a styled curve, in pixels of screen length along
// the curve from its start.
struct PatternPiece {
  double from = 0;
  double to = 0;
};
// The length in pixels after which the pattern of line style 2 (dashed), 3
// (dotted) or 4 (dash-dot) repeats; 0 for other styles.
double patternPeriod(int style);
// The dashes of a style's pattern on the stretch from..to of a curve, cut to
// the stretch, in order. A dash that begins at `to` belongs to the next
// stretch, so a curve drawn stretch by stretch gets every dash once. Empty
// for styles other than 2..4. Dashed: 5 pixels in 10; dotted: 2 in 4;
// dash-dot: 8 pixels and 2 in 14. So each inks about as much of its length
// as the legend's sample of the style (a half, a half, three quarters).
std::vector<PatternPiece> patternPieces(int style, double from, double to);

// How a curve is drawn segment by segment: its line style and scaling, and
// how far along its pattern it has come (pixels of screen length, kept
// within one period). A new curve starts with a new pen.
struct CurvePen {
  int style = 1;
  int scaling = 0;
  double along = 0;
};

// A line in pixel units of the hatch.
struct PixelLine {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
};
// The hatch lines of a closed polygon given in pixel coordinates (X from
// the left, Y from the bottom) of a window px by py pixels: diagonal lines
// from upper left to lower right, 8 pixels apart, each one pixel short of
// the boundary. Every crossing of a hatch line is used, however many.
// `poll` is called before the edge list is built and before each line.
std::vector<PixelLine> hatchLines(std::span<const Point> pixelPolygon, int px, int py,
                                  const Poll& poll = {});

// Keeps the world coordinates of the current window and sets them back when
// it goes out of scope, also when a drawing in between ends by an error (ESC
// through a poll). The window must still be the current one then.
class WorldGuard {
 public:
  explicit WorldGuard(Graphics& graphics) : graphics_(graphics), saved_(graphics.world()) {}
  ~WorldGuard() { graphics_.setWorld(saved_.x1, saved_.x2, saved_.y1, saved_.y2); }
  WorldGuard(const WorldGuard&) = delete;
  WorldGuard& operator=(const WorldGuard&) = delete;

 private:
  Graphics& graphics_;
  WorldWindow saved_;
};

// The clipping flag: on at start-up; kept for the whole run.
struct PlotWindowState {
  bool clipping = true;
};

// The primitives on the current window of the platform's graphics. Cheap to
// make: it holds references to the graphics, the program's clipping flag
// and the keyboard poll (ESC during a styled line or a hatch raises error 27
// through the poll).
class PlotWindow {
 public:
  PlotWindow(Graphics& graphics, PlotWindowState& state, Poll poll = {});

  Graphics& graphics() { return graphics_; }
  const Poll& poll() const { return poll_; }

  // setcutflag: 0 off, anything else on.
  void setcutflag(int flag) { state_.clipping = flag != 0; }
  bool cutflag() const { return state_.clipping; }

  // askpixel of the current window.
  PixelStep askpixel() const;

  // One segment in the current colour: style 0 nothing, 1 solid, 2 dashes,
  // 3 dots, 4 dash and dot, 5 bold (three solid lines a pixel apart); other
  // styles draw nothing, and so do ends that are not finite. Styles 2..4
  // poll before each piece and draw only the pieces near the window, so a
  // segment of any length costs at most a window's worth of them.
  void plotline(double x1, double y1, double x2, double y2, int style, int scaling);
  // One segment of a sampled curve in the pen's style and scaling. The
  // pattern of styles 2..4 runs on from where the previous segment of the
  // pen left it, so a curve of many short segments keeps its dashes and
  // dots; the pen moves on by the segment's screen length, also where
  // nothing of it shows. With the clipping on, the segment is cut to the
  // window's vertical range, also where it crosses the whole range: the
  // samplers themselves leave out the jumps at poles.
  void curveLine(double x1, double y1, double x2, double y2, CurvePen& pen);
  // One marker of style 0..9 in `colour`; any other style raises error 116
  // "Unknown point style: " and the number.
  void plotpoint(double x, double y, int style, int scaling, int colour);
  // The filled 12-gon of radius 3 pixels centred at the transformed point
  // (sx, sy).
  void disc(double sx, double sy, PixelStep pixel);
  // Outlines and hatches the region between two curves: points 1..n/2 run
  // along the first curve, points n/2 + 1..n back along the second (n = 400
  // for the callers). Selects the canvas.
  void plotarea(std::span<const Point> points, int scaling);
  // Hatches the interior of a closed polygon in world coordinates; points
  // that are not finite are left out. The window's world coordinates are
  // restored afterwards, also when the poll raises ESC. A window under three
  // pixels across gets no hatch.
  void polyfill(std::span<const Point> points);

 private:
  Graphics& graphics_;
  PlotWindowState& state_;
  Poll poll_;
};

// Switches the window's clipping off for the scope and back to what it was
// at its end, also when ESC stops a styled line.
class ClippingOff {
 public:
  explicit ClippingOff(PlotWindow& window) : window_(window), saved_(window.cutflag()) {
    window_.setcutflag(0);
  }
  ~ClippingOff() { window_.setcutflag(saved_ ? 1 : 0); }
  ClippingOff(const ClippingOff&) = delete;
  ClippingOff& operator=(const ClippingOff&) = delete;

 private:
  PlotWindow& window_;
  bool saved_;
};

}  // namespace kalmiro
